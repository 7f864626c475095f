// Stage 1 and stage 20 (hard) in a real window with the ball in flight, a falling item, the
// shadows and the reach marker, from the reset view and from a turned, raised one. Not part of the
// suite: scripts/gallery.sh runs it with ORVANEL_SCREENSHOT_DIR naming a folder, under a display;
// the pictures are for human eyes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ball.h"
#include "effect_item.h"
#include "field.h"
#include "main.h"
#include "my_camera.h"
#include "paddle.h"
#include "play_test_support.h"
#include "status.h"

namespace {

void click(Main& app) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MouseDown;
  ev.key = "mouse1";
  app.inject(ev);
  ev.kind = engine::InputEvent::Kind::MouseUp;
  app.inject(ev);
}

TEST(PlayGallery, DISABLED_StagesInFlight) {
  const char* dir = std::getenv("ORVANEL_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "set ORVANEL_SCREENSHOT_DIR and run under a display";
  WorkingFolder cwd;
  std::unique_ptr<Main> app;
  try {
    app = std::make_unique<Main>(engine::WindowMode::Window);
  } catch (const engine::WindowError&) {
    GTEST_SKIP() << "no display";
  }
  Main& m = *app;
  m.clock.set_fixed_frame_time(1.0 / 60.0);
  struct Shot {
    int stage;
    bool hard;
  };
  for (const Shot& shot : {Shot{1, false}, Shot{20, true}}) {
    m.seed_random(5);
    m._current_stage = shot.stage;
    m._stat->is_hard_mode = shot.hard;
    m._next_scene = GameScene::STAGE_NUMBER_DISPLAY;
    m.step();
    click(m);
    m.step();
    m.step();
    ASSERT_EQ(m._current_scene, GameScene::GAME_PLAY);
    ASSERT_FALSE(m._effect_items.empty()) << "pick a seed that deals an item";
    m.set_virtual_pointer(engine::Vec2(0.0, 0.0));
    m._launch_ball();

    // The ball on its way back toward the paddle, and the first item released from its block.
    m._ball->set_pos(-4.0, 1.0, 5.0);
    m._ball->direction_vector = glm::normalize(engine::Vec3(0.25, -1.0, -0.1)) * m._ball->speed;
    const std::pair<engine::Vec3, engine::Vec3> face{
        engine::Vec3(m._field->min_x(), m._field->min_y(), m._field->min_z()),
        engine::Vec3(m._field->max_x(), m._field->min_y(), m._field->max_z())};
    for (auto& item : m._effect_items) {
      item->move_start(item->get_pos(), m._ball->direction_vector, face, m._paddle->get_pos(),
                       m._paddle->half_width());
      item->set_pos(item->get_x(), 2.0, item->get_z());
      break;
    }
    const std::string name =
        std::string(dir) + "/stage" + std::to_string(shot.stage) + (shot.hard ? "_hard" : "");
    m._camera->reset();
    m.step();
    EXPECT_TRUE(m.save_screenshot(name + "_reset.png"));
    m._camera->set_angle(235.0, 28.0, 110.0);
    m.step();
    EXPECT_TRUE(m.save_screenshot(name + "_turned.png"));
    // Near the right wall high up, then near the back wall, the ball's shadow leaves the floor.
    m._ball->set_pos(m._field->max_x() - 2.5, 20.0, m._field->max_z() - 3.0);
    m.step();
    EXPECT_TRUE(m.save_screenshot(name + "_right_wall.png"));
    m._ball->set_pos(-6.0, m._field->max_y() - 2.0, m._field->max_z() - 3.0);
    m._ball->direction_vector = engine::Vec3(0.0, 0.0, -0.001);
    m.step();
    EXPECT_TRUE(m.save_screenshot(name + "_back_wall.png"));
    // Leave play; the next stage is requested before the title would be entered.
    m._return_to_title_from_game();
  }
}

}  // namespace
