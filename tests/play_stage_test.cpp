// Stage 1 played through as a person would: a click leaves the stage number screen, a second
// click launches the ball, and the pointer steers the paddle toward where the ball will arrive,
// with a fixed frame time, until the stage is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "auto_player.h"
#include "ball.h"
#include "block.h"
#include "effect_item.h"
#include "play_test_support.h"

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

  // Moves the pointer so that the next frame carries the paddle toward where the ball arrives:
  // where its path meets the paddle's plane, as the reach marker shows it.
  void steer() {
    const PlayWorld& world = _app.world();
    const BallBody& ball = world.ball;
    engine::Vec3 target = ball.pos;
    if (!_app._ball->reach_marker.is_stashed()) target = _app._ball->reach_marker.get_pos();
    // Hit a little off-centre so the ball keeps changing its path through the blocks.
    target.x += std::sin(_frame * 0.013) * 1.5;
    target.z += std::cos(_frame * 0.017) * 1.5;
    const engine::Vec3 paddle = world.paddle.pos;
    const double per_unit_x = DT * world.horizontal_mouse_sensitivity;
    const double per_unit_z = DT * world.vertical_mouse_sensitivity;
    engine::Vec2 pointer = world.prev_mouse_pos;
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
  StagePlayer player(m);
  // A new game in the normal mode, clicked through as a person does, up to the stage number.
  {
    AutoPlayerOptions options;
    options.seed = 4;
    options.frame_time = StagePlayer::DT;
    AutoPlayer clicker(m, options);
    clicker.play([](Main& app) { return app.scene() == GameScene::STAGE_NUMBER_DISPLAY; });
  }
  ASSERT_EQ(m.scene(), GameScene::STAGE_NUMBER_DISPLAY);
  ASSERT_EQ(m.world().blocks.size(), 27u);
  const size_t items_dealt = m.world().items.size();

  // Past the screen's opening moment, as a person would be.
  for (int i = 0; i < 20; ++i) player.step();
  m.set_virtual_pointer(engine::Vec2(0.0, 0.3));
  player.click();
  player.step();
  player.step();
  ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
  EXPECT_FALSE(m.world().ball.is_moving);  // the click that left the screen does not launch

  // The stopwatch should add up exactly the clock's time between each launch and its ball's end.
  double flight_time = 0.0;
  double launched_at = 0.0;
  int launches = 0;
  auto launch = [&] {
    player.click();  // taken at once or with the next frame's input
    if (!m.world().ball.is_moving) player.step();
    ASSERT_TRUE(m.world().ball.is_moving);
    launched_at = player.now();
    ++launches;
  };
  m.set_virtual_pointer(engine::Vec2(0.0, 0.0));
  launch();

  bool ended = false;
  int standing = m.world().blocks_left();
  while (!ended && player.frame() < 60 * 60 * 20) {
    if (!m.world().ball.is_moving) launch();
    player.steer();
    player.step();
    ended = m.world().is_cleared() || m.world().is_lost();
    if (!m.world().ball.is_moving || ended) flight_time += player.now() - launched_at;
    // Blocks go only as they break, and their pictures with them.
    ASSERT_LE(m.world().blocks_left(), standing);
    standing = m.world().blocks_left();
    for (size_t i = 0; i < m.world().blocks.size(); ++i)
      ASSERT_EQ(m._block_nodes[i]->is_empty(), m.world().blocks[i].is_broken);
  }
  ASSERT_TRUE(m.world().is_cleared()) << "after " << player.frame() << " frames";
  ASSERT_FALSE(m.world().is_lost());
  EXPECT_NEAR(m.stage_time(), flight_time, 1e-6);
  EXPECT_GT(flight_time, 10.0);
  EXPECT_FALSE(m.is_timing());
  EXPECT_LE(launches, 3) << "the steering should rarely miss";
  EXPECT_TRUE(m._ball->reach_marker.is_stashed());
  // Every dealt item was released when its block broke: caught, passed or still falling.
  ASSERT_EQ(m.world().items.size(), items_dealt);
  for (const ItemBody& item : m.world().items) EXPECT_TRUE(item.is_moving);
  for (size_t i = 0; i < items_dealt; ++i)
    EXPECT_EQ(m._item_nodes[i]->is_empty(), m.world().items[i].is_removed);

  player.step();
  EXPECT_EQ(m.scene(), GameScene::STAGE_CLEARED);
  for (const auto& item : m._item_nodes) EXPECT_TRUE(item->is_empty());
}

}  // namespace
