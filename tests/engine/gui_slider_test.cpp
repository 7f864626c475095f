// Sliders: clamping, the queued change report, dragging to any value and paging while held.
#include "engine/gui/slider.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

class SliderTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    slider = Slider(context(), app->aspect2d,
                    {.range_min = 0.0,
                     .range_max = 10.0,
                     .value = 0.0,
                     .page_size = 2.0,
                     .scale = Vec3(0.5),
                     .command = [this] { ++reports; }});
  }
  // Where the thumb's centre stands for a value, in aspect2d units (trough -1..1, thumb 0.16 wide).
  static double x_of(double value) { return 0.5 * (-0.92 + value / 10.0 * 1.84); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step();
  }

  Slider slider;
  int reports = 0;
};

TEST_F(SliderTest, ValuesAreClampedAndEveryChangeIsReportedThroughTheQueue) {
  context().messenger().dispatch_queued();
  EXPECT_EQ(reports, 1);  // the initial value is reported too

  const struct {
    double set, expected;
  } cases[] = {{2.5, 2.5}, {20.0, 10.0}, {-5.0, 0.0}, {10.0, 10.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const int before = reports;
    slider.set_value(c.set);
    EXPECT_EQ(slider.get_value(), c.expected);
    EXPECT_EQ(reports, before);  // not from inside set_value
    context().messenger().dispatch_queued();
    EXPECT_EQ(reports, before + 1);  // also when the clamped value did not change
  }
}

TEST_F(SliderTest, ReportReadsTheValueOfTheMomentItIsDelivered) {
  double seen = -1.0;
  slider.set_command([&] { seen = slider.get_value(); });
  slider.set_value(3.0);
  slider.set_value(30.0);
  context().messenger().dispatch_queued();
  EXPECT_EQ(seen, 10.0);
}

TEST_F(SliderTest, DraggingTheThumbGivesAnyRealValue) {
  context().messenger().dispatch_queued();
  reports = 0;
  point_to(x_of(0.0) + 0.01, 0.0);
  press();
  point_to(0.01, 0.0);
  EXPECT_NEAR(slider.get_value(), 5.0, 1e-9);
  point_to(0.05 + 0.01, 0.0);
  EXPECT_NEAR(slider.get_value(), 5.0 + 0.1 / 1.84 * 10.0, 1e-9);
  point_to(2.0, 0.0);  // far beyond the end
  EXPECT_EQ(slider.get_value(), 10.0);
  release();
  context().messenger().dispatch_queued();
  EXPECT_EQ(reports, 3);
}

TEST_F(SliderTest, PressOnTheTroughPagesTowardsThePointerWhileHeld) {
  EventLog app_events{context()};
  app_events.listen("mouse1");
  point_to(0.5 * 0.3, 0.0);  // right of the thumb
  press();
  EXPECT_EQ(slider.get_value(), 2.0);
  EXPECT_EQ(app_events.log, "");
  frames(10);  // under the repeat delay
  EXPECT_EQ(slider.get_value(), 2.0);
  frames(50);  // repeats until the thumb has passed the pointer, then stops
  EXPECT_EQ(slider.get_value(), 8.0);
  frames(30);
  EXPECT_EQ(slider.get_value(), 8.0);
  release();

  point_to(x_of(0.0), 0.0);  // left of the thumb: pages down by one and no further on release
  press();
  release();
  frames(60);
  EXPECT_EQ(slider.get_value(), 6.0);
}

}  // namespace
