// The frame that ends a stage asks for the next scene, which is entered on the frame after; input
// arriving in between belongs to no stage any more. A space or a right click there must neither
// undo a cleared stage (and its save) nor a lost game, nor leave the next stage paused. The keys
// of play come with the stage and are all gone however play ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "auto_player.h"
#include "ball.h"
#include "block.h"
#include "engine/keys.h"
#include "field.h"
#include "play_test_support.h"
#include "status.h"

namespace {

// The keys and buttons of play, as the controls in the README list them.
std::vector<engine::KeyEvent> play_keys() {
  using engine::Key;
  std::vector<engine::KeyEvent> keys = {engine::pressed(Key::MOUSE1), engine::pressed(Key::MOUSE3),
                                        engine::pressed(Key::SPACE), engine::pressed(Key::DIGIT_0)};
  for (Key k : {Key::ARROW_UP, Key::ARROW_DOWN, Key::ARROW_LEFT, Key::ARROW_RIGHT, Key::PERIOD, Key::COMMA}) {
    keys.push_back(engine::pressed(k));
    keys.push_back(engine::repeated(k));
  }
  for (int n = 1; n <= 9; ++n) {
    keys.push_back(engine::pressed(engine::digit_key(n)));
    keys.push_back(engine::with_control(engine::pressed(engine::digit_key(n))));
  }
  return keys;
}

std::vector<std::string> sorted_names(const std::vector<engine::KeyEvent>& keys) {
  std::vector<std::string> names;
  for (const auto& key : keys) names.push_back(key.name());
  std::sort(names.begin(), names.end());
  return names;
}

class PlayEndInput : public ::testing::Test {
 protected:
  PlayEndInput() : play(engine::WindowMode::Virtual), player(*play.app, options()) {}

  static AutoPlayerOptions options() {
    AutoPlayerOptions o;
    o.max_frames = 20'000;
    return o;
  }
  Main& app() { return *play.app; }

  // Into play through the screens, the ball launched by a click.
  void start_stage() {
    player.play([](Main& m) { return m._current_scene == GameScene::GAME_PLAY; });
    ASSERT_EQ(app()._current_scene, GameScene::GAME_PLAY);
    player.point_at(0.0, 0.0);
    player.press("mouse1");
    player.release("mouse1");
    player.step();
    ASSERT_TRUE(app()._ball->is_moving);
  }

  PlayApp play;
  AutoPlayer player;
};

TEST_F(PlayEndInput, ASpaceOrARightClickRightAfterTheLastBlockChangesNothing) {
  for (const char* input : {"space", "mouse3"}) {
    SCOPED_TRACE(input);
    start_stage();
    const int stage = app()._current_stage;
    for (auto& block : app()._blocks) block->remove_node();
    player.step();  // the last block is gone: the stage clear is asked for
    ASSERT_EQ(app()._next_scene, GameScene::STAGE_CLEARED);

    if (std::string(input) == "space") {
      player.key("space");
    } else {
      player.press("mouse3");
      player.release("mouse3");
    }
    player.step();
    EXPECT_EQ(app()._current_scene, GameScene::STAGE_CLEARED);
    EXPECT_FALSE(app()._is_paused);
    ASSERT_TRUE(std::filesystem::exists("status.json"));
    EXPECT_EQ(app()._stat->last_cleared_stage, stage);

    // On to the next stage, which starts unpaused and takes a launch.
    player.play([](Main& m) { return m._current_scene == GameScene::STAGE_NUMBER_DISPLAY; });
    ASSERT_EQ(app()._current_stage, stage + 1);
    player.play([](Main& m) { return m._current_scene == GameScene::GAME_PLAY; });
    EXPECT_FALSE(app()._is_paused);
  }
}

TEST_F(PlayEndInput, ASpaceRightAfterTheLastBallIsLostStillEndsTheGame) {
  start_stage();
  Main& m = app();
  m._balls_left = 0;
  // The ball is about to leave, far in front of the paddle.
  m._ball->set_pos(0.0, m._field->min_y() - m._ball->radius() - 9.9, 0.0);
  m._ball->direction_vector = engine::Vec3(0.0, -30.0, 0.0);
  player.step();
  ASSERT_EQ(m._next_scene, GameScene::GAME_OVER);
  player.key("space");
  player.step();
  EXPECT_EQ(m._current_scene, GameScene::GAME_OVER);
}

TEST_F(PlayEndInput, PlayBindsExactlyTheKeysOfPlay) {
  std::vector<engine::KeyEvent> bound;
  for (const auto& binding : app()._play_bindings()) bound.push_back(binding.first);
  EXPECT_EQ(sorted_names(bound), sorted_names(play_keys()));
}

TEST(PlayKeys, ComeWithTheStageAndAreAllGoneHoweverPlayEnds) {
  const struct {
    const char* ending;
    void (*end)(Main&, AutoPlayer&);
  } cases[] = {
      {"the last block is broken",
       [](Main& m, AutoPlayer& player) {
         for (auto& block : m._blocks) block->remove_node();
         player.step();
         ASSERT_EQ(m._next_scene, GameScene::STAGE_CLEARED);
       }},
      {"the last ball is lost",
       [](Main& m, AutoPlayer& player) {
         m._balls_left = 0;
         m._ball->set_pos(0.0, m._field->min_y() - m._ball->radius() - 9.9, 0.0);
         m._ball->direction_vector = engine::Vec3(0.0, -30.0, 0.0);
         player.step();
         ASSERT_EQ(m._next_scene, GameScene::GAME_OVER);
       }},
      {"space returns to the title",
       [](Main& m, AutoPlayer& player) {
         player.key("space");
         ASSERT_EQ(m._next_scene, GameScene::TITLE);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    PlayApp play(engine::WindowMode::Virtual);
    Main& m = *play.app;
    AutoPlayerOptions options;
    options.max_frames = 20'000;
    AutoPlayer player(m, options);
    for (const auto& key : play_keys()) EXPECT_FALSE(m.is_accepting(key)) << "before play: " << key.name();

    player.play([](Main& app) { return app._current_scene == GameScene::GAME_PLAY; });
    ASSERT_EQ(m._current_scene, GameScene::GAME_PLAY);
    for (const auto& key : play_keys()) EXPECT_TRUE(m.is_accepting(key)) << "in play: " << key.name();
    player.point_at(0.0, 0.0);
    player.press("mouse1");
    player.release("mouse1");
    player.step();
    ASSERT_TRUE(m._ball->is_moving);

    c.end(m, player);
    for (const auto& key : play_keys()) EXPECT_FALSE(m.is_accepting(key)) << "after play: " << key.name();
    EXPECT_TRUE(m.is_accepting(engine::pressed(engine::Key::ESCAPE)));
  }
}

}  // namespace
