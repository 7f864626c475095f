// The application's ball motion, paddle control and sounds, on the whole game object without a
// real window.
#include <gtest/gtest.h>

#include "ball.h"
#include "constants.h"
#include "engine/loader.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "physics_fixture.h"
#include "screens/credit_panel.h"
#include "screens/slider_panel.h"
#include "status.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// A scene with no loaded sound counts as not playing.
bool is_playing(Main& game, SoundScene scene) {
  const auto it = game._sounds.find(scene);
  return it != game._sounds.end() && it->second->status() == engine::AudioSound::Status::Playing;
}

}  // namespace

TEST(MainBallMotion, HeldBallRidesJustInFrontOfThePaddlesCentre) {
  Main game(engine::WindowMode::None);
  game._ball->is_moving = false;
  game._paddle->set_pos(5.0, game._field->min_y(), -3.0);
  game._move_ball(1.0 / 60.0);
  const double r = game._ball->radius();
  // The held ball keeps the paddle's x and z and sits one radius plus 0.1 in front of it along y.
  EXPECT_EQ(game._ball->get_pos(), Vec3(5.0, game._field->min_y() + r + 0.1, -3.0));
}

TEST(MainBallMotion, FlyingBallMovesAndBouncesWithinAFrame) {
  Main game(engine::WindowMode::None);
  game._blocks.clear();
  game._ball->is_moving = true;
  game._ball->speed = 30.0;
  const double right = game._field->max_x() - game._ball->radius();
  // The ball starts 0.25 short of the right bounce limit, moving right, so this one frame reaches
  // the wall and turns it back.
  game._ball->set_pos(right - 0.25, 0.0, 0.0);
  game._ball->direction_vector = Vec3(30.0, 0.0, 0.0);
  game._move_ball(1.0 / 60.0);
  EXPECT_LT(game._ball->direction_vector.x, 0.0);
  EXPECT_NEAR(glm::length(game._ball->get_pos() - Vec3(right, 0.0, 0.0)), 0.3, 1e-9);
}

TEST(MainBallMotion, LostBallIsHandedToTheLossHandling) {
  Main game(engine::WindowMode::None);
  physics_test::SoundBoard board;
  game._sounds = board.map;
  game._blocks.clear();
  game._balls_left = 2;
  game._ball->is_moving = true;
  game._ball->speed = 30.0;
  // In front of the front face and flying on out: nothing is tested, it is lost once 10 units
  // (plus its radius) in front.
  const double limit = game._field->min_y() - game._ball->radius() - 10.0;
  // The ball starts 0.2 short of the loss limit, heading further out, so one frame carries it
  // past.
  game._ball->set_pos(0.0, limit + 0.2, 0.0);
  game._ball->direction_vector = Vec3(0.0, -30.0, 0.0);
  game._move_ball(1.0 / 60.0);
  EXPECT_FALSE(game._ball->is_moving);
  EXPECT_EQ(game._balls_left, 1);
  EXPECT_EQ(board.plays(SoundScene::SE_LOST_BALL), 1);
}

TEST(MainPaddle, PointerTravelMovesThePaddleByFrameTimeAndSensitivity) {
  ReplayFrame frame;
  Main game(engine::WindowMode::Virtual);
  game._ball->is_moving = false;
  game._paddle->set_pos(0.0, game._field->min_y(), 0.0);
  game._prev_mouse_pos = Vec2(0.0, 0.0);
  // The pointer moves 0.1 right and 0.05 down. The expected x is 0.1 / 60 × 4500 = 7.5 and the
  // expected z is -0.05 / 60 × 2600 ≈ -2.17.
  game.set_virtual_pointer(Vec2(0.1, -0.05), true);
  game._move_paddle(1.0 / 60.0, frame);
  const Vec3 pos = game._paddle->get_pos();
  EXPECT_NEAR(pos.x, 0.1 / 60.0 * 4500.0, 1e-9);
  EXPECT_NEAR(pos.z, -0.05 / 60.0 * 2600.0, 1e-9);
  EXPECT_EQ(game._prev_mouse_pos, Vec2(0.1, -0.05));

  // Frames without a step (a pause) leave the remembered position: the whole travel then counts
  // as one frame's movement.
  game.set_virtual_pointer(Vec2(0.15, -0.05), true);
  // Only the 0.05 beyond the remembered 0.1 counts, which adds 0.05 / 60 × 4500 = 3.75.
  game._move_paddle(1.0 / 60.0, frame);
  EXPECT_NEAR(game._paddle->get_x(), pos.x + 0.05 / 60.0 * 4500.0, 1e-9);

  // A pointer outside the window moves nothing and is not remembered.
  game.set_virtual_pointer(Vec2(-0.5, 0.5), false);
  game._move_paddle(1.0 / 60.0, frame);
  EXPECT_NEAR(game._paddle->get_x(), pos.x + 0.05 / 60.0 * 4500.0, 1e-9);
  EXPECT_EQ(game._prev_mouse_pos, Vec2(0.15, -0.05));
}

TEST(MainPaddle, PushedAgainstAWallItStopsByTheBallsStateAndThePointerIsRecentred) {
  ReplayFrame frame;
  Main game(engine::WindowMode::Virtual);
  const double min_x = game._field->min_x();
  for (const bool moving : {false, true}) {
    game._ball->is_moving = moving;
    game._paddle->set_pos(0.0, game._field->min_y(), 0.0);
    game._prev_mouse_pos = Vec2(0.0, 0.0);
    // A travel of -0.995 over 1/15 s pushes the paddle far past the left wall, so the clamp
    // decides where it stops.
    game.set_virtual_pointer(Vec2(-0.995, 0.0), true);
    game._move_paddle(1.0 / 15.0, frame);
    // With the ball held, the paddle stops a ball radius inside min_x. With the ball flying, it
    // may overhang the wall up to min_x minus its half width.
    const double stop = moving ? min_x - game._paddle->half_width() : min_x + game._ball->radius();
    EXPECT_EQ(game._paddle->get_x(), stop) << moving;
    EXPECT_EQ(game._prev_mouse_pos, Vec2(0.0, 0.0));
    // After the clamp the pointer is put back at the centre and the remembered position is reset
    // to match.
    EXPECT_NEAR(game.mouse_watcher()->get_mouse_x(), 0.0, 1e-9);
  }
}

TEST(MainPaddle, WithoutAPointerThePaddleStays) {
  ReplayFrame frame;
  // Without a window there is no pointer, so the paddle keeps its position.
  Main game(engine::WindowMode::None);
  game._paddle->set_pos(1.0, game._field->min_y(), 2.0);
  game._move_paddle(1.0 / 60.0, frame);
  EXPECT_EQ(game._paddle->get_pos(), Vec3(1.0, game._field->min_y(), 2.0));
}

TEST(MainPaddle, ColourAndTransparencyComeFromTheRecord) {
  Main game(engine::WindowMode::None);
  game._stat->paddle_color = 10;
  game._stat->paddle_transparency = 0.8;
  // The paddle's colour comes from the record's colour index, and the transparency 0.8 becomes the
  // model's alpha scale.
  game._set_paddle_color();
  EXPECT_EQ(game._paddle->material().diffuse, engine::Vec4(0.0, 0.2, 1.0, 1.0));
  EXPECT_NEAR(game._paddle->model().get_alpha_scale(), 0.8, 1e-12);
}

TEST(MainPaddle, ClickOverTheVisibleSettingsPanelIsThePanels) {
  Main game(engine::WindowMode::Virtual);
  game._slider_panel->unstash();
  // The point (0.98, -0.95) lies over the panel in the lower right. The same point stops counting
  // once the panel is stashed.
  game.set_virtual_pointer(Vec2(0.98, -0.95), true);
  EXPECT_TRUE(game._is_mouse_within_slider_panel());
  game.set_virtual_pointer(Vec2(0.0, 0.0), true);
  EXPECT_FALSE(game._is_mouse_within_slider_panel());
  game.set_virtual_pointer(Vec2(0.98, -0.95), true);
  game._slider_panel->stash();
  EXPECT_FALSE(game._is_mouse_within_slider_panel());
}

TEST(MainSound, EveryMemberWhoseFileIsThereIsLoaded) {
  Main game(engine::WindowMode::None);
  size_t present = 0;
  for (const SoundScene scene : all_sound_scenes()) {
    // A scene's sound should be loaded exactly when its data file resolves. The checks run before
    // any skip.
    const bool found = !engine::resolve_data_path(data_path(sound_info(scene).file)).empty();
    present += found ? 1 : 0;
    EXPECT_EQ(game._sounds.count(scene), found ? 1u : 0u) << data_path(sound_info(scene).file);
  }
  if (present == 0) GTEST_SKIP() << "no sound files beside the program";
}

TEST(MainSound, EverySoundFollowsTheVolumeRule) {
  Main game(engine::WindowMode::None);
  physics_test::SoundBoard board;
  game._sounds = board.map;
  struct Case {
    int setting;
    SoundScene scene;
    double volume;
  };
  // At setting 15, the effect, the second hard BGM and the title BGM get 0.15 × 3.5, 0.15 × 1.75
  // and 0.15 × 1. At setting 100 every volume comes out at 1.0, not above it.
  const Case cases[] = {{15, SoundScene::SE_GOT_PENALTY, 0.525}, {15, SoundScene::BGM_HARD_2ND, 0.2625},
                        {15, SoundScene::BGM_TITLE, 0.15},       {100, SoundScene::SE_HIT_WALL, 1.0},
                        {100, SoundScene::BGM_RANKING, 1.0},     {0, SoundScene::SE_LOST_BALL, 0.0}};
  for (const Case& c : cases) {
    game._stat->bgm_volume = c.setting;
    game._set_volume_for_all_sounds();
    EXPECT_NEAR(game._sounds.at(c.scene)->get_volume(), c.volume, 1e-12) << c.setting;
  }
}

TEST(MainSound, MusicAndJinglesPlayAloneWithTheirCredit) {
  Main game(engine::WindowMode::None);
  physics_test::SoundBoard board;
  game._sounds = board.map;
  // Music started this way loops, and an effect played afterwards sounds over it.
  game._play_bgm(SoundScene::BGM_TITLE);
  EXPECT_TRUE(is_playing(game, SoundScene::BGM_TITLE));
  EXPECT_TRUE(game._sounds.at(SoundScene::BGM_TITLE)->get_loop());
  game._play_sound(SoundScene::SE_HIT_WALL);
  EXPECT_TRUE(is_playing(game, SoundScene::SE_HIT_WALL));
  EXPECT_TRUE(is_playing(game, SoundScene::BGM_TITLE));  // effects sound over the music

  // A jingle started through _play_bgm stops everything else, plays once without looping and sets
  // the credit title.
  game._play_bgm(SoundScene::SE_GAME_OVER);
  EXPECT_FALSE(is_playing(game, SoundScene::BGM_TITLE));
  EXPECT_FALSE(is_playing(game, SoundScene::SE_HIT_WALL));
  EXPECT_TRUE(is_playing(game, SoundScene::SE_GAME_OVER));
  EXPECT_FALSE(game._sounds.at(SoundScene::SE_GAME_OVER)->get_loop());
  EXPECT_EQ(game._credit_panel->_title_label.get_text(), "BGM: 『ジングル02』");

  game._stop_all_sounds();
  for (const SoundScene scene : all_sound_scenes()) EXPECT_FALSE(is_playing(game, scene));
  // Only what was playing is stopped.
  EXPECT_EQ(board.sounds.at(SoundScene::BGM_RANKING)->stops, 0);
}
