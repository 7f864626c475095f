// The screens' hover conventions: cursor requests, the pulse about the construction scale, and
// the leave that a stashed screen gives.
#include "engine/gui/image_button.h"
#include "screens/button_hover.h"
#include "screens/screen_node_path.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

class HoverTest : public GuiTest {
 protected:
  std::string cursor() const { return app->win()->get_properties().cursor_filename.value_or("(unset)"); }
  // Pins the clock where sin(40 t) is +1, so the pulse factor is 1.12.
  void at_pulse_peak() { context().set_monotonic_time_override(M_PI / 80.0); }
};

TEST_F(HoverTest, PulseSwingsAboutTheConstructionScaleAndOneLeaveStopsIt) {
  ScreenNodePath screen(context(), app->aspect2d);
  ImageButton b(context(), screen, {.scale = Vec3(0.4, 1.0, 0.09), .pos = Vec3(0.0, 0.0, -0.22)});
  ButtonHover hover(*app);
  hover.attach(b, HoverStyle::PULSE);

  at_pulse_peak();
  point_to(0.0, -0.22);
  app->step();
  app->step();
  EXPECT_EQ(cursor(), "images/mouse_cursor.ico");
  EXPECT_NEAR(b.get_scale().x, 0.4 * 1.12, 1e-12);
  EXPECT_NEAR(b.get_scale().y, 1.0, 1e-12);
  EXPECT_NEAR(b.get_scale().z, 0.09 * 1.12, 1e-12);

  // A second enter without a leave starts again from the construction scale: no compounding.
  hover.on_enter(b, HoverStyle::PULSE);
  app->step();
  EXPECT_NEAR(b.get_scale().x, 0.4 * 1.12, 1e-12);
  EXPECT_EQ(app->task_mgr.count(ButtonHover::PULSE_TASK), 1u);

  point_to(0.9, 0.9);
  app->step();
  EXPECT_FALSE(app->task_mgr.has(ButtonHover::PULSE_TASK));
  EXPECT_EQ(b.get_scale(), Vec3(0.4, 1.0, 0.09));
  EXPECT_EQ(cursor(), "");
}

TEST_F(HoverTest, StashingTheScreenUnderThePointerStopsThePulse) {
  ScreenNodePath screen(context(), app->aspect2d);
  ImageButton b(context(), screen, {.scale = Vec3(0.4, 1.0, 0.09), .command = [&] { screen.stash(); }});
  ButtonHover hover(*app);
  hover.attach(b, HoverStyle::PULSE);
  at_pulse_peak();
  point_to(0.0, 0.0);
  app->step();
  app->step();
  ASSERT_TRUE(app->task_mgr.has(ButtonHover::PULSE_TASK));

  click_at(0.0, 0.0);  // the command hides the screen
  app->step();
  EXPECT_FALSE(app->task_mgr.has(ButtonHover::PULSE_TASK));
  EXPECT_EQ(b.get_scale(), Vec3(0.4, 1.0, 0.09));
  EXPECT_EQ(cursor(), "");
}

TEST_F(HoverTest, EnlargementUsesTheConstructionScale) {
  ImageButton b(context(), app->aspect2d, {.scale = Vec3(0.3, 1.0, 0.15)});
  ButtonHover hover(*app);
  hover.attach(b, HoverStyle::ENLARGE);
  for (int i = 0; i < 2; ++i) hover.on_enter(b, HoverStyle::ENLARGE);
  EXPECT_NEAR(b.get_scale().x, 0.33, 1e-12);
  EXPECT_NEAR(b.get_scale().z, 0.165, 1e-12);
  hover.on_leave(b, HoverStyle::ENLARGE);
  EXPECT_EQ(b.get_scale(), Vec3(0.3, 1.0, 0.15));
}

TEST(HoverWithoutWindow, ScalesButLeavesTheCursorAlone) {
  AppBase app(WindowMode::NONE);
  ImageButton b(app.context(), app.aspect2d, {.scale = Vec3(0.3, 1.0, 0.15)});
  ButtonHover hover(app);
  hover.attach(b, HoverStyle::ENLARGE);
  hover.on_enter(b, HoverStyle::ENLARGE);  // must not reach for a window that isn't there
  EXPECT_NEAR(b.get_scale().x, 0.33, 1e-12);
  EXPECT_EQ(app.win(), nullptr);
}

TEST_F(GuiTest, ClickAnywhereBindingIsReleasedOnStash) {
  int clicks = 0;
  bind_click_anywhere(*app, [&] { ++clicks; });
  click_at(0.0, 0.0);
  release_click_anywhere(*app);
  click_at(0.0, 0.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(app->is_accepting("mouse1"));
}

}  // namespace
