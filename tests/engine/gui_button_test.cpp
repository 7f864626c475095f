// Buttons under the pointer: clicks, disabled and stashed buttons, the two layers, presses that
// must not become "mouse1", the press effect and hover reports.
#include <functional>
#include <vector>

#include "engine/gui/image_button.h"
#include "engine/gui/text_button.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

// One image button and one text button kind, both 0.4 wide and 0.2 tall about (x, z).
Button make_button(EngineContext& context, bool image, const NodePath& parent, double x, double z,
                   Command cmd) {
  // The image kind is a card scaled 0.2 across and 0.1 up, which gives the 0.4 by 0.2 box the two
  // kinds share.
  if (image)
    return ImageButton(context, parent,
                       {.scale = Vec3(0.2, 1.0, 0.1), .pos = Vec3(x, 0.0, z), .command = cmd});
  // The text kind gets the same box from its frame of -2..2 by -1..1 at scale 0.1.
  return TextButton(context, parent,
                    {.text = "データ",
                     .text_scale = 0.6,
                     .scale = Vec3(0.1),
                     .pos = Vec3(x, 0.0, z),
                     .frame_size = Vec4(-2.0, 2.0, -1.0, 1.0),
                     .command = cmd});
}

// The parameter picks the kind: true builds image buttons and false builds text buttons, so each
// TEST_P runs once for each kind.
class ButtonKinds : public GuiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ButtonKinds, ClickCallsTheCommandOnceWithItsArguments) {
  std::vector<int> calls;
  auto on_selected = [&](int index) { calls.push_back(index); };
  // The command copies on_selected, which holds calls by reference, so calls must outlive the
  // button.
  Button b = make_button(context(), GetParam(), app->aspect2d, 0.5, 0.3, [=] { on_selected(7); });

  // The offsets 0.19 and 0.09 are just under the half sizes 0.2 and 0.1, so the point is inside,
  // near the lower right corner.
  click_at(0.5 + 0.19, 0.3 - 0.09);  // near a corner, still inside
  EXPECT_EQ(calls, std::vector<int>{7});

  // Pressed inside but released outside, or pressed outside and released inside: no click.
  point_to(0.5, 0.3);
  // This press is at the centre. The release at z 0.6 is 0.3 above it, past the 0.1 half height.
  press();
  point_to(0.5, 0.6);
  release();
  // This is the reverse case: the press is outside and the release is back at the centre.
  point_to(0.5, 0.6);
  press();
  point_to(0.5, 0.3);
  release();
  // An offset of 0.21 is just past the 0.2 half width, so this click misses the button.
  click_at(0.5 + 0.21, 0.3);
  EXPECT_EQ(calls, std::vector<int>{7});
}

TEST_P(ButtonKinds, DisabledOrStashedButtonsLetTheClickThrough) {
  // Listening for mouse1 shows whether a click that the button ignored reaches the application.
  EventLog app_events{context()};
  app_events.listen("mouse1");
  NodePath screen = app->aspect2d.attach_new_node("screen");
  int clicks = 0;
  Button b = make_button(context(), GetParam(), screen, 0.0, 0.0, [&] { ++clicks; });
  int entered = 0, left = 0;
  b.set_on_enter([&] { ++entered; });
  b.set_on_leave([&] { ++left; });

  // Each entry hides the button when given true and undoes this when given false. The loop tries
  // them in turn on the same button.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> hiders = {
      {"disabled", [&](bool on) { b.set_state(on ? ButtonState::DISABLED : ButtonState::NORMAL); }},
      {"stashed", [&](bool on) { on ? b.stash() : b.unstash(); }},
      {"screen stashed", [&](bool on) { on ? screen.stash() : screen.unstash(); }},
  };
  for (const auto& [name, hide] : hiders) {
    SCOPED_TRACE(name);
    hide(true);
    // The log is cleared after hiding, so only this round's click is checked.
    app_events.log.clear();
    point_to(0.0, 0.0);
    // The step lets the hover be worked out with the pointer over the hidden button, and entered
    // must stay 0.
    app->step();
    click_at(0.0, 0.0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(app_events.log, "mouse1;");
    EXPECT_EQ(entered, 0);
    hide(false);
    // The pointer is moved away and a frame is stepped before the next round, so un-hiding under
    // the pointer cannot report an enter.
    point_to(0.9, 0.9);
    app->step();
  }
  // With every hider undone, the same click now reaches the button.
  click_at(0.0, 0.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(left, 0);
}

TEST_P(ButtonKinds, ButtonHiddenWhileHeldGivesNoClick) {
  int clicks = 0;
  Button b = make_button(context(), GetParam(), app->aspect2d, 0.0, 0.0, [&] { ++clicks; });
  // One run releases in the same frame as the stash, and the other steps a frame between them.
  for (bool step_between : {false, true}) {
    point_to(0.0, 0.0);
    press();
    b.stash();
    if (step_between) app->step();
    release();
    b.unstash();
    EXPECT_EQ(clicks, 0);
    // The press state is dropped as well, so the unstashed button is not left pressed.
    EXPECT_FALSE(b.is_pressed());
  }
}

// The name generator labels the two instantiations "image" and "text".
INSTANTIATE_TEST_SUITE_P(ImageAndText, ButtonKinds, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "image" : "text"; });

TEST_F(GuiTest, PressesTakenByAWidgetNeverBecomeMouseEvents) {
  EventLog app_events{context()};
  for (const char* name : {"mouse1", "mouse3", "mouse1-up", "mouse3-up"}) app_events.listen(name);
  int clicks = 0;
  ImageButton b(context(), app->aspect2d,
                {.scale = Vec3(0.2), .pos = Vec3(0.0), .command = [&] { ++clicks; }});

  point_to(0.0, 0.0);
  // The left button and the right button are each pressed and released over the widget in turn.
  for (const char* button : {"mouse1", "mouse3"}) {
    press(button);
    release(button);
  }
  EXPECT_EQ(app_events.log, "");
  EXPECT_EQ(clicks, 1);  // only the left button clicks

  // At (0.5, 0.5) the pointer is off the 0.2 button, so the right button's events go through to
  // the application.
  point_to(0.5, 0.5);
  press("mouse3");
  release("mouse3");
  EXPECT_EQ(app_events.log, "mouse3;mouse3-up;");
}

TEST_F(GuiTest, OverlayWidgetsBeatAspect2dAtTheSamePlace) {
  std::string log;
  // The aspect2d button is created later and would otherwise be on top.
  ImageButton top(context(), app->a2dpBottomLeft,
                  {.scale = Vec3(0.1), .pos = Vec3(0.1, 0.0, 0.1), .command = [&] { log += "overlay;"; }});
  // This larger button covers the overlay button's spot at (-aspect + 0.1, -0.9), so both are
  // under that click.
  ImageButton below(
      context(), app->aspect2d,
      {.scale = Vec3(0.3), .pos = Vec3(-aspect() + 0.1, 0.0, -0.9), .command = [&] { log += "aspect2d;"; }});
  // This button also lies inside the area of below, which spans x from -aspect - 0.2 to -aspect +
  // 0.4 and z from -1.2 to -0.6.
  ImageButton later(
      context(), app->aspect2d,
      {.scale = Vec3(0.05), .pos = Vec3(-aspect() + 0.3, 0.0, -0.8), .command = [&] { log += "later;"; }});

  click_at(-aspect() + 0.1, -0.9);
  EXPECT_EQ(log, "overlay;");
  // Within one layer the widget drawn last is on top.
  log.clear();
  click_at(-aspect() + 0.3, -0.8);
  EXPECT_EQ(log, "later;");
  log.clear();
  // Stashing the overlay button leaves the aspect2d button as the topmost one at that spot.
  top.stash();
  click_at(-aspect() + 0.1, -0.9);
  EXPECT_EQ(log, "aspect2d;");
}

TEST_F(GuiTest, ButtonShrinksWhilePressedOverIt) {
  // A scale of 0.4 across makes the full width 0.8.
  ImageButton b(context(), app->aspect2d, {.scale = Vec3(0.4, 1.0, 0.1), .pos = Vec3(0.0)});
  auto width = [&] {
    auto bounds = b.get_tight_bounds();
    // Missing bounds give a width of 0, so the checks fail and do not crash.
    return bounds ? bounds->max.x - bounds->min.x : 0.0;
  };
  EXPECT_NEAR(width(), 0.8, 1e-9);
  point_to(0.0, 0.0);
  press();
  EXPECT_NEAR(width(), 0.8 * 0.98, 1e-9);
  point_to(0.0, 0.5);  // off the button while held: back to full size
  EXPECT_NEAR(width(), 0.8, 1e-9);
  point_to(0.0, 0.0);
  EXPECT_NEAR(width(), 0.8 * 0.98, 1e-9);
  release();
  EXPECT_NEAR(width(), 0.8, 1e-9);
}

TEST_F(GuiTest, HoverIsReportedOnceAndStashingUnderThePointerGivesTheLeave) {
  NodePath screen = app->aspect2d.attach_new_node("screen");
  ImageButton a(context(), screen, {.scale = Vec3(0.1), .pos = Vec3(-0.5, 0.0, 0.0)});
  ImageButton b(context(), screen, {.scale = Vec3(0.1), .pos = Vec3(0.5, 0.0, 0.0)});
  std::string log;
  a.set_on_enter([&] { log += "enter a;"; });
  a.set_on_leave([&] { log += "leave a;"; });
  b.set_on_enter([&] { log += "enter b;"; });
  b.set_on_leave([&] { log += "leave b;"; });

  point_to(-0.5, 0.0);
  app->step();
  // The point (-0.52, 0.01) is still within a's 0.1 half size, so moving there reports no second
  // enter.
  point_to(-0.52, 0.01);
  app->step();
  point_to(0.5, 0.0);
  app->step();
  EXPECT_EQ(log, "enter a;leave a;enter b;");

  log.clear();
  // Stashing the parent under the pointer takes b away, so after the step it reports leave.
  screen.stash();
  app->step();
  EXPECT_EQ(log, "leave b;");
  EXPECT_TRUE(gui->get_hovered().is_empty());
  screen.unstash();
  app->step();
  // Unstashing brings b back under the unmoved pointer, so the next step reports enter again.
  EXPECT_EQ(log, "leave b;enter b;");
}

}  // namespace
