// Re-centring the pointer near the window's edges, so relative movement never runs out.
#include "app/mouse_pointer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app_base.h"
#include "engine/window.h"

namespace {

// A window of a given size that remembers where the pointer was sent.
class PointerLog : public engine::GraphicsWindow {
 public:
  PointerLog(int width, int height) : _width(width), _height(height) {}
  int get_width() const override { return _width; }
  int get_height() const override { return _height; }
  void request_properties(const engine::WindowProperties&) override {}
  const engine::WindowProperties& get_properties() const override { return _props; }
  bool move_pointer(int device, int x, int y) override {
    moves.push_back({device, x, y});
    return true;
  }
  bool is_virtual() const override { return true; }

  struct Move {
    int device, x, y;
  };
  std::vector<Move> moves;

 private:
  int _width, _height;
  engine::WindowProperties _props;
};

}  // namespace

// Field x and z from -18 to 18; paddle half width 4; ball radius 1.
TEST(MousePointer, PointerIsRecentredOnlyAtTheEdges) {
  struct Case {
    engine::Vec2 pointer;
    engine::Vec2 remembered;
    std::vector<std::pair<int, int>> moves;  // pixels the pointer is sent to, in order
  };
  // An 800 x 600 window: centre pixel (400, 300).
  const Case cases[] = {
      {{0.985, 0.3}, {0.985, 0.3}, {}},
      {{0.99, 0.3}, {0.0, 0.3}, {{400, 210}}},
      {{-0.99, -0.5}, {0.0, -0.5}, {{400, 450}}},
      {{0.5, 0.975}, {0.5, 0.975}, {}},
      {{0.5, 0.98}, {0.5, 0.0}, {{600, 300}}},
      {{0.5, -0.98}, {0.5, 0.0}, {{600, 300}}},
      // Near a corner both axes are re-centred in one frame and the pointer ends in the middle.
      {{-0.995, 0.99}, {0.0, 0.0}, {{400, 3}, {400, 300}}},
  };
  for (const Case& c : cases) {
    PointerLog window(800, 600);
    const engine::Vec2 remembered = center_mouse_pointer(&window, c.pointer);
    EXPECT_EQ(remembered, c.remembered) << c.pointer.x << " " << c.pointer.y;
    ASSERT_EQ(window.moves.size(), c.moves.size()) << c.pointer.x << " " << c.pointer.y;
    for (size_t i = 0; i < c.moves.size(); ++i) {
      EXPECT_EQ(window.moves[i].device, 0);
      EXPECT_EQ(window.moves[i].x, c.moves[i].first);
      EXPECT_EQ(window.moves[i].y, c.moves[i].second);
    }
  }
}

TEST(MousePointer, PointerPixelsRoundHalvesToEvenAndCentresAreTruncated) {
  struct Case {
    int width, height;
    engine::Vec2 pointer;
    int x, y;
  };
  const Case cases[] = {
      {802, 600, {0.5, 0.99}, 602, 300},    // 401 * 1.5 = 601.5 -> 602
      {803, 600, {0.5, 0.99}, 602, 300},    // 803 / 2 truncates to 401 as well
      {806, 600, {0.5, 0.99}, 604, 300},    // 403 * 1.5 = 604.5 -> 604
      {800, 601, {0.995, 0.5}, 400, 150},   // 601 / 2 truncates to 300; 300 * -0.5 + 300
      {800, 602, {0.995, -0.5}, 400, 452},  // 301 * 0.5 + 301 = 451.5 -> 452
      {800, 606, {0.995, -0.5}, 400, 454},  // 303 * 0.5 + 303 = 454.5 -> 454
  };
  for (const Case& c : cases) {
    PointerLog window(c.width, c.height);
    center_mouse_pointer(&window, c.pointer);
    ASSERT_FALSE(window.moves.empty());
    EXPECT_EQ(window.moves.front().x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(window.moves.front().y, c.y) << c.width << "x" << c.height;
  }
}

TEST(MousePointer, WithoutAWindowNothingMoves) {
  EXPECT_EQ(center_mouse_pointer(nullptr, {0.999, -0.999}), engine::Vec2(0.999, -0.999));
}

TEST(MousePointer, VirtualWindowPointerEndsInTheMiddle) {
  engine::AppBase base(engine::WindowMode::VIRTUAL, 800, 600);
  base.set_virtual_pointer({0.995, -0.99}, true);
  center_mouse_pointer(base.win(), {0.995, -0.99});
  ASSERT_NE(base.mouse_watcher(), nullptr);
  EXPECT_NEAR(base.mouse_watcher()->get_mouse_x(), 0.0, 1e-9);
  EXPECT_NEAR(base.mouse_watcher()->get_mouse_y(), 0.0, 1e-9);
}
