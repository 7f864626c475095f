// Stage set-up and the play loop of the application: music, items, effects, bindings, launch,
// pause, ball loss and the order of the end-of-frame tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "ball.h"
#include "block.h"
#include "block_placer.h"
#include "blue_sky.h"
#include "box_model.h"
#include "constants.h"
#include "effect_item.h"
#include "engine/events.h"
#include "field.h"
#include "front_plane.h"
#include "lights.h"
#include "my_camera.h"
#include "paddle.h"
#include "play_test_support.h"
#include "screens/hint_panel.h"
#include "screens/pause_panel.h"
#include "screens/slider_panel.h"
#include "status.h"

namespace {

class PlayLoop : public ::testing::Test {
 protected:
  void SetUp() override { main().seed_random(20240601); }
  Main& main() { return *play.app; }

  void configure(int stage, bool hard) {
    Main& m = main();
    for (auto& b : m._blocks) b->remove_node();
    for (auto& i : m._effect_items) i->remove_node();
    m._current_stage = stage;
    m._stat->is_hard_mode = hard;
    m._configure_game();
  }

  PlayApp play;
};

TEST_F(PlayLoop, StageMusicFollowsTheHighestDurabilityAndTheLastStageHasItsOwn) {
  const SoundScene normal[] = {SoundScene::BGM_NORMAL_1ST, SoundScene::BGM_NORMAL_2ND,
                               SoundScene::BGM_NORMAL_3RD, SoundScene::BGM_NORMAL_4TH};
  const SoundScene hard[] = {SoundScene::BGM_HARD_1ST, SoundScene::BGM_HARD_2ND, SoundScene::BGM_HARD_3RD,
                             SoundScene::BGM_HARD_4TH};
  for (int stage = 1; stage <= 20; ++stage) {
    const int tune = stage <= 4 ? 0 : stage <= 8 ? 1 : stage <= 13 ? 2 : 3;
    for (bool is_hard : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (is_hard ? " hard" : " normal"));
      configure(stage, is_hard);
      const SoundScene want = stage == 20
                                  ? (is_hard ? SoundScene::BGM_HARD_FINAL : SoundScene::BGM_NORMAL_FINAL)
                                  : (is_hard ? hard : normal)[tune];
      EXPECT_TRUE(play.is_playing(want));
      int playing = 0;
      for (const SoundScene s : all_sound_scenes()) playing += play.is_playing(s);
      EXPECT_EQ(playing, 1);
    }
  }
}

TEST_F(PlayLoop, StageSetUpDealsItemsIntoDistinctBlocksInBlockOrder) {
  struct Case {
    int stage;
    bool hard;
    size_t blocks;
    int min_items, max_items;
  };
  for (const Case& c : {Case{1, false, 27, 0, 3}, Case{8, false, 125, 3, 6}, Case{20, true, 125, 18, 24},
                        Case{5, true, 27, 3, 9}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    configure(c.stage, c.hard);
    Main& m = main();
    ASSERT_EQ(m._blocks.size(), c.blocks);
    const int n = static_cast<int>(m._effect_items.size());
    EXPECT_GE(n, c.min_items);
    EXPECT_LE(n, c.max_items);
    // The item list follows the block order; every item sits in its own block, hidden.
    std::vector<std::shared_ptr<EffectItem>> in_block_order;
    const auto spots = get_block_spots(c.stage);
    for (size_t i = 0; i < m._blocks.size(); ++i) {
      const auto& b = m._blocks[i];
      if (b->effect_item) in_block_order.push_back(b->effect_item);
      EXPECT_EQ(b->get_name(), std::to_string(spots[i].layer));
      EXPECT_EQ(b->get_pos(), spots[i].pos);
      EXPECT_EQ(b->durability, spots[i].durability);
      ASSERT_TRUE(b->shadow);
      if (b->shadow->is_enabled) {
        EXPECT_EQ(b->shadow->get_name(), "s_" + b->get_name());
      }
    }
    EXPECT_EQ(in_block_order, m._effect_items);
    for (const auto& b : m._blocks) {
      if (!b->effect_item) continue;
      EXPECT_EQ(b->effect_item->get_pos(), b->get_pos());
      EXPECT_EQ(b->effect_item->shadow_vector, m._get_shadow_unit_vector());
      EXPECT_TRUE(b->effect_item->is_stashed());
      if (!c.hard) {
        EXPECT_TRUE(b->effect_item->is_bonus);
      }
    }
  }
}

TEST_F(PlayLoop, TheSameSeedDealsTheSameItemsToTheSameBlocks) {
  auto deal = [&](uint64_t seed) {
    main().seed_random(seed);
    configure(12, true);
    std::vector<std::pair<std::string, engine::Vec3>> out;
    for (const auto& item : main()._effect_items) out.emplace_back(item->get_name(), item->get_pos());
    return out;
  };
  const auto first = deal(77);
  EXPECT_EQ(deal(77), first);
  EXPECT_NE(deal(78), first);
}

TEST_F(PlayLoop, EnvironmentLightsAndSky) {
  Main& m = main();
  EXPECT_EQ(m._sunlight->get_name(), "basic_day_light");
  EXPECT_EQ(m._sunlight->get_hpr(), engine::Vec3(-30.0, -80.0, 0.0));
  const engine::OrthoLens& lens = m._sunlight->get_lens();
  EXPECT_EQ(lens.film_size, engine::Vec2(200.0, 200.0));
  EXPECT_DOUBLE_EQ(lens.near_distance, 1.0);
  EXPECT_DOUBLE_EQ(lens.far_distance, 200.0);
  EXPECT_EQ(m._sunlight->data().color, engine::Vec4(1.0));
  EXPECT_EQ(m._ambient_light->get_name(), "basic_ambient_light");
  EXPECT_EQ(m._ambient_light->data().color, engine::Vec4(0.6, 0.6, 0.6, 1.0));
  const auto& lights = m.render.node()->lights;
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0], m._sunlight->node_ptr());
  EXPECT_EQ(lights[1], m._ambient_light->node_ptr());
  EXPECT_TRUE(m._blue_sky->is_enabled);
  EXPECT_EQ(m._blue_sky->get_parent(), m.render);
  EXPECT_EQ(m._blue_sky->get_pos(), engine::Vec3(0.0));
  EXPECT_NEAR(glm::distance(m.camera.get_pos(), engine::Vec3(0.0, -120.0, 0.0)), 0.0, 1e-9);
}

TEST_F(PlayLoop, BallShadowGrowsTowardThreeNearItsSurfaceAndFacesOutInFront) {
  Main& m = main();
  const double floor = m._field->min_z();
  double previous = 0.0;
  for (double height : {30.0, 15.0, 5.0, 1.0, 0.1}) {
    m._ball->set_pos(0.0, 5.0, floor + height);
    m._move_ball_shadow();
    const double scale = m._ball->shadow.get_scale().x;
    EXPECT_GT(scale, previous);
    EXPECT_LT(scale, 3.0);
    previous = scale;
    EXPECT_EQ(m._ball->shadow.get_hpr(), engine::Vec3(0.0, -90.0, 0.0));
    EXPECT_NEAR(m._ball->shadow.get_z(), floor + 0.01, 1e-9);
  }
  EXPECT_NEAR(previous, 3.0, 0.02);
  // Out in front of the open face the card turns to face out of the box.
  m._ball->set_pos(0.0, m._field->min_y() - 3.0, 0.0);
  m._move_ball_shadow();
  EXPECT_EQ(m._ball->shadow.get_hpr(), engine::Vec3(0.0, 90.0, 0.0));
}

TEST_F(PlayLoop, ShadowDirectionAndFrontPlane) {
  const engine::Vec3 v = main()._get_shadow_unit_vector();
  EXPECT_NEAR(v.x, 0.150384, 5e-7);
  EXPECT_NEAR(v.y, 0.086824, 5e-7);
  EXPECT_NEAR(v.z, -0.984808, 5e-7);
  const FrontPlane& plane = *main()._front_plane;
  EXPECT_NEAR(plane.a * -12.03 + plane.b * -6.95 + plane.c * 78.78 + plane.d, 0.0, 0.01);
}

// Every row of both effect tables, from each state, with the reserve before and after.
TEST_F(PlayLoop, PaddleAndBallEffectStateMachines) {
  enum State { NORMAL, UP, DOWN };  // paddle: enlarged / shrunk; ball: slow / fast
  struct Case {
    ItemType item;
    State from;
    State to;
    int balls_before, balls_after;
  };
  const std::vector<Case> paddle_cases{
      {ItemType::BONUS_P, NORMAL, UP, 2, 2},   {ItemType::BONUS_P, UP, UP, 2, 3},
      {ItemType::BONUS_P, DOWN, UP, 2, 2},     {ItemType::PENALTY_P, NORMAL, DOWN, 2, 2},
      {ItemType::PENALTY_P, UP, DOWN, 2, 2},   {ItemType::PENALTY_P, DOWN, DOWN, 2, 1},
      {ItemType::PENALTY_P, DOWN, DOWN, 0, 0},
  };
  Main& m = main();
  m._current_stage = 20;
  for (const Case& c : paddle_cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.item)) + " from " + std::to_string(c.from));
    m._paddle_effect = c.from == UP     ? PaddleEffect::EXPANDING
                       : c.from == DOWN ? PaddleEffect::SHRINKING
                                        : PaddleEffect::NONE;
    m._paddle->change_scale(20, c.from == UP ? 1.3 : c.from == DOWN ? 0.6 : 1.0);
    m._balls_left = c.balls_before;
    if (is_bonus(c.item)) {
      m._apply_bonus(c.item);
    } else {
      m._apply_penalty(c.item);
    }
    EXPECT_EQ(m._paddle_effect, c.to == UP     ? PaddleEffect::EXPANDING
                                : c.to == DOWN ? PaddleEffect::SHRINKING
                                               : PaddleEffect::NONE);
    EXPECT_NEAR(m._paddle->get_scale().x, 0.715 * (c.to == UP ? 1.3 : c.to == DOWN ? 0.6 : 1.0), 1e-12);
    EXPECT_DOUBLE_EQ(m._paddle->get_scale().y, 1.0);
    EXPECT_EQ(m._balls_left, c.balls_after);
  }

  // Ball: velocity factors relative to the stage's plain velocity.
  const std::vector<Case> ball_cases{
      {ItemType::BONUS_S, NORMAL, UP, 1, 1},   {ItemType::BONUS_S, UP, UP, 1, 2},
      {ItemType::BONUS_S, DOWN, UP, 1, 1},     {ItemType::PENALTY_S, NORMAL, DOWN, 1, 1},
      {ItemType::PENALTY_S, UP, DOWN, 1, 1},   {ItemType::PENALTY_S, DOWN, DOWN, 1, 0},
      {ItemType::PENALTY_S, DOWN, DOWN, 0, 0},
  };
  const engine::Vec3 plain(10.0, 20.0, 5.0);
  for (const Case& c : ball_cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.item)) + " from " + std::to_string(c.from));
    const double from_factor = c.from == UP ? 0.7 : c.from == DOWN ? 1.8 : 1.0;
    const double to_factor = c.to == UP ? 0.7 : c.to == DOWN ? 1.8 : 1.0;
    m._speed_effect = c.from == UP     ? SpeedEffect::DECELERATING
                      : c.from == DOWN ? SpeedEffect::ACCELERATING
                                       : SpeedEffect::NONE;
    m._ball->direction_vector = plain * from_factor;
    m._ball->change_speed(20, from_factor);
    m._balls_left = c.balls_before;
    if (is_bonus(c.item)) {
      m._apply_bonus(c.item);
    } else {
      m._apply_penalty(c.item);
    }
    EXPECT_EQ(m._speed_effect, c.to == UP     ? SpeedEffect::DECELERATING
                               : c.to == DOWN ? SpeedEffect::ACCELERATING
                                              : SpeedEffect::NONE);
    const engine::Vec3 v = m._ball->direction_vector;
    EXPECT_NEAR(glm::length(v - plain * to_factor), 0.0, 1e-9);
    EXPECT_NEAR(m._ball->speed, 58.5 * to_factor, 1e-9);
    EXPECT_EQ(m._balls_left, c.balls_after);
  }

  // One ball more or fewer, never below 0 by a penalty; each catch sounds.
  m._balls_left = 2;
  m._apply_bonus(ItemType::BONUS_B);
  EXPECT_EQ(m._balls_left, 3);
  m._balls_left = 0;
  m._apply_penalty(ItemType::PENALTY_B);
  EXPECT_EQ(m._balls_left, 0);
  EXPECT_EQ(play.times_played(SoundScene::SE_GOT_PENALTY), 9);
  EXPECT_EQ(play.times_played(SoundScene::SE_GOT_BONUS), 7);
}

class ItemPass : public PlayLoop {
 protected:
  // The items' throb follows the play clock, which stands at 0 until a frame of play: the items
  // keep their rest size, so bounds are exact.

  // A released item of the given kind at `pos` falling with `velocity`.
  std::shared_ptr<EffectItem> falling(ItemType type, const engine::Vec3& pos, const engine::Vec3& velocity) {
    auto item = std::make_shared<EffectItem>(*play.app, type, static_cast<int>(main()._effect_items.size()),
                                             make_box_model({0.5, 0.5, 0.5}));
    item->set_pos(pos);
    item->shadow_vector = main()._get_shadow_unit_vector();
    item->move_start(pos, {0, 30, 0}, {{-100, -100, -100}, {100, -100, 100}}, {500, 0, 500}, 1.0);
    item->direction_vector = velocity;
    main()._effect_items.push_back(item);
    return item;
  }
};

TEST_F(ItemPass, CatchDiscardAndMoveInOnePassWithoutSkipping) {
  Main& m = main();
  configure(1, false);
  for (auto& i : m._effect_items) i->remove_node();
  m._effect_items.clear();
  m._paddle->set_pos(0.0, m._field->min_y(), 0.0);
  const double y0 = m._field->min_y();
  const double limit = y0 - m._paddle->thickness() - 0.5;
  m._balls_left = 1;

  auto caught = falling(ItemType::BONUS_B, {0.0, y0 + 0.6, 0.0}, {0, -10, 0});
  auto passed = falling(ItemType::BONUS_P, {30.0, limit + 0.05, 30.0}, {0, -10, 0});
  auto still = falling(ItemType::BONUS_S, {5.0, y0 + 20.0, 5.0}, {0, -10, 0});
  auto hidden = std::make_shared<EffectItem>(m, ItemType::BONUS_S, 9, make_box_model({0.5, 0.5, 0.5}));
  hidden->set_pos(0, 20, 0);
  m._effect_items.push_back(hidden);

  m._move_effect_items(0.01);
  EXPECT_EQ(m._effect_items, (std::vector<std::shared_ptr<EffectItem>>{still, hidden}));
  EXPECT_TRUE(caught->is_empty());
  EXPECT_TRUE(passed->is_empty());
  EXPECT_EQ(m._balls_left, 2);  // the caught one applied, the passed one not
  EXPECT_NE(m._paddle_effect, PaddleEffect::EXPANDING);
  EXPECT_NEAR(still->get_y(), y0 + 19.9, 1e-9);  // moved in the same frame
  EXPECT_EQ(hidden->get_pos(), engine::Vec3(0, 20, 0));
  EXPECT_NE(still->get_scale().x, 0.0);
}

TEST_F(ItemPass, TouchingThePaddleBoundsCounts) {
  Main& m = main();
  configure(1, false);
  m._effect_items.clear();
  m._paddle->set_pos(0.0, m._field->min_y(), 0.0);
  const auto paddle = *m._paddle->get_tight_bounds();
  // After a step of 0.1 the item's min x equals the paddle's max x exactly.
  auto edge = falling(ItemType::BONUS_B, {paddle.max.x + 0.5, m._field->min_y() + 0.5, 0.0}, {0, -1, 0});
  auto off = falling(ItemType::BONUS_B, {paddle.max.x + 0.75, m._field->min_y() + 0.5, 0.0}, {0, -1, 0});
  m._balls_left = 0;
  m._move_effect_items(0.1);
  EXPECT_TRUE(edge->is_empty());
  EXPECT_FALSE(off->is_empty());
  EXPECT_EQ(m._balls_left, 1);
}

TEST_F(ItemPass, ItemShadowGoesForGoodOncePastTheFrontFace) {
  Main& m = main();
  configure(1, false);
  m._effect_items.clear();
  m._paddle->set_pos(-100.0, m._field->min_y(), -100.0);  // out of the way
  // Low over the floor the shadow lies just behind the item, so it reaches the front first.
  auto item =
      falling(ItemType::PENALTY_B, {0.0, m._field->min_y() + 3.0, m._field->min_z() + 2.0}, {0, -10, 0});
  ASSERT_TRUE(item->shadow);
  m._move_effect_items(0.01);
  ASSERT_TRUE(item->shadow);
  EXPECT_GT(item->shadow->get_pos().y, m._field->min_y());
  // The shadow runs ahead of the item along +y; it leaves the front once the item is well out.
  int frames = 0;
  while (item->shadow && frames < 1000) {
    m._move_effect_items(0.01);
    ++frames;
  }
  EXPECT_FALSE(item->shadow);
  EXPECT_FALSE(item->is_empty());
  m._move_effect_items(0.01);
  EXPECT_FALSE(item->shadow);
}

TEST_F(ItemPass, ASlowPenaltySometimesSurgesToSeventy) {
  Main& m = main();
  auto creeping = falling(ItemType::PENALTY_S, {0, 20, 0}, {0, -3, 0});
  auto bonus = falling(ItemType::BONUS_S, {0, 20, 0}, {0, -3, 0});
  int frames = 0;
  while (glm::length(creeping->direction_vector) < 10.0 && frames < 100000) {
    m._get_item_next_pos(*creeping, 0.0);
    m._get_item_next_pos(*bonus, 0.0);
    ++frames;
  }
  EXPECT_NEAR(glm::length(creeping->direction_vector), 70.0, 1e-9);
  EXPECT_NEAR(glm::normalize(creeping->direction_vector).y, -1.0, 1e-12);
  EXPECT_GT(frames, 10);  // once in a thousand, not at once
  EXPECT_EQ(bonus->direction_vector, engine::Vec3(0, -3, 0));
  for (int i = 0; i < 3000; ++i) m._get_item_next_pos(*creeping, 0.0);
  EXPECT_NEAR(glm::length(creeping->direction_vector), 70.0, 1e-9);
}

TEST_F(PlayLoop, LaunchLeavesForwardRightAndUpAtTheStagesSpeed) {
  Main& m = main();
  configure(1, false);
  m._launch_ball();
  EXPECT_TRUE(m._ball->is_moving);
  EXPECT_NEAR(m._ball->direction_vector.x, 10.42, 0.005);
  EXPECT_NEAR(m._ball->direction_vector.y, 25.79, 0.005);
  EXPECT_NEAR(m._ball->direction_vector.z, 11.24, 0.005);
  EXPECT_TRUE(m.is_timing());
  EXPECT_TRUE(m._hint_panel->is_stashed());
  EXPECT_TRUE(m._slider_panel->is_stashed());
  // A second click while it flies changes nothing.
  m._ball->direction_vector = engine::Vec3(1, 2, 3);
  m._launch_ball();
  EXPECT_EQ(m._ball->direction_vector, engine::Vec3(1, 2, 3));

  configure(20, false);
  m._launch_ball();
  EXPECT_NEAR(m._ball->direction_vector.x, 20.32, 0.005);
  EXPECT_NEAR(m._ball->direction_vector.y, 50.29, 0.005);
  EXPECT_NEAR(m._ball->direction_vector.z, 21.91, 0.005);
}

TEST_F(PlayLoop, PauseFreezesTheStopwatchOnlyWhileTheBallFlies) {
  Main& m = main();
  configure(1, false);
  m.clock.set_fixed_frame_time(0.25);
  m.clock.tick();
  m._hint_panel->unstash();
  // Held ball: pausing and resuming neither starts the stopwatch nor hides the hint.
  m._pause_or_resume();
  EXPECT_TRUE(m._is_paused);
  EXPECT_FALSE(m._pause_panel->is_stashed());
  m._launch_ball();  // refused while paused
  EXPECT_FALSE(m._ball->is_moving);
  m._pause_or_resume();
  EXPECT_FALSE(m.is_timing());
  EXPECT_FALSE(m._hint_panel->is_stashed());
  EXPECT_TRUE(m._pause_panel->is_stashed());

  // The stopwatch runs on the play clock: two frames of a quarter second.
  m._launch_ball();
  m._manage_game_flow();
  m._manage_game_flow();
  m._pause_or_resume();
  EXPECT_FALSE(m._hint_panel->is_stashed());
  EXPECT_DOUBLE_EQ(m.stage_time(), 0.5);
  // Paused: the loop does nothing at all, and the clock stands.
  const engine::Vec3 ball = m._ball->get_pos();
  m._manage_game_flow();
  m._manage_game_flow();
  EXPECT_EQ(m._ball->get_pos(), ball);
  EXPECT_DOUBLE_EQ(m.stage_time(), 0.5);
  m._pause_or_resume();
  EXPECT_TRUE(m._hint_panel->is_stashed());
  m._manage_game_flow();
  EXPECT_DOUBLE_EQ(m.stage_time(), 0.75);
}

TEST_F(PlayLoop, LosingTheLastBallInTheFrameThatClearsTheStageIsGameOver) {
  Main& m = main();
  configure(1, false);
  m._current_scene = m._next_scene = GameScene::GAME_PLAY;
  // Every block is gone (broken), and the ball is about to leave far in front of the paddle.
  for (auto& b : m._blocks) b->remove_node();
  m._balls_left = 0;
  m._ball->is_moving = true;
  m._ball->set_pos(0.0, m._field->min_y() - m._ball->radius() - 9.9, 0.0);
  m._ball->direction_vector = engine::Vec3(0.0, -30.0, 0.0);
  m.clock.set_fixed_frame_time(0.1);
  m.clock.tick();
  m._manage_game_flow();
  EXPECT_EQ(m._balls_left, -1);
  EXPECT_EQ(m._next_scene, GameScene::GAME_OVER);

  // With a ball in reserve the same frame clears the stage instead, with the marker hidden.
  configure(1, false);
  for (auto& b : m._blocks) b->remove_node();
  m._next_scene = GameScene::GAME_PLAY;
  m._balls_left = 1;
  m._launch_ball();
  m._ball->reach_marker.unstash();
  m._manage_game_flow();
  EXPECT_EQ(m._next_scene, GameScene::STAGE_CLEARED);
  EXPECT_FALSE(m.is_timing());
  EXPECT_TRUE(m._ball->reach_marker.is_stashed());
}

TEST_F(PlayLoop, BallLossClearsEffectsAndRestoresTheStagesPaddleAndSpeed) {
  Main& m = main();
  m._paddle_effect = PaddleEffect::EXPANDING;
  m._speed_effect = SpeedEffect::ACCELERATING;
  configure(3, false);
  EXPECT_NEAR(m._paddle->get_scale().x, 0.97 * 1.3, 1e-12);
  EXPECT_NEAR(m._ball->speed, 33.0 * 1.8, 1e-12);
  m._balls_left = 2;
  m._launch_ball();
  m._ball->reach_marker.unstash();
  m._on_ball_loss();
  EXPECT_EQ(m._balls_left, 1);
  EXPECT_EQ(m._paddle_effect, PaddleEffect::NONE);
  EXPECT_EQ(m._speed_effect, SpeedEffect::NONE);
  EXPECT_NEAR(m._paddle->get_scale().x, 0.97, 1e-12);
  EXPECT_NEAR(m._ball->speed, 33.0, 1e-12);
  EXPECT_FALSE(m._ball->is_moving);
  EXPECT_FALSE(m.is_timing());
  EXPECT_TRUE(m._ball->reach_marker.is_stashed());
  EXPECT_EQ(play.times_played(SoundScene::SE_LOST_BALL), 1);
}

TEST_F(PlayLoop, CameraKeysStoreAndRecallViewsUntilPlayIsLeft) {
  Main& m = main();
  auto& msg = engine::messenger();
  m._stat->camera_angles.clear();
  m._assign_events_in_game();
  msg.send("arrow_left");
  msg.send("arrow_up-repeat");
  msg.send(",");
  msg.send("control-3");
  EXPECT_EQ(m._stat->camera_angles.at(3), (std::array<double, 3>{269.0, 1.0, 121.0}));
  EXPECT_EQ(play.times_played(SoundScene::SE_STORED), 1);
  msg.send("0");
  EXPECT_EQ(m._camera->get_angle(), (std::array<double, 3>{270.0, 0.0, 120.0}));
  msg.send("4");  // an empty slot leaves the view alone
  EXPECT_EQ(m._camera->get_angle(), (std::array<double, 3>{270.0, 0.0, 120.0}));
  msg.send("3");
  EXPECT_EQ(m._camera->get_angle(), (std::array<double, 3>{269.0, 1.0, 121.0}));
  msg.send(".-repeat");
  EXPECT_DOUBLE_EQ(m._camera->orbit_radius, 120.0);

  m._unassign_events_in_game();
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

TEST(PlayLoopVirtual, NoLaunchOverTheVisibleSettingsPanel) {
  PlayApp play(engine::WindowMode::Virtual);
  Main& m = *play.app;
  m._current_stage = 1;
  m._configure_game();
  m._slider_panel->unstash();
  m.set_virtual_pointer(engine::Vec2(0.98, -0.9));
  m._launch_ball();
  EXPECT_FALSE(m._ball->is_moving);
  m._slider_panel->stash();
  m._launch_ball();
  EXPECT_TRUE(m._ball->is_moving);
  EXPECT_TRUE(m.win()->get_properties().cursor_hidden.value_or(false));
}

}  // namespace
