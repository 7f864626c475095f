// Stage 1 played through as a person would: a click leaves the stage number screen, a second
// click launches the ball, and the pointer steers the paddle toward where the ball will arrive,
// with a fixed frame time, until the stage is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "scene/ball_shadow.h"
#include "scene/block_shadow.h"
#include "scene/front_plane.h"
#include "scene/shadow_surface.h"
#include "support/auto_player.h"
#include "support/play_test_support.h"

namespace {

// The shadows as the player sees them, checked frame by frame against where the shadow rules put
// them: the ball's, and each falling item's until it passes out of the box's open face, after
// which the item falls on without one.
class ShadowWatch {
 public:
  explicit ShadowWatch(const Main& app)
      : _app(app), _front(front_plane_toward_light(picture(app, "field").get_pos(), shadow_unit_vector())) {}

  void check() {
    const PlayWorld& world = _app.world();
    const engine::Vec3 v = shadow_unit_vector();
    const BallShadowSpot ball = BallShadow::place(world.ball().pos, v, world.field(), _front);
    const engine::NodePath ball_shadow = picture(_app, "ball_shadow");
    ASSERT_EQ(ball_shadow.get_pos(), ball.placement.point);
    ASSERT_EQ(ball_shadow.get_hpr(), ball.placement.hpr);
    ASSERT_EQ(ball_shadow.get_scale(), engine::Vec3(ball.scale));
    _in_flight.resize(world.items().size(), false);
    _gone.resize(world.items().size(), false);
    for (size_t i = 0; i < world.items().size(); ++i) {
      const ItemBody& item = world.items()[i];
      // From the frame of the release on, the shadow is where the rules put it.
      _in_flight[i] = item.is_moving && !item.is_removed;
      if (!_in_flight[i]) continue;
      const engine::NodePath shadow = item_shadow_picture(_app, item);
      if (_gone[i]) {
        ASSERT_TRUE(shadow.is_empty()) << item_name(item) << "'s shadow came back";
        continue;
      }
      const std::optional<ItemShadowSpot> spot =
          BlockShadow::place_item_shadow(item.pos, v, world.field(), _front);
      if (shadow.is_empty()) {
        ASSERT_FALSE(spot) << item_name(item) << "'s shadow went while it had a surface";
        _gone[i] = true;
        ++gone;
        continue;
      }
      ASSERT_TRUE(spot) << item_name(item) << "'s shadow stayed in front of the box";
      ASSERT_EQ(shadow.get_pos(), spot->placement.point);
      ASSERT_EQ(shadow.get_hpr(), spot->placement.hpr);
      ++placed;
    }
  }

  int placed = 0;  // item shadows seen where the rules put them, frame by frame
  int gone = 0;    // item shadows that went at the open face

 private:
  const Main& _app;
  FrontPlane _front;
  std::vector<bool> _in_flight;
  std::vector<bool> _gone;
};

class StagePlayer {
 public:
  explicit StagePlayer(Main& app) : _app(app) { _app.set_fixed_frame_time(DT); }

  void click() {
    engine::InputEvent ev;
    ev.kind = engine::InputEvent::Kind::MOUSE_DOWN;
    ev.key = "mouse1";
    _app.inject(ev);
    ev.kind = engine::InputEvent::Kind::MOUSE_UP;
    _app.inject(ev);
  }

  // One frame with the game's clock and the stopwatch's clock both at frame * dt.
  void step() {
    ++_frame;
    _app.context().set_monotonic_time_override(_frame * DT);
    _app.step();
  }

  // Moves the pointer so that the next frame carries the paddle toward where the ball arrives:
  // where its path meets the paddle's plane, as the reach marker shows it.
  void steer() {
    const PlayWorld& world = _app.world();
    const BallBody& ball = world.ball();
    engine::Vec3 target = ball.pos;
    const engine::NodePath marker = picture(_app, "ball_reach_marker");
    if (!marker.is_stashed()) target = marker.get_pos();
    // Hit a little off-centre so the ball keeps changing its path through the blocks.
    target.x += std::sin(_frame * 0.013) * 1.5;
    target.z += std::cos(_frame * 0.017) * 1.5;
    const engine::Vec3 paddle = world.paddle().pos;
    const double per_unit_x = DT * world.settings().horizontal_mouse_sensitivity;
    const double per_unit_z = DT * world.settings().vertical_mouse_sensitivity;
    engine::Vec2 pointer = world.last_pointer();
    pointer.x += (target.x - paddle.x) / per_unit_x;
    pointer.y += (target.z - paddle.z) / per_unit_z;
    pointer = glm::clamp(pointer, engine::Vec2(-0.995), engine::Vec2(0.995));
    _app.move_pointer(pointer);
  }

  long long frame() const { return _frame; }
  double now() const { return _frame * DT; }
  static constexpr double DT = 1.0 / 60.0;

 private:
  Main& _app;
  long long _frame = 0;
};

TEST(PlayStage, StageOneFromLaunchToClear) {
  PlayApp play(engine::WindowMode::VIRTUAL);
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
  ASSERT_EQ(m.world().blocks().size(), 27u);
  const size_t items_dealt = m.world().items().size();

  // Past the screen's opening moment, as a person would be.
  for (int i = 0; i < 20; ++i) player.step();
  m.move_pointer(engine::Vec2(0.0, 0.3));
  player.click();
  player.step();
  player.step();
  ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
  EXPECT_FALSE(m.world().ball().is_moving);  // the click that left the screen does not launch

  // The stopwatch should add up exactly the clock's time between each launch and its ball's end.
  double flight_time = 0.0;
  double launched_at = 0.0;
  int launches = 0;
  auto launch = [&] {
    player.click();  // taken with the next frame's input, before that frame's time passes
    const double clicked_at = player.now();
    if (!m.world().ball().is_moving) player.step();
    ASSERT_TRUE(m.world().ball().is_moving);
    launched_at = clicked_at;
    ++launches;
  };
  m.move_pointer(engine::Vec2(0.0, 0.0));
  launch();

  bool ended = false;
  int standing = m.world().blocks_left();
  ShadowWatch shadows(m);
  while (!ended && player.frame() < 60 * 60 * 20) {
    if (!m.world().ball().is_moving) launch();
    player.steer();
    player.step();
    ended = m.world().is_cleared() || m.world().is_lost();
    if (!m.world().ball().is_moving || ended) flight_time += player.now() - launched_at;
    // Blocks go only as they break, and their pictures with them.
    ASSERT_LE(m.world().blocks_left(), standing);
    standing = m.world().blocks_left();
    const std::vector<engine::NodePath> blocks = block_pictures(m);
    ASSERT_EQ(blocks.size(), static_cast<size_t>(standing));
    size_t shown = 0;
    for (const BlockBody& block : m.world().blocks()) {
      if (!block.is_broken) {
        ASSERT_EQ(blocks[shown++].get_pos(), block.pos);
      }
    }
    shadows.check();
  }
  ASSERT_TRUE(m.world().is_cleared()) << "after " << player.frame() << " frames";
  ASSERT_FALSE(m.world().is_lost());
  EXPECT_NEAR(m.stage_time(), flight_time, 1e-6);
  EXPECT_GT(flight_time, 10.0);
  EXPECT_FALSE(m.is_timing());
  EXPECT_LE(launches, 3) << "the steering should rarely miss";
  EXPECT_TRUE(picture(m, "ball_reach_marker").is_stashed());
  // Every dealt item was released when its block broke: caught, passed or still falling.
  ASSERT_EQ(m.world().items().size(), items_dealt);
  for (const ItemBody& item : m.world().items()) EXPECT_TRUE(item.is_moving);
  for (const ItemBody& item : m.world().items()) EXPECT_EQ(item_picture(m, item).is_empty(), item.is_removed);
  // The falling items' shadows were followed, and at least one item got past the paddle and out
  // of the box, losing its shadow on the way.
  EXPECT_GT(shadows.placed, 0);
  EXPECT_GE(shadows.gone, 1);

  player.step();
  EXPECT_EQ(m.scene(), GameScene::STAGE_CLEARED);
  for (const ItemBody& item : m.world().items()) EXPECT_TRUE(item_picture(m, item).is_empty());
}

}  // namespace
