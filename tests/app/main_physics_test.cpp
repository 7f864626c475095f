// The application's ball motion, paddle control and sounds, on the whole game object without a
// real window.
#include <gtest/gtest.h>

#include "app/main.h"
#include "engine/loader.h"
#include "play/constants.h"
#include "scene/data_files.h"
#include "scene/sound_map.h"
#include "screens/credit_panel.h"
#include "support/play_test_support.h"
#include "support/play_world_fixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// A sound that counts its starts and stops.
class CountingSound : public engine::AudioSound {
 public:
  explicit CountingSound(std::string name) : _name(std::move(name)) {}
  void play() override {
    ++plays;
    _status = Status::PLAYING;
  }
  void stop() override {
    ++stops;
    _status = Status::READY;
  }
  void set_volume(double v) override { _volume = v; }
  double get_volume() const override { return _volume; }
  void set_loop(bool loop) override { _loop = loop; }
  bool get_loop() const override { return _loop; }
  Status status() const override { return _status; }
  double length() const override { return 1.0; }
  const std::string& get_name() const override { return _name; }
  int plays = 0;
  int stops = 0;

 private:
  std::string _name;
  double _volume = 1.0;
  bool _loop = false;
  Status _status = Status::READY;
};

// A game with these sounds instead of its files.
MainOptions with_sounds(const SoundMap& sounds) {
  MainOptions options;
  options.sounds = sounds;
  return options;
}

// One counting sound for every member.
struct SoundBoard {
  SoundMap map;
  std::map<SoundScene, std::shared_ptr<CountingSound>> sounds;
  SoundBoard() {
    for (SoundScene scene : all_sound_scenes()) {
      auto sound = std::make_shared<CountingSound>(sound_info(scene).path);
      sounds[scene] = sound;
      map[scene] = sound;
    }
  }
};

bool is_playing(const SoundBoard& board, SoundScene scene) {
  return board.sounds.at(scene)->status() == engine::AudioSound::Status::PLAYING;
}

// A saved game that has cleared stage 1 with these settings, to be continued from the title.
std::string save_with_settings(int bgm_volume, int paddle_color, double paddle_transparency) {
  return R"([{"is_new_game": false, "last_cleared_stage": 1, "total_clear_time": 60.0, )"
         R"("last_cleared_datetime": 1000.0, "bgm_volume": )" +
         std::to_string(bgm_volume) + R"(, "paddle_color": )" + std::to_string(paddle_color) +
         R"(, "paddle_transparency": )" + std::to_string(paddle_transparency) + "}]";
}

// Continues the saved game by clicks, up to its stage in play with the ball held.
void continue_into_play(Main& game) {
  AutoPlayerOptions options;
  options.continue_save = true;
  AutoPlayer player(game, options);
  enter_play(player);
  ASSERT_EQ(game.scene(), GameScene::GAME_PLAY);
}

}  // namespace

TEST(WorldBallMotion, HeldBallRidesJustInFrontOfThePaddlesCentre) {
  PlayWorld world = stage_world(1);
  world.place_paddle(Vec3(5.0, world.field().min_y(), -3.0));
  world.step({.dt = 1.0 / 60.0});
  const double r = world.ball().radius();
  EXPECT_EQ(world.ball().pos, Vec3(5.0, world.field().min_y() + r + 0.1, -3.0));
}

TEST(WorldBallMotion, FlyingBallMovesAndBouncesWithinAFrame) {
  PlayWorld world = stage_world(1);
  break_all_blocks(world);
  ASSERT_DOUBLE_EQ(world.ball().speed, 30.0);
  const double right = world.field().max_x() - world.ball().radius();
  world.place_ball(Vec3(right - 0.25, 0.0, 0.0), Vec3(30.0, 0.0, 0.0));
  const PlayEvents events = world.step({.dt = 1.0 / 60.0});
  EXPECT_LT(world.ball().direction_vector.x, 0.0);
  EXPECT_NEAR(glm::length(world.ball().pos - Vec3(right, 0.0, 0.0)), 0.3, 1e-9);
  // No block left standing: the frame also clears the stage.
  EXPECT_EQ(events, (PlayEvents{{PlayEventType::WALL_HIT}, {PlayEventType::STAGE_CLEARED}}));
}

TEST(WorldBallMotion, LostBallIsHandedToTheLossHandling) {
  PlayWorld world = stage_world(1);
  world.set_balls_left(2);
  ASSERT_DOUBLE_EQ(world.ball().speed, 30.0);
  // In front of the front face and flying on out: nothing is tested, it is lost once 10 units
  // (plus its radius) in front.
  const double limit = world.field().min_y() - world.ball().radius() - 10.0;
  world.place_ball(Vec3(0.0, limit + 0.2, 0.0), Vec3(0.0, -30.0, 0.0));
  const PlayEvents events = world.step({.dt = 1.0 / 60.0});
  EXPECT_FALSE(world.ball().is_moving);
  EXPECT_EQ(world.balls_left(), 1);
  EXPECT_FALSE(world.tested_from());
  EXPECT_EQ(events, (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 1}}));
}

// The warning colour is decided in the step before the loss test: a ball lost in the frame it was
// orange (here level with the open face, so no wall is asked, and out past the margin beside the
// right wall) stays orange on the paddle until it flies again; a new stage starts white.
TEST(WorldBallMotion, ABallLostWhileOrangeStaysOrangeUntilItFliesAgain) {
  PlayWorld world = stage_world(1);
  const FieldBox& field = world.field();
  const double r = world.ball().radius();
  world.place_ball(Vec3(field.max_x() + r + 4.0 - 0.1, field.min_y(), 0.0), Vec3(30.0, 0.0, 0.0));
  EXPECT_EQ(world.step({.dt = 1.0 / 60.0}),
            (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 1}}));
  ASSERT_FALSE(world.ball().is_moving);
  EXPECT_TRUE(world.ball().is_warning);
  for (int i = 0; i < 3; ++i) world.step({.dt = 1.0 / 60.0});
  EXPECT_TRUE(world.ball().is_warning);

  PlayWorld next_stage = world;
  next_stage.set_up_stage({.stage = 2, .seed = 1});
  EXPECT_FALSE(next_stage.ball().is_warning);

  // In flight again the colour is decided afresh, frame by frame: white far from the paddle.
  ASSERT_TRUE(launch(world));
  world.place_ball(Vec3(0.0, 0.0, 0.0), Vec3(0.0, 30.0, 0.0));
  world.step({.dt = 1.0 / 60.0});
  EXPECT_FALSE(world.ball().is_warning);
}

// The game's pointer in play, as a frame's input: the travel since the last frame of play, times
// the frame time and the sensitivity.
TEST(WorldPaddle, PointerTravelMovesThePaddleByFrameTimeAndSensitivity) {
  PlayWorld world = stage_world(1);
  ASSERT_EQ(world.settings().horizontal_mouse_sensitivity, 4500);
  ASSERT_EQ(world.settings().vertical_mouse_sensitivity, 2600);
  world.place_paddle(Vec3(0.0, world.field().min_y(), 0.0));
  ASSERT_EQ(world.last_pointer(), Vec2(0.0, 0.0));
  const double dt = 1.0 / 60.0;
  world.step({.dt = dt, .has_pointer = true, .pointer = Vec2(0.1, -0.05)});
  const Vec3 pos = world.paddle().pos;
  EXPECT_NEAR(pos.x, 0.1 / 60.0 * 4500.0, 1e-9);
  EXPECT_NEAR(pos.z, -0.05 / 60.0 * 2600.0, 1e-9);
  EXPECT_EQ(world.last_pointer(), Vec2(0.1, -0.05));

  // Paused frames leave the remembered position: the whole travel then counts as one frame's
  // movement.
  pause_or_resume(world);
  world.step({.dt = dt, .has_pointer = true, .pointer = Vec2(0.12, -0.05)});
  EXPECT_EQ(world.paddle().pos, pos);
  pause_or_resume(world);
  world.step({.dt = dt, .has_pointer = true, .pointer = Vec2(0.15, -0.05)});
  EXPECT_NEAR(world.paddle().pos.x, pos.x + 0.05 / 60.0 * 4500.0, 1e-9);

  // A pointer outside the window moves nothing and is not remembered.
  world.step({.dt = dt, .has_pointer = false, .pointer = Vec2(-0.5, 0.5)});
  EXPECT_NEAR(world.paddle().pos.x, pos.x + 0.05 / 60.0 * 4500.0, 1e-9);
  EXPECT_EQ(world.last_pointer(), Vec2(0.15, -0.05));
}

TEST(WorldPaddle, PushedAgainstAWallItStopsByTheBallsState) {
  for (const bool moving : {false, true}) {
    // A stage just set up holds its ball on the paddle, with the pointer last read in the middle.
    PlayWorld world = stage_world(1);
    const double min_x = world.field().min_x();
    if (moving) world.place_ball(Vec3(0.0, 0.0, 0.0), Vec3(0.0, 30.0, 0.0));
    ASSERT_EQ(world.ball().is_moving, moving);
    world.place_paddle(Vec3(0.0, world.field().min_y(), 0.0));
    ASSERT_EQ(world.last_pointer(), Vec2(0.0, 0.0));
    world.step({.dt = 1.0 / 15.0, .has_pointer = true, .pointer = Vec2(-0.995, 0.0), .recentred_x = true});
    const double stop = moving ? min_x - world.paddle().half_width() : min_x + world.ball().radius();
    EXPECT_EQ(world.paddle().pos.x, stop) << moving;
    EXPECT_EQ(world.last_pointer(), Vec2(0.0, 0.0));
  }
}

TEST(WorldPaddle, WithoutAPointerThePaddleStays) {
  PlayWorld world = stage_world(1);
  world.place_paddle(Vec3(1.0, world.field().min_y(), 2.0));
  world.step({.dt = 1.0 / 60.0});
  EXPECT_EQ(world.paddle().pos, Vec3(1.0, world.field().min_y(), 2.0));
}

// In the game: the pointer pushed to the window's edge moves the paddle to the wall and is put
// back to the middle, where the next frame's travel starts.
TEST(MainPaddle, ThePointerAtTheEdgeIsPutBackToTheMiddle) {
  WorkingFolder cwd;
  Main game(engine::WindowMode::VIRTUAL);
  AutoPlayer player(game, {});
  enter_play(player);
  player.move_pointer(Vec2(-0.995, 0.0));
  player.step();
  const PlayWorld& world = game.world();
  ASSERT_FALSE(world.ball().is_moving);
  EXPECT_EQ(world.paddle().pos.x, world.field().min_x() + world.ball().radius());
  EXPECT_EQ(world.last_pointer().x, 0.0);
  ASSERT_TRUE(game.pointer().has_value());
  EXPECT_NEAR(game.pointer()->x, 0.0, 1e-9);
}

TEST(MainPaddle, ColourAndTransparencyComeFromTheRecord) {
  WorkingFolder cwd;
  put_file("status.json", save_with_settings(20, 10, 0.8));
  Main game(engine::WindowMode::VIRTUAL);
  continue_into_play(game);
  const engine::NodePath paddle = game.scene_3d().find("paddle");
  ASSERT_EQ(paddle.get_num_children(), 1u);
  const engine::NodePath model = paddle.get_children()[0];
  ASSERT_NE(model.get_material(), nullptr);
  EXPECT_EQ(model.get_material()->diffuse, engine::Vec4(0.0, 0.2, 1.0, 1.0));
  EXPECT_NEAR(model.get_alpha_scale(), 0.8, 1e-12);
}

// A click over the settings panel is the panel's while it shows: the held ball stays. Once the
// panel is hidden (after a lost ball it stays hidden) the same place launches.
TEST(MainPaddle, ClickOverTheVisibleSettingsPanelIsThePanels) {
  WorkingFolder cwd;
  Main game(engine::WindowMode::VIRTUAL);
  AutoPlayerOptions options;
  options.lose_all_from_stage = 1;
  AutoPlayer player(game, options);
  enter_play(player);
  const engine::NodePath settings = panel(game, "slider_panel");
  ASSERT_FALSE(settings.is_empty());
  ASSERT_FALSE(settings.is_stashed());
  auto click_at = [&](const Vec2& pointer) {
    game.move_pointer(pointer);
    player.press("mouse1");
    player.release("mouse1");
    player.step();
  };
  click_at(Vec2(0.98, -0.95));
  EXPECT_FALSE(game.world().ball().is_moving);
  click_at(Vec2(0.0, 0.0));
  ASSERT_TRUE(game.world().ball().is_moving);

  const int balls = game.world().balls_left();
  player.play([&](Main& m) { return m.world().balls_left() < balls; });
  ASSERT_FALSE(game.world().ball().is_moving);
  ASSERT_TRUE(settings.is_stashed());
  click_at(Vec2(0.98, -0.95));
  EXPECT_TRUE(game.world().ball().is_moving);
}

// The game's own loading, through the audio managers of an application without a window, as the
// game's is.
TEST(MainSound, EveryMemberWhoseFileIsThereIsLoaded) {
  engine::AppBase app(engine::WindowMode::NONE);
  const SoundMap sounds = load_sounds(app.context(), app.music_manager(), app.sfx_manager());
  size_t present = 0;
  for (const SoundScene scene : all_sound_scenes()) {
    const bool found = !app.context().resolve_data_path(sound_info(scene).path).empty();
    present += found ? 1 : 0;
    EXPECT_EQ(sounds.count(scene), found ? 1u : 0u) << sound_info(scene).path;
  }
  if (present == 0) GTEST_SKIP() << "no sound files beside the program";
}

// The volume setting of a continued game, as its save carries it, applied to every sound.
TEST(MainSound, EverySoundFollowsTheVolumeRule) {
  struct Case {
    int setting;
    SoundScene scene;
    double volume;
  };
  const Case cases[] = {{15, SoundScene::SE_GOT_PENALTY, 0.525}, {15, SoundScene::BGM_HARD_2ND, 0.2625},
                        {15, SoundScene::BGM_TITLE, 0.15},       {100, SoundScene::SE_HIT_WALL, 1.0},
                        {100, SoundScene::BGM_RANKING, 1.0},     {0, SoundScene::SE_LOST_BALL, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    WorkingFolder cwd;
    put_file("status.json", save_with_settings(c.setting, 0, 0.5));
    SoundBoard board;
    Main game(engine::WindowMode::VIRTUAL, {}, with_sounds(board.map));
    continue_into_play(game);
    EXPECT_NEAR(board.sounds.at(c.scene)->get_volume(), c.volume, 1e-12);
  }
}

// The title's music loops; an effect sounds over the stage's music; a jingle stops everything
// that plays, does not loop and shows its credit; nothing that was not playing is stopped.
TEST(MainSound, MusicAndJinglesPlayAloneWithTheirCredit) {
  WorkingFolder cwd;
  SoundBoard board;
  Main game(engine::WindowMode::VIRTUAL, {}, with_sounds(board.map));
  AutoPlayerOptions options;
  options.lose_all_from_stage = 1;
  AutoPlayer player(game, options);
  player.play([](Main& m) { return m.scene() == GameScene::TITLE; });
  EXPECT_TRUE(is_playing(board, SoundScene::BGM_TITLE));
  EXPECT_TRUE(board.sounds.at(SoundScene::BGM_TITLE)->get_loop());

  enter_play(player);
  EXPECT_FALSE(is_playing(board, SoundScene::BGM_TITLE));
  player.play([&](Main&) { return board.sounds.at(SoundScene::SE_HIT_WALL)->plays > 0; });
  EXPECT_TRUE(is_playing(board, SoundScene::SE_HIT_WALL));
  EXPECT_TRUE(is_playing(board, SoundScene::BGM_NORMAL_1ST));  // effects sound over the music

  player.play([](Main& m) { return m.scene() == GameScene::GAME_OVER; });
  ASSERT_EQ(game.scene(), GameScene::GAME_OVER);
  for (const SoundScene scene : all_sound_scenes()) {
    EXPECT_EQ(is_playing(board, scene), scene == SoundScene::SE_GAME_OVER) << static_cast<int>(scene);
  }
  EXPECT_FALSE(board.sounds.at(SoundScene::SE_GAME_OVER)->get_loop());
  EXPECT_EQ(game.credit_panel().title_text(), "BGM: 『ジングル02』");
  // Only what was playing is stopped.
  EXPECT_EQ(board.sounds.at(SoundScene::BGM_RANKING)->stops, 0);
}
