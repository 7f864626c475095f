// Scrolled frames: when the scroll bar exists, keeping the value in range, clipping the canvas
// for the pointer, taking clicks, and the frame's own bindings.
#include "engine/gui/image_button.h"
#include "engine/gui/scrolled_frame.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

TEST_F(GuiTest, ScrollBarExistsOnlyWhenTheCanvasIsTallerThanTheFrame) {
  const struct {
    double canvas_bottom;
    bool bar;
  } cases[] = {{-0.062, false}, {-0.8, false}, {-0.81, true}, {-10.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.canvas_bottom);
    ScrolledFrame f(context(), app->aspect2d,
                    {.frame_size = Vec4(-1.2, 1.2, -0.8, 0.0),
                     .canvas_size = Vec4(0.0, 0.0, c.canvas_bottom, 0.0),
                     .scroll_bar_width = 0.05});
    EXPECT_EQ(f.has_vertical_scroll_bar(), c.bar);
    EXPECT_EQ(f.find("vertical_scroll_bar").is_stashed(), !c.bar);
    f.scroll_vertical(0.5);
    EXPECT_EQ(f.get_vertical_value(), c.bar ? 0.5 : 0.0);
    f.remove_node();
  }
}

TEST_F(GuiTest, ScrollValueStaysWithinZeroToOneAndMovesTheCanvas) {
  ScrolledFrame f(context(), app->aspect2d,
                  {.frame_size = Vec4(-1.0, 1.0, -1.0, 0.0), .canvas_size = Vec4(0.0, 0.0, -3.0, 0.0)});
  f.scroll_vertical(-0.1);
  EXPECT_EQ(f.get_vertical_value(), 0.0);
  EXPECT_NEAR(f.get_canvas().get_pos(f).z, 0.0, 1e-12);  // canvas top at the frame top
  f.scroll_vertical(0.7);
  f.scroll_vertical(0.7);
  EXPECT_EQ(f.get_vertical_value(), 1.0);
  EXPECT_NEAR(f.get_canvas().get_pos(f).z, 2.0, 1e-12);  // canvas bottom at the frame bottom
  f.set_vertical_value(-3.0);
  EXPECT_EQ(f.get_vertical_value(), 0.0);
}

TEST_F(GuiTest, FrameTakesClicksAndClipsTheCanvasForThePointer) {
  EventLog app_events{context()};
  app_events.listen("mouse1");
  ScrolledFrame f(context(), app->aspect2d,
                  {.frame_size = Vec4(-0.5, 0.5, -0.5, 0.5), .canvas_size = Vec4(0.0, 0.0, -2.0, 0.0)});
  int clicks = 0;
  // On the canvas 1.2 below its top: below the frame until scrolled to the end.
  ImageButton b(context(), f.get_canvas(),
                {.scale = Vec3(0.1), .pos = Vec3(0.3, 0.0, -1.2), .command = [&] { ++clicks; }});

  click_at(0.0, 0.0);
  EXPECT_EQ(app_events.log, "");
  click_at(-0.2, -0.7);  // where the button lies, clipped away
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(app_events.log, "mouse1;");

  f.set_vertical_value(1.0);
  click_at(-0.2, 0.3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, FrameBindingsAreItsOwn) {
  ScrolledFrame f(context(), app->aspect2d,
                  {.frame_size = Vec4(-0.5, 0.5, -0.5, 0.5), .canvas_size = Vec4(0.0, 0.0, -2.0, 0.0)});
  f.accept("arrow_down", [&] { f.scroll_vertical(0.25); });
  EventLog app_events{context()};
  app_events.listen("arrow_down");
  key("arrow_down");
  EXPECT_EQ(f.get_vertical_value(), 0.25);
  EXPECT_EQ(app_events.log, "arrow_down;");

  app_events.ignore("arrow_down");
  key("arrow_down");
  EXPECT_EQ(f.get_vertical_value(), 0.5);
  f.ignore("arrow_down");
  key("arrow_down");
  EXPECT_EQ(f.get_vertical_value(), 0.5);
}

TEST_F(GuiTest, DraggingTheScrollBarThumbScrolls) {
  // Frame 1 tall, canvas 2 tall: the thumb is half the bar, travelling 0.5.
  ScrolledFrame f(context(), app->aspect2d,
                  {.frame_size = Vec4(-0.5, 0.5, -0.5, 0.5),
                   .canvas_size = Vec4(0.0, 0.0, -2.0, 0.0),
                   .scroll_bar_width = 0.1});
  point_to(0.45, 0.4);
  press();
  point_to(0.45, 0.15);
  EXPECT_NEAR(f.get_vertical_value(), 0.5, 1e-9);
  point_to(0.45, -3.0);
  EXPECT_EQ(f.get_vertical_value(), 1.0);
  release();
  // A press on the bar above the thumb pages back up.
  point_to(0.45, 0.4);
  press();
  release();
  EXPECT_EQ(f.get_vertical_value(), 0.0);
}

}  // namespace
