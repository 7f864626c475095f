// Per-frame tasks and the clocks.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/tasks.h"

using namespace engine;

TEST(TaskManager, RunsInOrderAndDropsFinishedTasks) {
  TaskManager tm;
  std::string log;
  // left counts down from 2: the first run leaves 1 and continues, the second reaches 0 and
  // returns DONE, so "twice" runs on two frames only.
  int left = 2;
  tm.add("a", [&](Task&) {
    log += "a";
    return TaskResult::CONTINUE;
  });
  tm.add("twice", [&](Task&) {
    log += "t";
    return --left > 0 ? TaskResult::CONTINUE : TaskResult::DONE;
  });
  // Three frames log "at", "at", then "a" alone, giving "atata": tasks run in the order they were
  // added.
  for (int i = 0; i < 3; ++i) tm.run_all(i);
  EXPECT_EQ(log, "atata");
  EXPECT_FALSE(tm.has("twice"));
  EXPECT_TRUE(tm.has("a"));
}

TEST(TaskManager, RemoveTakesEveryTaskOfThatName) {
  TaskManager tm;
  int runs = 0;
  for (int i = 0; i < 3; ++i) {
    tm.add("dup", [&](Task&) {
      ++runs;
      return TaskResult::CONTINUE;
    });
  }
  // Adding under a name already in use keeps every copy, so all three are counted and all three go
  // at once.
  EXPECT_EQ(tm.count("dup"), 3u);
  tm.remove("dup");
  EXPECT_EQ(tm.count("dup"), 0u);
  tm.run_all(0.0);
  EXPECT_EQ(runs, 0);
  tm.remove("never-added");  // harmless
}

TEST(TaskManager, ChangesDuringARunAreSafe) {
  TaskManager tm;
  std::string log;
  tm.add("first", [&](Task&) {
    log += "1";
    tm.remove("second");  // a later task, removed before its turn
    tm.remove("first");   // and itself
    tm.add("added", [&](Task&) {
      log += "+";
      return TaskResult::CONTINUE;
    });
    return TaskResult::CONTINUE;
  });
  tm.add("second", [&](Task&) {
    log += "2";
    return TaskResult::CONTINUE;
  });
  tm.add("third", [&](Task&) {
    log += "3";
    return TaskResult::CONTINUE;
  });
  // "first" logs 1 and removes "second" and itself, so "second" is skipped while "third" still
  // runs: "13".
  tm.run_all(0.0);
  EXPECT_EQ(log, "13");  // the task added meanwhile waits for the next frame
  EXPECT_FALSE(tm.has("first"));
  EXPECT_FALSE(tm.has("second"));
  // On the next frame "third" runs, then "added", which joined the list after it.
  tm.run_all(0.1);
  EXPECT_EQ(log, "133+");
}

TEST(TaskManager, TaskTimeCountsFromItsFirstFrame) {
  TaskManager tm;
  std::vector<double> times;
  tm.add("t", [&](Task& t) {
    times.push_back(t.time);
    return TaskResult::CONTINUE;
  });
  // Task time is the frame time minus that of the task's first run: 5.0 gives 0, 5.5 gives 0.5,
  // 7.0 gives 2.0.
  tm.run_all(5.0);
  tm.run_all(5.5);
  tm.run_all(7.0);
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.5, 2.0}));
}

TEST(Clock, FixedStepAdvancesExactly) {
  ClockObject clock;
  clock.set_fixed_frame_time(1.0 / 60.0);
  EXPECT_TRUE(clock.is_fixed());
  const double before = clock.get_frame_time();
  // Sixty fixed ticks of 1/60 add one second to the frame time, within 1e-12 for rounding.
  for (int i = 0; i < 60; ++i) clock.tick();
  EXPECT_DOUBLE_EQ(clock.get_dt(), 1.0 / 60.0);
  EXPECT_NEAR(clock.get_frame_time() - before, 1.0, 1e-12);
  // Clearing the fixed step returns to real time, where dt may be zero but not negative.
  clock.set_fixed_frame_time(std::nullopt);
  clock.tick();
  EXPECT_GE(clock.get_dt(), 0.0);
  EXPECT_GE(clock.get_frame_time(), before + 1.0);  // real time never runs backwards
}

TEST(Clock, MonotonicTimeCanBePinnedForTests) {
  const auto context = engine::EngineContext::create();
  // While pinned, monotonic_time returns the override as given; after clearing it, later calls
  // don't go back in time.
  context->set_monotonic_time_override(123.5);
  EXPECT_DOUBLE_EQ(context->monotonic_time(), 123.5);
  context->set_monotonic_time_override(std::nullopt);
  const double a = context->monotonic_time();
  EXPECT_GE(context->monotonic_time(), a);
  EXPECT_GT(wall_clock_time(), 1.6e9);  // after 2020: a real epoch clock
}
