// The in-game panels and the settings panel: texts, colours, conversions and sizes.
#include <cmath>

#include "records/status.h"
#include "screens/hint_panel.h"
#include "screens/pause_panel.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

TEST_F(GuiTest, StatusPanelTexts) {
  StatusPanel panel(*app, font);
  // A new status panel starts stashed, and the setters below rewrite its labels without unstashing
  // it.
  EXPECT_TRUE(panel.is_stashed());

  // Elapsed seconds split into hours, minutes and seconds with the fraction dropped. 65.9 s shows
  // as 00:01:05, not rounded up to 06. 3725 s is 3600 + 120 + 5, so it shows as 01:02:05.
  const struct {
    double seconds;
    const char* text;
  } times[] = {{0.0, "タイム： 00:00:00"}, {65.9, "タイム： 00:01:05"}, {3725.0, "タイム： 01:02:05"}};
  for (const auto& t : times) {
    panel.set_elapsed_time(t.seconds);
    EXPECT_EQ(find_widget<Label>(panel, "elapsed_time_label").get_text(), t.text);
  }
  panel.set_balls_left(2);
  EXPECT_EQ(find_widget<Label>(panel, "balls_left_label").get_text(), "残りのボール： 2");
  // The frame that loses the last ball counts below zero; the panel shows none left.
  panel.set_balls_left(-1);
  EXPECT_EQ(find_widget<Label>(panel, "balls_left_label").get_text(), "残りのボール： 0");
  panel.set_stage(20);
  EXPECT_EQ(find_widget<Label>(panel, "stage_label").get_text(), "< STAGE 20 >");

  // Two passes switch the mode both ways twice. Each text and colour is then checked after a
  // change from the other mode, not only from the panel's first state.
  for (int i = 0; i < 2; ++i) {
    panel.set_game_mode(true);
    EXPECT_EQ(find_widget<Label>(panel, "game_mode_label").get_text(), "いじわるモード");
    EXPECT_EQ(find_widget<Label>(panel, "game_mode_label").get_text_color(), Vec4(0.6, 0.6, 1.0, 1.0));
    panel.set_game_mode(false);
    EXPECT_EQ(find_widget<Label>(panel, "game_mode_label").get_text(), "ノーマルモード");
    EXPECT_EQ(find_widget<Label>(panel, "game_mode_label").get_text_color(), Vec4(1.0, 0.6, 0.0, 1.0));
  }
}

// Vertices are single precision: sizes agree to about 1e-7.
TEST_F(GuiTest, HintPanelBackgroundReachesRightAndDownFromTheCorner) {
  // Bounds are in the panel's own space. The background starts 0.02 in from the origin on both
  // axes, spans 0.72 across (0.02 to 0.74) and 0.76 down (-0.02 to -0.78).
  HintPanel panel(*app);
  auto b = panel.get_tight_bounds();
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR(b->min.x, 0.02, 1e-6);
  EXPECT_NEAR(b->max.x, 0.74, 1e-6);
  EXPECT_NEAR(b->max.z, -0.02, 1e-6);
  EXPECT_NEAR(b->min.z, -0.78, 1e-6);
  // The whole hint is one label laid out as eleven lines.
  EXPECT_EQ(find_widget<Label>(panel, "label").get_text_node().get_num_lines(), 11u);
}

// A pause shows the caption with the hint panel (top left) and the status panel (top right). In
// a 1000x1000 window the caption at its place near the top once lay across both. In every window
// shape it now keeps apart from both and inside the window, and in a 16:9 window, where it always
// fitted, it stays where it was. A window resized during the pause is followed.
TEST_F(GuiTest, PauseCaptionKeepsClearOfTheHintAndStatusPanels) {
  HintPanel hint(*app);
  StatusPanel status(*app, font);
  PausePanel pause(*app, font);
  status.set_stage(20);
  status.set_game_mode(true);
  status.set_elapsed_time(3725.0);
  status.set_balls_left(10);
  hint.unstash();
  status.unstash();
  pause.unstash();
  // Position and scale are checked again after the resize loop. Whatever shrinks or moves the
  // caption to fit a window leaves the panel's own transform as it was.
  EXPECT_EQ(pause.get_pos(), Vec3(0.0, 0.0, 0.8));
  EXPECT_EQ(pause.get_scale(), Vec3(1.0));
  // The caption's bounds before any resize serve as its full size for the 60 % check inside the
  // loop.
  const auto full = pause.get_tight_bounds(app->aspect2d);
  ASSERT_TRUE(full);

  // Two boxes are apart when one ends at or before the other starts, on x or on z. Edges that only
  // touch count as apart.
  const auto apart = [](const Bounds& a, const Bounds& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.z <= b.min.z || b.max.z <= a.min.z;
  };
  const struct {
    int width, height;
  } windows[] = {{1000, 1000}, {1024, 768}, {1920, 1080}, {2560, 1080},
                 {800, 1000},  {500, 1000}, {1280, 720}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    // One step after the resize lets the panel react to the new window size before any bounds are
    // read.
    app->on_window_resized(w.width, w.height);
    app->step();
    // In aspect2d the window spans -r..r across and -1..1 up and down. The caption must end
    // strictly inside both ranges.
    const double r = aspect();
    const auto caption = pause.get_tight_bounds(app->aspect2d);
    const auto hint_box = hint.get_tight_bounds(app->overlay2d);
    const auto status_box = status.get_tight_bounds(app->overlay2d);
    ASSERT_TRUE(caption && hint_box && status_box);
    EXPECT_TRUE(apart(*caption, *hint_box));
    EXPECT_TRUE(apart(*caption, *status_box));
    EXPECT_GT(caption->min.x, -r);
    EXPECT_LT(caption->max.x, r);
    EXPECT_GT(caption->min.z, -1.0);
    EXPECT_LT(caption->max.z, 1.0);
    // Still the large caption: never below 60 % of its size.
    EXPECT_GE(caption->max.z - caption->min.z, 0.6 * (full->max.z - full->min.z) - 1e-9);
  }
  EXPECT_EQ(pause.get_pos(), Vec3(0.0, 0.0, 0.8));
  EXPECT_EQ(pause.get_scale(), Vec3(1.0));
  pause.stash();
  // Once stashed, the panel keeps no fitting task in the task manager.
  EXPECT_FALSE(app->task_mgr.has("pause_panel_fit"));
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double x;
    int r;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {0.5, 0},
               {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {7.0, 7}};
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.x), c.r) << c.x;
}

class SliderPanelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    panel = std::make_unique<SliderPanel>(*app);
    // Reports the sliders queued while being built are delivered here, so each test starts with
    // nothing pending.
    context().messenger().dispatch_queued();
  }
  void TearDown() override {
    // The panel is destroyed before the base TearDown, while the app it was built on still exists.
    panel.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<SliderPanel> panel;
};

// Sensitivities map to slider positions at 100 units per step. Vertical 2600 is 0 and 5600 is 30;
// horizontal 4500 is 0 and 7500 is 30. Values past the ends come back clamped: 10000 vertical
// returns 5600, and 0 horizontal (position -20) returns 2500.
TEST_F(SliderPanelTest, StatusRoundTripsThroughTheSliders) {
  const struct {
    int color;
    double alpha;
    int vertical, horizontal, volume;
    double vslider, hslider;
  } cases[] = {
      {0, 0.3, 2600, 4500, 15, 0.0, 0.0},
      {10, 1.0, 5600, 7500, 100, 30.0, 30.0},
      {3, 0.1, 10000, 0, 0, 30.0, -20.0},
  };
  for (const auto& c : cases) {
    Status in(true);
    in.paddle_color = c.color;
    in.paddle_transparency = c.alpha;
    in.vertical_mouse_sensitivity = c.vertical;
    in.horizontal_mouse_sensitivity = c.horizontal;
    in.bgm_volume = c.volume;
    panel->set_values(in);
    EXPECT_EQ(find_widget<Slider>(*panel, "vertical_sensitivity_slider").get_value(), c.vslider);
    EXPECT_EQ(find_widget<Slider>(*panel, "horizontal_sensitivity_slider").get_value(), c.hslider);
    Status out(true);
    panel->get_values(out);
    EXPECT_EQ(out.paddle_color, c.color);
    EXPECT_DOUBLE_EQ(out.paddle_transparency, c.alpha);
    EXPECT_EQ(out.vertical_mouse_sensitivity, std::clamp(c.vertical, 600, 5600));
    EXPECT_EQ(out.horizontal_mouse_sensitivity, std::clamp(c.horizontal, 2500, 7500));
    EXPECT_EQ(out.bgm_volume, c.volume);
  }
}

// set_values writes the labels straight from the Status, before any clamping. 10000 vertical shows
// +74, that is (10000 - 2600) / 100. Only the sliders' later report rewrites the label with the
// clamped +30.
TEST_F(SliderPanelTest, LabelsFollowTheReportedSliderValues) {
  Status s(true);
  s.vertical_mouse_sensitivity = 10000;  // beyond the slider's end
  s.bgm_volume = 15;
  panel->set_values(s);
  // Written by the setters at once ...
  EXPECT_EQ(find_widget<Label>(*panel, "vertical_sensitivity_label").get_text(), "マウスの感度（縦）[+74]");
  EXPECT_EQ(find_widget<Label>(*panel, "volume_label").get_text(), "BGM の音量　[15]");
  EXPECT_EQ(find_widget<Label>(*panel, "horizontal_sensitivity_label").get_text(), "マウスの感度（横）[+0]");
  // ... and rewritten from the clamped values when the sliders report.
  context().messenger().dispatch_queued();
  EXPECT_EQ(find_widget<Label>(*panel, "vertical_sensitivity_label").get_text(), "マウスの感度（縦）[+30]");
  EXPECT_EQ(find_widget<Label>(*panel, "volume_label").get_text(), "BGM・効果音の音量　[15]");
  EXPECT_EQ(find_widget<Label>(*panel, "horizontal_sensitivity_label").get_text(), "マウスの感度（横）[+0]");

  // The transparency slider stops at -2..7, and transparency is (position + 3) tenths. So -100
  // clamps to -2, giving 0.1, and 100 clamps to 7, giving 1.0.
  find_widget<Slider>(*panel, "paddle_transparency_slider").set_value(-100.0);
  context().messenger().dispatch_queued();
  EXPECT_EQ(find_widget<Label>(*panel, "paddle_transparency_label").get_text(), "パドルの透明度　[-2]");
  EXPECT_DOUBLE_EQ(panel->get_paddle_transparency(), 0.1);
  find_widget<Slider>(*panel, "paddle_transparency_slider").set_value(100.0);
  context().messenger().dispatch_queued();
  EXPECT_EQ(find_widget<Label>(*panel, "paddle_transparency_label").get_text(), "パドルの透明度　[+7]");
  EXPECT_EQ(panel->get_paddle_transparency(), 1.0);

  // A colour position exactly halfway goes to the even neighbour, so 2.5 selects colour 2.
  find_widget<Slider>(*panel, "paddle_color_slider").set_value(2.5);
  context().messenger().dispatch_queued();
  EXPECT_EQ(panel->get_paddle_color(), 2);
  EXPECT_EQ(find_widget<Label>(*panel, "paddle_color_label").get_text(), "パドルの色　[2]");
}

// Exact equality pins the result to the product (v + 3) * 0.1. At v = 0 that product is
// 0.30000000000000004 in double, not the literal 0.3.
TEST_F(SliderPanelTest, TransparencyStepsAreTenthsInDoublePrecision) {
  for (int v = -2; v <= 7; ++v) {
    find_widget<Slider>(*panel, "paddle_transparency_slider").set_value(v);
    EXPECT_EQ(panel->get_paddle_transparency(), (v + 3) * 0.1) << v;
  }
  find_widget<Slider>(*panel, "paddle_transparency_slider").set_value(0);
  EXPECT_EQ(panel->get_paddle_transparency(), 0.30000000000000004);
}

TEST_F(SliderPanelTest, SizeIsTheCard) {
  // The card is 1.3 across and 0.6 high, and a new panel starts stashed.
  const Vec3 size = panel->get_size();
  EXPECT_NEAR(size.x, 1.3, 1e-6);
  EXPECT_NEAR(size.z, 0.6, 1e-6);
  EXPECT_TRUE(panel->is_stashed());
}

}  // namespace
