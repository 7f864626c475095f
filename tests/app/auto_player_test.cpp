// Whole games played by the automatic player: the scenes, the saves and the ranking as a person
// leaves them, with the game's invariants checked on every frame of play.
#include "support/auto_player.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/status.h"

namespace fs = std::filesystem;

namespace {

// Each game runs in a folder of its own, where it writes status.json and ranking.json.
class AutoPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = fs::current_path();
    char pattern[] = "/tmp/orvanel-autoplay-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _dir = pattern;
    fs::current_path(_dir);
  }
  void TearDown() override {
    fs::current_path(_previous);
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }

  static std::vector<Status> saves() { return read_or_empty<Status>("status.json"); }
  static std::vector<RankingEntry> ranking() { return read_or_empty<RankingEntry>("ranking.json"); }

  template <class Record>
  static std::vector<Record> read_or_empty(const std::string& path) {
    try {
      return ::read_records<Record>(path);
    } catch (...) {
      return {};
    }
  }

  static void print(const char* title, const AutoPlayerReport& report) {
    std::cout << "[autoplay] " << title << ": " << report.frames << " frames, longest step "
              << report.longest_step_us << " us, balls lost " << report.balls_lost << ", pauses "
              << report.pauses << "\n";
    for (const auto& s : report.stages) {
      std::cout << "[autoplay]   stage " << s.stage << ": " << s.simulated_seconds << " s simulated play\n";
    }
  }

  static void expect_no_violations(const AutoPlayerReport& report) {
    for (const auto& v : report.violations) ADD_FAILURE() << v;
  }

  fs::path _previous;
  fs::path _dir;
};

}  // namespace

// A few stages of a new game, then space: the game is ranked, the name typed, the ranking shown.
TEST_F(AutoPlayTest, FewStagesThenLeaveWithSpace) {
  for (uint64_t seed : {11u, 12u}) {
    for (const char* f : {"status.json", "ranking.json"}) fs::remove(f);
    Main app(engine::WindowMode::VIRTUAL);
    AutoPlayerOptions options;
    options.seed = seed;
    options.hard_mode = seed % 2 == 0;
    options.quit_at_stage = 3;
    options.max_frames = 200'000;
    AutoPlayer player(app, options);
    bool played = false, saw_ranking = false;
    auto report = player.play([&](Main& m) {
      if (m.scene() == GameScene::GAME_PLAY) played = true;
      if (played && m.scene() == GameScene::RANKING) saw_ranking = true;
      return saw_ranking && m.scene() == GameScene::TITLE;
    });
    print(options.hard_mode ? "hard, stages 1-2" : "normal, stages 1-2", report);
    expect_no_violations(report);
    ASSERT_TRUE(saw_ranking) << "the game did not reach the ranking";
    EXPECT_TRUE(report.entered_name);

    const auto status = saves();
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status[0].is_new_game);
    EXPECT_EQ(status[0].last_cleared_stage, 2);
    EXPECT_EQ(status[0].is_hard_mode, options.hard_mode);
    EXPECT_EQ(status[0].camera_angles.size(), 9u);

    const auto ranks = ranking();
    ASSERT_EQ(ranks.size(), 1u);
    EXPECT_EQ(ranks[0].name, options.name);
    EXPECT_EQ(ranks[0].last_cleared_stage, 2);
    EXPECT_EQ(ranks[0].rank, 1);
    EXPECT_DOUBLE_EQ(ranks[0].total_clear_time, status[0].total_clear_time);
  }
}

// Losing every ball after a clear ends in game over and leaves a save that continues at the next
// stage with what was saved.
TEST_F(AutoPlayTest, GameOverLeavesAContinuableSave) {
  {
    Main app(engine::WindowMode::VIRTUAL);
    AutoPlayerOptions options;
    options.seed = 21;
    options.lose_all_from_stage = 2;
    options.max_frames = 200'000;
    AutoPlayer player(app, options);
    bool saw_game_over = false;
    auto report = player.play([&](Main& m) {
      if (m.scene() == GameScene::GAME_OVER) saw_game_over = true;
      return saw_game_over && m.scene() == GameScene::TITLE;
    });
    print("game over at stage 2", report);
    expect_no_violations(report);
    ASSERT_TRUE(saw_game_over);
  }
  const auto status = saves();
  ASSERT_EQ(status.size(), 1u);
  EXPECT_EQ(status[0].last_cleared_stage, 1);

  Main app(engine::WindowMode::VIRTUAL);
  AutoPlayerOptions options;
  options.seed = 22;
  options.continue_save = true;
  options.max_frames = 20'000;
  AutoPlayer player(app, options);
  player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
  ASSERT_EQ(app.scene(), GameScene::GAME_PLAY);
  EXPECT_EQ(app.world().stage(), 2);
  EXPECT_EQ(app.world().balls_left(), status[0].last_stage_balls);
  EXPECT_EQ(app.world().paddle_effect(), paddle_effect_of(status[0]));
  EXPECT_EQ(app.world().speed_effect(), speed_effect_of(status[0]));
  EXPECT_EQ(app.game().camera_angles, status[0].camera_angles);
}

// The long form: whole games of all 20 stages in both modes over ten seeds. Run it with
//   build/orvanel_tests --gtest_also_run_disabled_tests --gtest_filter='*WholeGames*'
// ORVANEL_AUTOPLAY_SEEDS sets the number of seeds, ORVANEL_AUTOPLAY_MODES=normal or hard plays
// one mode only, and ORVANEL_AUTOPLAY_WINDOW=1 plays in a real window (under a display), drawing
// every frame; the peak resident memory is printed at the end.
TEST_F(AutoPlayTest, DISABLED_WholeGames) {
  const int seeds =
      std::getenv("ORVANEL_AUTOPLAY_SEEDS") ? std::atoi(std::getenv("ORVANEL_AUTOPLAY_SEEDS")) : 10;
  const std::string modes =
      std::getenv("ORVANEL_AUTOPLAY_MODES") ? std::getenv("ORVANEL_AUTOPLAY_MODES") : "";
  const bool window =
      std::getenv("ORVANEL_AUTOPLAY_WINDOW") && std::string(std::getenv("ORVANEL_AUTOPLAY_WINDOW")) == "1";
  for (int seed = 1; seed <= seeds; ++seed) {
    for (bool hard : {false, true}) {
      if (!modes.empty() && modes != (hard ? "hard" : "normal")) continue;
      for (const char* f : {"status.json", "ranking.json"}) fs::remove(f);
      Main app(window ? engine::WindowMode::WINDOW : engine::WindowMode::VIRTUAL);
      AutoPlayerOptions options;
      options.seed = static_cast<uint64_t>(seed) * 7 + (hard ? 1 : 0);
      options.hard_mode = hard;
      options.miss_chance = 0.0;
      options.max_frames = 5'000'000;
      AutoPlayer player(app, options);
      bool saw_completion = false, saw_ranking = false;
      auto report = player.play([&](Main& m) {
        if (m.scene() == GameScene::ALL_STAGES_CLEARED) saw_completion = true;
        if (saw_completion && m.scene() == GameScene::RANKING) saw_ranking = true;
        return (saw_ranking && m.scene() == GameScene::TITLE) || m.scene() == GameScene::GAME_OVER;
      });
      std::ostringstream title;
      title << (hard ? "hard" : "normal") << " seed " << options.seed;
      print(title.str().c_str(), report);
      expect_no_violations(report);
      if (!saw_completion) {
        ADD_FAILURE() << title.str() << ": the game did not reach the end (stage " << app.world().stage()
                      << ")";
        continue;
      }
      EXPECT_TRUE(saves().empty()) << "the finished game stays in status.json";
      const auto ranks = ranking();
      ASSERT_FALSE(ranks.empty());
      EXPECT_EQ(ranks[0].last_cleared_stage, 20);
      EXPECT_EQ(ranks[0].name, options.name);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %ld KiB (%.1f MiB)\n", long(usage.ru_maxrss),
              double(usage.ru_maxrss) / 1024.0);
}
