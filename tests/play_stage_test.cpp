// Stage 1 played through as a person would: a click leaves the stage number screen, a second
// click launches the ball, and the pointer steers the paddle toward where the ball will arrive,
// with a fixed frame time, until the stage is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ball.h"
#include "block.h"
#include "effect_item.h"
#include "field.h"
#include "paddle.h"
#include "play_test_support.h"
#include "status.h"

namespace {

class StagePlayer {
 public:
  explicit StagePlayer(Main& app) : _app(app) { _app.clock.set_fixed_frame_time(DT); }

  void click() {
    engine::InputEvent ev;
    ev.kind = engine::InputEvent::Kind::MouseDown;
    ev.key = "mouse1";
    _app.inject(ev);
    ev.kind = engine::InputEvent::Kind::MouseUp;
    _app.inject(ev);
  }

  // One frame with the game's clock and the stopwatch's clock both at frame * dt.
  void step() {
    ++_frame;
    engine::set_monotonic_time_override(_frame * DT);
    _app.step();
  }

  // Moves the pointer so that the next frame carries the paddle toward where the ball arrives.
  void steer() {
    const Ball& ball = *_app._ball;
    engine::Vec3 target = ball.get_pos();
    if (!ball.reach_marker.is_stashed()) target = ball.reach_marker.get_pos();
    // Hit a little off-centre so the ball keeps changing its path through the blocks.
    target.x += std::sin(_frame * 0.013) * 1.5;
    target.z += std::cos(_frame * 0.017) * 1.5;
    const engine::Vec3 paddle = _app._paddle->get_pos();
    const double per_unit_x = DT * _app._stat->horizontal_mouse_sensitivity;
    const double per_unit_z = DT * _app._stat->vertical_mouse_sensitivity;
    engine::Vec2 pointer = _app._prev_mouse_pos;
    pointer.x += (target.x - paddle.x) / per_unit_x;
    pointer.y += (target.z - paddle.z) / per_unit_z;
    pointer = glm::clamp(pointer, engine::Vec2(-0.995), engine::Vec2(0.995));
    _app.set_virtual_pointer(pointer);
  }

  long long frame() const { return _frame; }
  double now() const { return _frame * DT; }
  static constexpr double DT = 1.0 / 60.0;

 private:
  Main& _app;
  long long _frame = 0;
};

TEST(PlayStage, StageOneFromLaunchToClear) {
  PlayApp play(engine::WindowMode::Virtual);
  Main& m = *play.app;
  m.seed_random(4);
  StagePlayer player(m);
  // Straight to the stage, as after choosing the normal mode on a new game.
  m._next_scene = GameScene::STAGE_NUMBER_DISPLAY;
  player.step();
  ASSERT_EQ(m._current_scene, GameScene::STAGE_NUMBER_DISPLAY);
  ASSERT_EQ(m._blocks.size(), 27u);
  const size_t items_dealt = m._effect_items.size();
  std::vector<std::shared_ptr<EffectItem>> dealt = m._effect_items;

  player.click();
  player.step();
  player.step();
  ASSERT_EQ(m._current_scene, GameScene::GAME_PLAY);
  EXPECT_FALSE(m._ball->is_moving);  // the click that left the screen does not launch

  // The stopwatch should add up exactly the clock's time between each launch and its ball's end.
  double flight_time = 0.0;
  double launched_at = 0.0;
  int launches = 0;
  auto launch = [&] {
    player.click();  // taken at once or with the next frame's input
    if (!m._ball->is_moving) player.step();
    ASSERT_TRUE(m._ball->is_moving);
    launched_at = player.now();
    ++launches;
  };
  m.set_virtual_pointer(engine::Vec2(0.0, 0.0));
  launch();

  while (m._next_scene == GameScene::GAME_PLAY && player.frame() < 60 * 60 * 20) {
    if (!m._ball->is_moving) launch();
    player.steer();
    player.step();
    if (!m._ball->is_moving || m._next_scene != GameScene::GAME_PLAY)
      flight_time += player.now() - launched_at;
    // Blocks leave the list only as they break.
    for (const auto& b : m._blocks) ASSERT_FALSE(b->is_empty());
  }
  ASSERT_EQ(m._next_scene, GameScene::STAGE_CLEARED) << "after " << player.frame() << " frames";
  EXPECT_TRUE(m._blocks.empty());
  EXPECT_NEAR(m.stage_time(), flight_time, 1e-6);
  EXPECT_GT(flight_time, 10.0);
  EXPECT_FALSE(m.is_timing());
  EXPECT_LE(launches, 3) << "the steering should rarely miss";
  // Every dealt item was released when its block broke: caught, passed or still falling.
  for (const auto& item : dealt) EXPECT_TRUE(item->is_moving || item->is_empty());
  for (const auto& item : m._effect_items) EXPECT_TRUE(item->is_moving);
  EXPECT_LE(m._effect_items.size(), items_dealt);

  player.step();
  EXPECT_EQ(m._current_scene, GameScene::STAGE_CLEARED);
  for (const auto& item : dealt) EXPECT_TRUE(item->is_empty());
}

}  // namespace
