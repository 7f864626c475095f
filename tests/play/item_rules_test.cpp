// The falling items on the play world: their catches, their effects on the paddle and the ball,
// and the pass that moves, catches and discards them.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "play/block_placer.h"
#include "play/constants.h"
#include "support/play_world_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A released item of the given kind at `pos`, falling with `velocity`, with a box of half size
// 0.5 (or the game's model of its kind).
ItemBody falling(ItemType type, const Vec3& pos, const Vec3& velocity) {
  ItemBody item;
  item.type = type;
  item.is_bonus = is_bonus(type);
  item.model = engine::Bounds{Vec3(-0.5), Vec3(0.5)};
  item.pos = pos;
  item.is_moving = true;
  item.direction_vector = velocity;
  return item;
}

// One frame in which the items keep their rest size: the play clock reaches 0 with it, where the
// throb stands at 1.
const PlayEvents& rest_step(PlayWorld& world, double dt) {
  world.set_play_clock(-dt);
  return world.step({.dt = dt});
}

// The event of catching an item of this kind, the first in the list, with the balls left after it.
PlayEvent caught(ItemType type, int balls_left) {
  return {.type = PlayEventType::ITEM_CAUGHT,
          .index = 0,
          .item = type,
          .is_bonus = is_bonus(type),
          .balls_left = balls_left};
}

// Every row of both effect tables, from each state, with the reserve before and after: the item
// is caught by the paddle it falls on, and the catch tells its kind and the balls left.
TEST(ItemEffects, PaddleAndBallEffectStateMachines) {
  struct PaddleCase {
    ItemType item;
    PaddleEffect from;
    PaddleEffect to;
    int balls_before, balls_after;
  };
  struct SpeedCase {
    ItemType item;
    SpeedEffect from;
    SpeedEffect to;
    int balls_before, balls_after;
  };
  // The paddle's width and the ball's velocity, each as a factor of the stage's own.
  auto width_factor = [](PaddleEffect e) {
    return e == PaddleEffect::EXPANDING ? 1.3 : e == PaddleEffect::SHRINKING ? 0.6 : 1.0;
  };
  auto speed_factor = [](SpeedEffect e) {
    return e == SpeedEffect::DECELERATING ? 0.7 : e == SpeedEffect::ACCELERATING ? 1.8 : 1.0;
  };
  PlayWorld world = stage_world(20);
  int bonuses = 0, penalties = 0;
  auto catch_item = [&](ItemType type) {
    world.place_items({falling(type, world.paddle().pos, Vec3(0.0, -1.0, 0.0))});
    const PlayEvents& events = rest_step(world, 0.001);
    EXPECT_EQ(events, (PlayEvents{caught(type, world.balls_left())}));
    (is_bonus(type) ? bonuses : penalties) += count_events(events, PlayEventType::ITEM_CAUGHT);
  };
  using P = PaddleEffect;
  const std::vector<PaddleCase> paddle_cases{
      {ItemType::BONUS_P, P::NONE, P::EXPANDING, 2, 2},
      {ItemType::BONUS_P, P::EXPANDING, P::EXPANDING, 2, 3},
      {ItemType::BONUS_P, P::SHRINKING, P::EXPANDING, 2, 2},
      {ItemType::PENALTY_P, P::NONE, P::SHRINKING, 2, 2},
      {ItemType::PENALTY_P, P::EXPANDING, P::SHRINKING, 2, 2},
      {ItemType::PENALTY_P, P::SHRINKING, P::SHRINKING, 2, 1},
      {ItemType::PENALTY_P, P::SHRINKING, P::SHRINKING, 0, 0},
  };
  for (const PaddleCase& c : paddle_cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.item)) + " from " +
                 std::to_string(static_cast<int>(c.from)));
    world.set_effects(c.from, world.speed_effect());
    world.set_balls_left(c.balls_before);
    catch_item(c.item);
    EXPECT_EQ(world.paddle_effect(), c.to);
    EXPECT_NEAR(world.paddle().scale.x, 0.715 * width_factor(c.to), 1e-12);
    EXPECT_DOUBLE_EQ(world.paddle().scale.y, 1.0);
    EXPECT_EQ(world.balls_left(), c.balls_after);
  }

  // Ball: velocity factors relative to the stage's plain velocity, the ball flying away from the
  // paddle where it was held.
  using S = SpeedEffect;
  const std::vector<SpeedCase> ball_cases{
      {ItemType::BONUS_S, S::NONE, S::DECELERATING, 1, 1},
      {ItemType::BONUS_S, S::DECELERATING, S::DECELERATING, 1, 2},
      {ItemType::BONUS_S, S::ACCELERATING, S::DECELERATING, 1, 1},
      {ItemType::PENALTY_S, S::NONE, S::ACCELERATING, 1, 1},
      {ItemType::PENALTY_S, S::DECELERATING, S::ACCELERATING, 1, 1},
      {ItemType::PENALTY_S, S::ACCELERATING, S::ACCELERATING, 1, 0},
      {ItemType::PENALTY_S, S::ACCELERATING, S::ACCELERATING, 0, 0},
  };
  const Vec3 plain(10.0, 20.0, 5.0);
  for (const SpeedCase& c : ball_cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.item)) + " from " +
                 std::to_string(static_cast<int>(c.from)));
    world.set_effects(world.paddle_effect(), c.from);
    world.place_ball(world.ball().pos, plain * speed_factor(c.from));
    world.set_balls_left(c.balls_before);
    catch_item(c.item);
    EXPECT_EQ(world.speed_effect(), c.to);
    EXPECT_NEAR(glm::length(world.ball().direction_vector - plain * speed_factor(c.to)), 0.0, 1e-9);
    EXPECT_NEAR(world.ball().speed, 58.5 * speed_factor(c.to), 1e-9);
    EXPECT_EQ(world.balls_left(), c.balls_after);
  }

  // One ball more or fewer, never below 0 by a penalty; each catch is told.
  world.set_balls_left(2);
  catch_item(ItemType::BONUS_B);
  EXPECT_EQ(world.balls_left(), 3);
  world.set_balls_left(0);
  catch_item(ItemType::PENALTY_B);
  EXPECT_EQ(world.balls_left(), 0);
  EXPECT_EQ(penalties, 9);
  EXPECT_EQ(bonuses, 7);
}

TEST(ItemPass, CatchDiscardAndMoveInOnePassWithoutSkipping) {
  PlayWorld world = stage_world(1);
  const double y0 = world.field().min_y();
  world.place_paddle(Vec3(0.0, y0, 0.0));
  const double limit = y0 - world.paddle().thickness() - 0.5;
  world.set_balls_left(1);

  ItemBody hidden = falling(ItemType::BONUS_S, {0, 20, 0}, {0, -10, 0});
  hidden.is_moving = false;
  world.place_items({falling(ItemType::BONUS_B, {0.0, y0 + 0.6, 0.0}, {0, -10, 0}),
                     falling(ItemType::BONUS_P, {30.0, limit + 0.05, 30.0}, {0, -10, 0}),
                     falling(ItemType::BONUS_S, {5.0, y0 + 20.0, 5.0}, {0, -10, 0}), hidden});

  const PlayEvents events = world.step({.dt = 0.01});
  EXPECT_EQ(
      events,
      (PlayEvents{
          caught(ItemType::BONUS_B, 2),
          {.type = PlayEventType::ITEM_DISCARDED, .index = 1, .item = ItemType::BONUS_P, .is_bonus = true}}));
  const std::vector<ItemBody>& items = world.items();
  EXPECT_TRUE(items[0].is_removed);
  EXPECT_TRUE(items[1].is_removed);
  EXPECT_FALSE(items[2].is_removed);
  EXPECT_FALSE(items[3].is_removed);
  EXPECT_EQ(world.balls_left(), 2);  // the caught one applied, the passed one not
  EXPECT_NE(world.paddle_effect(), PaddleEffect::EXPANDING);
  EXPECT_NEAR(items[2].pos.y, y0 + 19.9, 1e-9);  // moved in the same frame
  EXPECT_EQ(items[3].pos, Vec3(0, 20, 0));
  EXPECT_NE(items[2].scale, 0.0);
}

TEST(ItemPass, TouchingThePaddleBoundsCounts) {
  PlayWorld world = stage_world(1);
  const double y0 = world.field().min_y();
  world.place_paddle(Vec3(0.0, y0, 0.0));
  const engine::Bounds paddle = *world.paddle().bounds();
  // After a step of 0.1 the item's min x equals the paddle's max x exactly.
  world.place_items({falling(ItemType::BONUS_B, {paddle.max.x + 0.5, y0 + 0.5, 0.0}, {0, -1, 0}),
                     falling(ItemType::BONUS_B, {paddle.max.x + 0.75, y0 + 0.5, 0.0}, {0, -1, 0})});
  world.set_balls_left(0);
  rest_step(world, 0.1);
  EXPECT_TRUE(world.items()[0].is_removed);
  EXPECT_FALSE(world.items()[1].is_removed);
  EXPECT_EQ(world.balls_left(), 1);
}

TEST(ItemPass, ASlowPenaltySometimesSurgesToSeventy) {
  PlayWorld world = stage_world(1, false, 20240601);
  world.place_items({falling(ItemType::PENALTY_S, {0, 20, 0}, {0, -3, 0}),
                     falling(ItemType::BONUS_S, {0, 20, 0}, {0, -3, 0})});
  const ItemBody& creeping = world.items()[0];
  const ItemBody& bonus = world.items()[1];
  int frames = 0;
  while (glm::length(creeping.direction_vector) < 10.0 && frames < 100000) {
    world.step({.dt = 0.0});
    ++frames;
  }
  EXPECT_NEAR(glm::length(creeping.direction_vector), 70.0, 1e-9);
  EXPECT_NEAR(glm::normalize(creeping.direction_vector).y, -1.0, 1e-12);
  EXPECT_GT(frames, 10);  // once in a thousand, not at once
  EXPECT_EQ(bonus.direction_vector, Vec3(0, -3, 0));
  for (int i = 0; i < 3000; ++i) world.step({.dt = 0.0});
  EXPECT_NEAR(glm::length(creeping.direction_vector), 70.0, 1e-9);
}

}  // namespace
