// The frame that ends a stage asks for the next scene, which is entered on the frame after; input
// arriving in between belongs to no stage any more. A space or a right click there must neither
// undo a cleared stage (and its save) nor a lost game, nor leave the next stage paused.
#include <gtest/gtest.h>

#include <filesystem>

#include "auto_player.h"
#include "ball.h"
#include "block.h"
#include "field.h"
#include "play_test_support.h"
#include "status.h"

namespace {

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

}  // namespace
