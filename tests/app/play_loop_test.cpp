// What the game shows and sounds of play, driven by input: the stage's tune, its pictures, the
// lights and sky, the shadows, the hint and settings at a launch, the pause panel, a lost ball,
// the camera keys and the settings panel under the pointer. The rules themselves are checked on
// the play world alone (tests/play/).
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "engine/events.h"
#include "engine/lights.h"
#include "play/block_placer.h"
#include "play/constants.h"
#include "records/status.h"
#include "scene/ball_shadow.h"
#include "scene/block_shadow.h"
#include "scene/front_plane.h"
#include "scene/shadow_surface.h"
#include "support/play_test_support.h"
#include "support/play_world_fixture.h"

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

  PlayApp play{engine::WindowMode::VIRTUAL};
  std::unique_ptr<AutoPlayer> player;
};

TEST_F(PlayLoop, TheFirstStagePlaysItsTuneAlone) {
  for (bool is_hard : {false, true}) {
    SCOPED_TRACE(is_hard ? "hard" : "normal");
    PlayApp fresh(engine::WindowMode::VIRTUAL);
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
  const auto& lights = m.scene_3d().node()->lights;
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0], sun.node_ptr());
  EXPECT_EQ(lights[1], ambient.node_ptr());
  // The sky is there with its model, around the scene's origin.
  const engine::NodePath sky = picture(m, "blue_sky");
  ASSERT_FALSE(sky.is_empty());
  EXPECT_GT(sky.get_num_children(), 0u);
  EXPECT_EQ(sky.get_parent(), m.scene_3d());
  EXPECT_EQ(sky.get_pos(), Vec3(0.0));
  EXPECT_NEAR(glm::distance(camera(m).get_pos(), Vec3(0.0, -120.0, 0.0)), 0.0, 1e-9);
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
  EXPECT_TRUE(m.window_properties()->cursor_hidden.value_or(false));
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
    ev.kind = engine::InputEvent::Kind::KEY_DOWN;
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
  m.move_pointer(Vec2(0.98, -0.9));
  player->press("mouse1");
  player->release("mouse1");
  player->step();
  EXPECT_FALSE(m.world().ball().is_moving);
  click_middle();
  player->step();
  EXPECT_TRUE(m.world().ball().is_moving);
}

}  // namespace
