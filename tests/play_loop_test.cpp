// Stage set-up and the play loop: music, items, effects, bindings, launch, pause, ball loss and
// the order of the end-of-frame tests. The rules are checked on the play world, what the game
// shows and sounds of them through a game driven by input.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "ball_shadow.h"
#include "block_placer.h"
#include "block_shadow.h"
#include "constants.h"
#include "engine/events.h"
#include "engine/lights.h"
#include "front_plane.h"
#include "play_test_support.h"
#include "play_world_fixture.h"
#include "shadow_surface.h"
#include "status.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A game in virtual mode with recorded sounds, clicked into stage 1 (or the stage asked for in
// the mode asked for) with its ball held.
class PlayLoop : public ::testing::Test {
 protected:
  void enter(bool hard = false) {
    AutoPlayerOptions options;
    options.seed = 20240601;
    options.hard_mode = hard;
    player = std::make_unique<AutoPlayer>(main(), options);
    enter_play(*player);
    ASSERT_EQ(main().scene(), GameScene::GAME_PLAY);
  }
  Main& main() { return *play.app; }
  void click_middle() {
    player->point_at(0.0, 0.0);
    player->press("mouse1");
    player->release("mouse1");
  }
  void right_click() {
    player->press("mouse3");
    player->release("mouse3");
  }

  PlayApp play{engine::WindowMode::Virtual};
  std::unique_ptr<AutoPlayer> player;
};

// The stage's music follows the highest durability among its blocks; the last stage has a tune
// of its own.
TEST(StageMusic, TheHighestDurabilityOfEachStageChoosesTheTune) {
  for (int stage = 1; stage < 20; ++stage) {
    const int tune = stage <= 4 ? 1 : stage <= 8 ? 2 : stage <= 13 ? 3 : 4;
    for (bool is_hard : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (is_hard ? " hard" : " normal"));
      const PlayWorld world = stage_world(stage, is_hard);
      EXPECT_EQ(std::min(world.max_durability(), 4), tune);
    }
  }
  // Broken blocks no longer count; with none standing the lowest tune is chosen.
  PlayWorld world = stage_world(13);
  for (size_t i = 0; i < world.blocks().size(); ++i) {
    if (world.blocks()[i].durability > 1) world.break_block(i);
  }
  EXPECT_EQ(world.max_durability(), 1);
  break_all_blocks(world);
  EXPECT_EQ(world.max_durability(), 1);
}

TEST_F(PlayLoop, TheFirstStagePlaysItsTuneAlone) {
  for (bool is_hard : {false, true}) {
    SCOPED_TRACE(is_hard ? "hard" : "normal");
    PlayApp fresh(engine::WindowMode::Virtual);
    AutoPlayerOptions options;
    options.hard_mode = is_hard;
    AutoPlayer p(*fresh.app, options);
    enter_play(p);
    EXPECT_TRUE(fresh.is_playing(is_hard ? SoundScene::BGM_HARD_1ST : SoundScene::BGM_NORMAL_1ST));
    int playing = 0;
    for (const SoundScene s : all_sound_scenes()) playing += fresh.is_playing(s);
    EXPECT_EQ(playing, 1);
  }
}

TEST(StageSetUp, ItemsAreDealtIntoDistinctBlocksInBlockOrder) {
  struct Case {
    int stage;
    bool hard;
    size_t blocks;
    int min_items, max_items;
  };
  for (const Case& c : {Case{1, false, 27, 0, 3}, Case{8, false, 125, 3, 6}, Case{20, true, 125, 18, 24},
                        Case{5, true, 27, 3, 9}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const PlayWorld world = stage_world(c.stage, c.hard, 20240601);
    ASSERT_EQ(world.blocks().size(), c.blocks);
    const int n = static_cast<int>(world.items().size());
    EXPECT_GE(n, c.min_items);
    EXPECT_LE(n, c.max_items);
    // The item list follows the block order; every item sits in its own block, hidden.
    const auto spots = get_block_spots(c.stage);
    int next_item = 0;
    for (size_t i = 0; i < world.blocks().size(); ++i) {
      const BlockBody& b = world.blocks()[i];
      EXPECT_EQ(b.layer, spots[i].layer);
      EXPECT_EQ(b.pos, spots[i].pos);
      EXPECT_EQ(b.durability, spots[i].durability);
      EXPECT_FALSE(b.is_broken);
      if (b.item < 0) continue;
      EXPECT_EQ(b.item, next_item++);
      const ItemBody& item = world.items()[static_cast<size_t>(b.item)];
      EXPECT_EQ(item.pos, b.pos);
      EXPECT_FALSE(item.is_moving);
      EXPECT_FALSE(item.is_removed);
      if (!c.hard) {
        EXPECT_TRUE(item.is_bonus);
      }
    }
    EXPECT_EQ(next_item, n);
  }
}

// The pictures of the stage follow the world's lists: a block named by its layer with its shadow
// named after it, cast along the one shadow direction, and an item hidden in each block that
// holds one. (The items' shadows, cast along the same direction, are followed in play_stage_test.)
TEST_F(PlayLoop, TheStagesPicturesFollowTheWorld) {
  enter();
  Main& m = main();
  const PlayWorld& world = m.world();
  const std::vector<engine::NodePath> blocks = block_pictures(m);
  const std::vector<engine::NodePath> shadows = block_shadow_pictures(m);
  ASSERT_EQ(blocks.size(), world.blocks().size());
  ASSERT_EQ(shadows.size(), world.blocks().size());
  const Vec3 walls(world.field().max_x(), world.field().max_y(), world.field().min_z());
  for (size_t i = 0; i < world.blocks().size(); ++i) {
    EXPECT_EQ(blocks[i].get_name(), std::to_string(world.blocks()[i].layer));
    EXPECT_EQ(blocks[i].get_pos(), world.blocks()[i].pos);
    EXPECT_EQ(shadows[i].get_name(), "s_" + blocks[i].get_name());
    EXPECT_EQ(shadows[i].get_pos(),
              BlockShadow::choose_surface(world.blocks()[i].pos, shadow_unit_vector(), walls).point);
  }
  for (const ItemBody& body : world.items()) {
    const engine::NodePath item = item_picture(m, body);
    ASSERT_FALSE(item.is_empty()) << item_name(body);
    EXPECT_EQ(item.get_pos(), body.pos);
    EXPECT_TRUE(item.is_stashed());
    EXPECT_TRUE(item_shadow_picture(m, body).is_empty());
  }
}

TEST(StageSetUp, TheSameSeedDealsTheSameItemsToTheSameBlocks) {
  auto deal = [&](uint64_t seed) {
    const PlayWorld world = stage_world(12, true, seed);
    std::vector<std::tuple<ItemType, int, Vec3>> out;
    for (const ItemBody& item : world.items()) out.emplace_back(item.type, item.index, item.pos);
    return out;
  };
  const auto first = deal(77);
  EXPECT_EQ(deal(77), first);
  EXPECT_NE(deal(78), first);
}

TEST_F(PlayLoop, EnvironmentLightsAndSky) {
  Main& m = main();
  const engine::NodePath sun = picture(m, "basic_day_light");
  ASSERT_FALSE(sun.is_empty());
  EXPECT_EQ(sun.get_hpr(), Vec3(-30.0, -80.0, 0.0));
  const auto* sunlight = dynamic_cast<const engine::DirectionalLightData*>(sun.node()->light.get());
  ASSERT_NE(sunlight, nullptr);
  const engine::OrthoLens& lens = sunlight->lens;
  EXPECT_EQ(lens.film_size, Vec2(200.0, 200.0));
  EXPECT_DOUBLE_EQ(lens.near_distance, 1.0);
  EXPECT_DOUBLE_EQ(lens.far_distance, 200.0);
  EXPECT_EQ(sunlight->color, engine::Vec4(1.0));
  const engine::NodePath ambient = picture(m, "basic_ambient_light");
  ASSERT_FALSE(ambient.is_empty());
  ASSERT_NE(ambient.node()->light, nullptr);
  EXPECT_TRUE(ambient.node()->light->is_ambient());
  EXPECT_EQ(ambient.node()->light->color, engine::Vec4(0.6, 0.6, 0.6, 1.0));
  const auto& lights = m.render.node()->lights;
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0], sun.node_ptr());
  EXPECT_EQ(lights[1], ambient.node_ptr());
  // The sky is there with its model, around the scene's origin.
  const engine::NodePath sky = picture(m, "blue_sky");
  ASSERT_FALSE(sky.is_empty());
  EXPECT_GT(sky.get_num_children(), 0u);
  EXPECT_EQ(sky.get_parent(), m.render);
  EXPECT_EQ(sky.get_pos(), Vec3(0.0));
  EXPECT_NEAR(glm::distance(m.camera.get_pos(), Vec3(0.0, -120.0, 0.0)), 0.0, 1e-9);
}

// The shadows fall along the sunlight, sized from a plane standing out from the field toward the
// light; the ball's shadow in the game is placed along that direction and from that plane.
TEST_F(PlayLoop, ShadowDirectionAndFrontPlane) {
  const Vec3 v = shadow_unit_vector();
  EXPECT_NEAR(v.x, 0.150384, 5e-7);
  EXPECT_NEAR(v.y, 0.086824, 5e-7);
  EXPECT_NEAR(v.z, -0.984808, 5e-7);
  const engine::NodePath field = picture(main(), "field");
  ASSERT_FALSE(field.is_empty());
  const FrontPlane plane = front_plane_toward_light(field.get_pos(), v);
  EXPECT_NEAR(plane.a * -12.03 + plane.b * -6.95 + plane.c * 78.78 + plane.d, 0.0, 0.01);

  enter();
  const PlayWorld& world = main().world();
  const BallShadowSpot spot = BallShadow::place(world.ball().pos, v, world.field(), plane);
  const engine::NodePath shadow = picture(main(), "ball_shadow");
  EXPECT_EQ(shadow.get_pos(), spot.placement.point);
  EXPECT_EQ(shadow.get_hpr(), spot.placement.hpr);
  EXPECT_EQ(shadow.get_scale(), Vec3(spot.scale));
}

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

TEST(Launch, LeavesForwardRightAndUpAtTheStagesSpeed) {
  PlayWorld world = stage_world(1);
  EXPECT_TRUE(launch(world));
  EXPECT_TRUE(world.ball().is_moving);
  EXPECT_NEAR(world.ball().direction_vector.x, 10.42, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.y, 25.79, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.z, 11.24, 0.005);
  EXPECT_TRUE(world.is_timing());
  // A second click while it flies changes nothing.
  world.place_ball(world.ball().pos, Vec3(1, 2, 3));
  EXPECT_FALSE(launch(world));
  EXPECT_EQ(world.ball().direction_vector, Vec3(1, 2, 3));

  world = stage_world(20);
  launch(world);
  EXPECT_NEAR(world.ball().direction_vector.x, 20.32, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.y, 50.29, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.z, 21.91, 0.005);
}

TEST_F(PlayLoop, ALaunchHidesTheHintAndTheSettings) {
  enter();
  Main& m = main();
  const engine::NodePath hint = panel(m, "hint_panel");
  const engine::NodePath settings = panel(m, "slider_panel");
  ASSERT_FALSE(hint.is_empty());
  ASSERT_FALSE(settings.is_empty());
  EXPECT_FALSE(hint.is_stashed());
  EXPECT_FALSE(settings.is_stashed());
  click_middle();
  player->step();
  EXPECT_TRUE(m.world().ball().is_moving);
  EXPECT_TRUE(m.is_timing());
  EXPECT_TRUE(hint.is_stashed());
  EXPECT_TRUE(settings.is_stashed());
  EXPECT_TRUE(m.win()->get_properties().cursor_hidden.value_or(false));
}

TEST(Pause, FreezesTheStopwatchOnlyWhileTheBallFlies) {
  PlayWorld world = stage_world(1);
  // Held ball: pausing and resuming does not start the stopwatch; no launch while paused.
  pause_or_resume(world);
  EXPECT_TRUE(world.is_paused());
  EXPECT_FALSE(launch(world));
  EXPECT_FALSE(world.ball().is_moving);
  pause_or_resume(world);
  EXPECT_FALSE(world.is_timing());

  // The stopwatch runs on the play clock: two frames of a quarter second.
  ASSERT_TRUE(launch(world));
  world.step({.dt = 0.25});
  world.step({.dt = 0.25});
  pause_or_resume(world);
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.5);
  // Paused: a step does nothing at all, and the clock stands.
  const uint64_t before = world.hash();
  const Vec3 ball = world.ball().pos;
  EXPECT_TRUE(world.step({.dt = 0.25}).empty());
  world.step({.dt = 0.25, .has_pointer = true, .pointer = Vec2(0.5, 0.5)});
  EXPECT_EQ(world.ball().pos, ball);
  EXPECT_EQ(world.hash(), before);
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.5);
  pause_or_resume(world);
  world.step({.dt = 0.25});
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.75);
}

// The right button pauses and resumes: the pause panel and the hint come up; with the ball held
// the hint stays after resuming, with the ball in flight it goes.
TEST_F(PlayLoop, PauseShowsItsPanelAndTheHint) {
  enter();
  Main& m = main();
  const engine::NodePath hint = panel(m, "hint_panel");
  const engine::NodePath pause = panel(m, "pause_panel");
  ASSERT_FALSE(hint.is_empty());
  ASSERT_FALSE(pause.is_empty());
  // A click asks; the next frame of play does what it asks, before anything is drawn.
  right_click();
  player->step();
  EXPECT_TRUE(m.world().is_paused());
  EXPECT_FALSE(pause.is_stashed());
  click_middle();  // refused while paused
  player->step();
  EXPECT_FALSE(m.world().ball().is_moving);
  right_click();
  player->step();
  EXPECT_FALSE(m.is_timing());
  EXPECT_FALSE(hint.is_stashed());
  EXPECT_TRUE(pause.is_stashed());

  click_middle();
  player->step();
  ASSERT_TRUE(m.world().ball().is_moving);
  right_click();
  player->step();
  EXPECT_FALSE(hint.is_stashed());
  EXPECT_FALSE(m.is_timing());
  const uint64_t before = m.play_hash();
  player->step();
  player->step();
  EXPECT_EQ(m.play_hash(), before);
  right_click();
  player->step();
  EXPECT_TRUE(hint.is_stashed());
  EXPECT_TRUE(m.is_timing());
}

TEST(PlayEnd, LosingTheLastBallInTheFrameThatClearsTheStageIsGameOver) {
  PlayWorld world = stage_world(1);
  // Every block is broken, and the ball is about to leave far in front of the paddle.
  break_all_blocks(world);
  world.set_balls_left(0);
  ASSERT_TRUE(launch(world));
  const Vec3 leaving(0.0, world.field().min_y() - world.ball().radius() - 9.9, 0.0);
  world.place_ball(leaving, Vec3(0.0, -30.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = -1},
                                                 {.type = PlayEventType::GAME_OVER}}));
  EXPECT_EQ(world.balls_left(), -1);
  EXPECT_TRUE(world.is_lost());

  // With a ball in reserve the same frame clears the stage instead.
  world = stage_world(1);
  break_all_blocks(world);
  world.set_balls_left(1);
  ASSERT_TRUE(launch(world));
  world.place_ball(leaving, Vec3(0.0, -30.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 0},
                                                 {.type = PlayEventType::STAGE_CLEARED}}));
  EXPECT_FALSE(world.is_timing());

  // A cleared stage with the ball still flying stops the stopwatch too.
  world = stage_world(1);
  break_all_blocks(world);
  ASSERT_TRUE(launch(world));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{PlayEventType::STAGE_CLEARED}}));
  EXPECT_TRUE(world.ball().is_moving);
  EXPECT_FALSE(world.is_timing());
}

TEST(BallLossRule, ClearsEffectsAndRestoresTheStagesPaddleAndSpeed) {
  PlayWorld world(game_models());
  world.set_up_stage({.stage = 3,
                      .balls_left = 2,
                      .paddle_effect = PaddleEffect::EXPANDING,
                      .speed_effect = SpeedEffect::ACCELERATING,
                      .seed = 1});
  EXPECT_NEAR(world.paddle().scale.x, 0.97 * 1.3, 1e-12);
  EXPECT_NEAR(world.ball().speed, 33.0 * 1.8, 1e-12);
  ASSERT_TRUE(launch(world));
  world.place_ball(Vec3(0.0, world.field().min_y() - world.ball().radius() - 10.5, 0.0),
                   Vec3(0.0, -1.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.01}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 1}}));
  EXPECT_EQ(world.balls_left(), 1);
  EXPECT_EQ(world.paddle_effect(), PaddleEffect::NONE);
  EXPECT_EQ(world.speed_effect(), SpeedEffect::NONE);
  EXPECT_NEAR(world.paddle().scale.x, 0.97, 1e-12);
  EXPECT_NEAR(world.ball().speed, 33.0, 1e-12);
  EXPECT_FALSE(world.ball().is_moving);
  EXPECT_FALSE(world.is_timing());
}

// In the game a lost ball sounds once and takes the reach marker away.
TEST_F(PlayLoop, ALostBallSoundsAndHidesTheMarker) {
  AutoPlayerOptions options;
  options.lose_all_from_stage = 1;
  player = std::make_unique<AutoPlayer>(main(), options);
  enter_play(*player);
  const int balls = main().world().balls_left();
  const engine::NodePath marker = picture(main(), "ball_reach_marker");
  ASSERT_FALSE(marker.is_empty());
  bool marker_seen = false;
  player->play([&](Main& m) {
    marker_seen = marker_seen || !marker.is_stashed();
    return m.world().balls_left() < balls;
  });
  ASSERT_EQ(main().world().balls_left(), balls - 1);
  EXPECT_TRUE(marker_seen);
  EXPECT_TRUE(marker.is_stashed());
  EXPECT_FALSE(main().is_timing());
  EXPECT_EQ(play.times_played(SoundScene::SE_LOST_BALL), 1);
}

// Camera keys turn, zoom, store and recall views while playing; once play is left none of the
// play keys is bound.
TEST_F(PlayLoop, CameraKeysStoreAndRecallViewsUntilPlayIsLeft) {
  enter();
  Main& m = main();
  auto repeat = [&](const std::string& name) {
    engine::InputEvent ev;
    ev.kind = engine::InputEvent::Kind::KeyDown;
    ev.key = name;
    ev.repeat = true;
    m.inject(ev);
  };
  player->key("arrow_left");
  repeat("arrow_up");
  player->key(",");
  player->key("3", true);
  EXPECT_EQ(m.game().camera_angles.at(3), (std::array<double, 3>{269.0, 1.0, 121.0}));
  EXPECT_EQ(play.times_played(SoundScene::SE_STORED), 1);
  // The view the camera has now, as Control with a digit stores it (slots 5 to 9 are spare here).
  int spare = 5;
  auto view = [&] {
    player->key(std::to_string(spare), true);
    return m.game().camera_angles.at(spare++);
  };
  player->key("0");
  EXPECT_EQ(view(), (std::array<double, 3>{270.0, 0.0, 120.0}));
  player->key("4");  // a slot a new game fills with the reset view
  EXPECT_EQ(view(), (std::array<double, 3>{270.0, 0.0, 120.0}));
  player->key("3");
  EXPECT_EQ(view(), (std::array<double, 3>{269.0, 1.0, 121.0}));
  repeat(".");
  EXPECT_DOUBLE_EQ(view()[2], 120.0);

  player->key("space");  // leaves play for the title
  for (const char* name : {"arrow_up",
                           "arrow_down",
                           "arrow_left",
                           "arrow_right",
                           ".",
                           ",",
                           "space",
                           "0",
                           "arrow_up-repeat",
                           "arrow_down-repeat",
                           "arrow_left-repeat",
                           "arrow_right-repeat",
                           ".-repeat",
                           ",-repeat",
                           "mouse1",
                           "mouse3",
                           "1",
                           "9",
                           "control-1",
                           "control-9"}) {
    EXPECT_FALSE(m.is_accepting(name)) << name;
  }
  EXPECT_TRUE(m.is_accepting("escape"));
}

TEST_F(PlayLoop, NoLaunchOverTheVisibleSettingsPanel) {
  enter();
  Main& m = main();
  const engine::NodePath settings = panel(m, "slider_panel");
  ASSERT_FALSE(settings.is_empty());
  ASSERT_FALSE(settings.is_stashed());
  m.set_virtual_pointer(Vec2(0.98, -0.9));
  player->press("mouse1");
  player->release("mouse1");
  player->step();
  EXPECT_FALSE(m.world().ball().is_moving);
  click_middle();
  player->step();
  EXPECT_TRUE(m.world().ball().is_moving);
}

}  // namespace
