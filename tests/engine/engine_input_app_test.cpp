// The application base in virtual and none modes: what each mode provides, one frame's order of
// work under a fixed clock, input sinks before named events, and the 2D layers' units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_base.h"

using namespace engine;

namespace {

// A bare EventOwner used only to hold bindings.
struct Owner : EventOwner {
  explicit Owner(EngineContext& context) : EventOwner(context) {}
};

// A sink that logs what it sees into a shared journal and takes the keys it is told to.
struct LoggingSink : InputSink {
  // A reference to a journal the test owns, which several sinks can share so their entries
  // interleave in call order; the journal must outlive the sink.
  std::vector<std::string>& log;
  std::string name;
  std::string takes;
  LoggingSink(std::vector<std::string>& l, std::string n, std::string t = "")
      : log(l), name(std::move(n)), takes(std::move(t)) {}
  bool on_input(const InputEvent& ev) override {
    log.push_back(name + ":" + ev.key);
    // True means the sink took the input. A sink with an empty `takes` never takes anything and
    // only logs.
    return !takes.empty() && ev.key == takes;
  }
  // Runs once per step, after queued events and before tasks, as the frame-order test checks.
  void on_frame() override { log.push_back(name + ":frame"); }
};

// Maps `p` through `np`'s net transform, then subtracts only render2d's net translation (column
// 3). Any rotation or scale of render2d stays in the result, so this is an offset from render2d's
// origin.
Vec3 in_render2d(const AppBase& app, const NodePath& np, const Vec3& p = Vec3(0.0)) {
  return Vec3(np.get_net_transform() * Vec4(p, 1.0)) - Vec3(app.render2d.get_net_transform()[3]);
}

}  // namespace

TEST(AppModes, WhatEachModeProvides) {
  {
    // None mode has no window, no mouse watcher and silent audio, and a screenshot request returns
    // false.
    AppBase app(WindowMode::NONE);
    EXPECT_EQ(app.win(), nullptr);
    EXPECT_EQ(app.mouse_watcher(), nullptr);
    EXPECT_FALSE(app.has_graphics_pipe());
    EXPECT_FALSE(app.get_display_size().has_value());
    EXPECT_TRUE(app.music_manager().is_silent());
    EXPECT_TRUE(app.sfx_manager().is_silent());
    EXPECT_FALSE(app.save_screenshot("/tmp/never-written.png"));
  }

  AppBase app(WindowMode::VIRTUAL, 1024, 768);
  ASSERT_NE(app.win(), nullptr);
  ASSERT_NE(app.mouse_watcher(), nullptr);
  EXPECT_TRUE(app.win()->is_virtual());
  EXPECT_EQ(app.win()->get_width(), 1024);
  EXPECT_EQ(app.win()->get_height(), 768);
  EXPECT_FALSE(app.has_graphics_pipe());
  EXPECT_FALSE(app.get_display_size().has_value());
  EXPECT_EQ(app.camera.get_parent(), app.render);
  // The camera's default vertical field of view is 30 degrees.
  EXPECT_DOUBLE_EQ(app.cam_lens.fov_vertical, 30.0);

  // Properties are remembered as asked; the virtual window keeps its size.
  WindowProperties props;
  props.title = "Orvanel";
  props.size = std::make_pair(800, 600);
  props.cursor_filename = "images/mouse_cursor.ico";
  // The size in `props` is recorded in the properties but does not resize a virtual window, as the
  // width check below shows.
  app.win()->request_properties(props);
  WindowProperties hide;
  hide.cursor_hidden = true;
  // A later request holding only `cursor_hidden` leaves the title and cursor file set by the
  // earlier one.
  app.win()->request_properties(hide);
  const WindowProperties& now = app.win()->get_properties();
  EXPECT_EQ(now.title.value_or(""), "Orvanel");
  EXPECT_EQ(now.cursor_filename.value_or(""), "images/mouse_cursor.ico");
  EXPECT_TRUE(now.cursor_hidden.value_or(false));
  EXPECT_EQ(app.win()->get_width(), 1024);

  // The default size of a virtual window.
  AppBase plain(WindowMode::VIRTUAL);
  EXPECT_EQ(plain.win()->get_width(), 1280);
  EXPECT_EQ(plain.win()->get_height(), 720);
}

TEST(AppModes, VirtualPointerIsPlacedByCodeAndPixels) {
  AppBase app(WindowMode::VIRTUAL, 1280, 720);
  MouseWatcher& mw = *app.mouse_watcher();
  EXPECT_FALSE(mw.has_mouse());
  // The pointer is in window units: x and y run from −1 to 1, with y up.
  app.set_virtual_pointer(Vec2(0.25, -0.5));
  EXPECT_TRUE(mw.has_mouse());
  EXPECT_DOUBLE_EQ(mw.get_mouse_x(), 0.25);
  EXPECT_DOUBLE_EQ(mw.get_mouse_y(), -0.5);
  // move_pointer takes pixels from the top-left corner.
  EXPECT_TRUE(app.win()->move_pointer(0, 960, 180));
  EXPECT_DOUBLE_EQ(mw.get_mouse_x(), 0.5);
  EXPECT_DOUBLE_EQ(mw.get_mouse_y(), 0.5);
  // Passing false takes the pointer out of the window, so has_mouse turns false.
  app.set_virtual_pointer(Vec2(0.0, 0.0), false);
  EXPECT_FALSE(mw.has_mouse());
}

TEST(AppFrame, OneStepRunsInputQueueSinksTasksInOrderWithAFixedClock) {
  AppBase app(WindowMode::VIRTUAL);
  // Each step then advances the clock by exactly 0.25, so three frames put the first and last task
  // times 0.5 apart, whatever real time passes.
  app.clock.set_fixed_frame_time(0.25);
  std::vector<std::string> log;
  LoggingSink sink(log, "sink");
  app.add_input_sink(&sink);
  Owner owner(app.context());
  owner.accept("queued-for-frame-test", [&] { log.push_back("queued"); });
  std::vector<double> task_times;
  app.task_mgr.add("probe", [&](Task& t) {
    log.push_back("task");
    task_times.push_back(t.time);
    return TaskResult::CONTINUE;
  });

  app.context().messenger().post("queued-for-frame-test");
  ASSERT_TRUE(app.step());
  // Within one step, queued messenger events run first, then each sink's on_frame, then tasks.
  EXPECT_EQ(log, (std::vector<std::string>{"queued", "sink:frame", "task"}));
  ASSERT_TRUE(app.step());
  ASSERT_TRUE(app.step());
  EXPECT_EQ(app.get_frame_count(), 3u);
  EXPECT_DOUBLE_EQ(app.clock.get_dt(), 0.25);
  ASSERT_EQ(task_times.size(), 3u);
  EXPECT_DOUBLE_EQ(task_times[2] - task_times[0], 0.5);

  // An exit asked for during a frame ends the loop after that frame; no frame runs after it.
  app.task_mgr.add("quit", [&](Task&) {
    // The exit is requested from inside a task. That step still finishes but returns false, and
    // every later step or run returns without counting a frame.
    app.user_exit();
    return TaskResult::DONE;
  });
  EXPECT_FALSE(app.step());
  EXPECT_TRUE(app.is_exit_requested());
  const uint64_t frames = app.get_frame_count();
  EXPECT_FALSE(app.step());
  app.run();  // returns at once
  EXPECT_EQ(app.get_frame_count(), frames);
  // `sink` is declared after `app` and is destroyed first; removing it here leaves the app holding
  // no pointer to it.
  app.remove_input_sink(&sink);
}

TEST(AppFrame, SinksSeeInputFirstAndATakenInputMakesNoEvent) {
  AppBase app(WindowMode::VIRTUAL);
  std::vector<std::string> log;
  LoggingSink overlay(log, "first", "mouse1");
  LoggingSink second(log, "second");
  app.add_input_sink(&overlay);
  app.add_input_sink(&second);
  // A sink already added is not added again and keeps its first place, so "first" still sees input
  // before "second".
  app.add_input_sink(&overlay);  // added once only
  Owner owner(app.context());
  owner.accept("mouse1", [&] { log.push_back("event:mouse1"); });
  owner.accept("mouse3", [&] { log.push_back("event:mouse3"); });

  InputEvent press;
  press.kind = InputEvent::Kind::MOUSE_DOWN;
  press.key = "mouse1";
  app.inject(press);
  press.key = "mouse3";
  app.inject(press);
  // "first" takes mouse1, so neither "second" nor the mouse1 binding sees it. mouse3 is not taken
  // and passes through both sinks before becoming an event.
  EXPECT_EQ(log, (std::vector<std::string>{"first:mouse1", "first:mouse3", "second:mouse3", "event:mouse3"}));

  log.clear();
  app.remove_input_sink(&overlay);
  press.key = "mouse1";
  app.inject(press);
  // With the taking sink gone, mouse1 reaches "second" and then becomes a named event.
  EXPECT_EQ(log, (std::vector<std::string>{"second:mouse1", "event:mouse1"}));
  app.remove_input_sink(&second);
}

TEST(AppFrame, ButtonsActWhereThePointerIs) {
  AppBase app(WindowMode::VIRTUAL);
  struct Where : InputSink {
    // Starts out of range, so the check below fails if no MOUSE_DOWN reached the sink.
    Vec2 at{9.0, 9.0};
    bool on_input(const InputEvent& ev) override {
      if (ev.kind == InputEvent::Kind::MOUSE_DOWN) at = Vec2(ev.x, ev.y);
      return true;
    }
  } sink;
  app.add_input_sink(&sink);
  app.set_virtual_pointer(Vec2(-0.75, 0.5));
  InputEvent press;
  press.kind = InputEvent::Kind::MOUSE_DOWN;
  press.key = "mouse1";
  // The event is injected without coordinates; its x and y come from the virtual pointer set
  // above.
  app.inject(press);
  EXPECT_DOUBLE_EQ(sink.at.x, -0.75);
  EXPECT_DOUBLE_EQ(sink.at.y, 0.5);
  app.remove_input_sink(&sink);
}

TEST(AppLayers, AspectUnitsAndCornerAnchorsFollowTheWindowSize) {
  AppBase app(WindowMode::VIRTUAL, 1280, 720);
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{1920, 1080}, Size{800, 600}, Size{1000, 1000}, Size{720, 1280}}) {
    // One resize updates the lens, the window's aspect ratio and the 2D layers together. The last
    // size, 720×1280, gives r = 0.5625, which is below 1.
    app.on_window_resized(s.w, s.h);
    const double r = double(s.w) / s.h;
    const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
    EXPECT_DOUBLE_EQ(app.cam_lens.aspect_ratio, r) << at;
    EXPECT_DOUBLE_EQ(app.win()->get_aspect_ratio(), r) << at;
    // aspect2d's x = r is the right edge of the window; z = 1 its top.
    const Vec3 right_top = in_render2d(app, app.aspect2d, Vec3(r, 0.0, 1.0));
    EXPECT_NEAR(right_top.x, 1.0, 1e-12) << at;
    EXPECT_NEAR(right_top.z, 1.0, 1e-12) << at;
    // The anchors sit on the window's corners, on the overlay in the same units.
    struct Corner {
      const NodePath* anchor;
      double x, z;
    };
    for (Corner c : {Corner{&app.a2dpTopLeft, -1, 1}, Corner{&app.a2dpTopRight, 1, 1},
                     Corner{&app.a2dpBottomLeft, -1, -1}, Corner{&app.a2dpBottomRight, 1, -1}}) {
      // overlay2d has no parent, so an anchor's net translation gives its place in the window's ±1
      // units.
      const Vec3 p = Vec3(c.anchor->get_net_transform()[3]);
      EXPECT_NEAR(p.x, c.x, 1e-12) << at << " " << c.anchor->get_name();
      EXPECT_NEAR(p.z, c.z, 1e-12) << at << " " << c.anchor->get_name();
      EXPECT_EQ(c.anchor->get_parent(), app.overlay2d);
    }
    // A panel inset by 0.02 from the top-right corner lies 0.02 aspect units inside both edges.
    NodePath panel = app.a2dpTopRight.attach_new_node("panel");
    panel.set_pos(-0.02, 0.0, -0.02);
    // In overlay2d's own units the right edge is at x = r, so overlay2d carries aspect2d's 1/r
    // squeeze. For 1920×1080 the panel sits at 1.778 − 0.02 = 1.758.
    EXPECT_NEAR(panel.get_pos(app.overlay2d).x, r - 0.02, 1e-12) << at;
    EXPECT_NEAR(panel.get_pos(app.overlay2d).z, 1.0 - 0.02, 1e-12) << at;
    panel.remove_node();
  }
  EXPECT_EQ(app.aspect2d.get_parent(), app.render2d);
  // overlay2d is a separate root, not a child of render2d, though it uses the same units.
  EXPECT_FALSE(app.overlay2d.has_parent());
}
