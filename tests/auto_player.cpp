// The automatic player's decisions and the invariants it checks.
#include "auto_player.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "ball.h"
#include "block.h"
#include "effect_item.h"
#include "field.h"
#include "paddle.h"
#include "status.h"

namespace {

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string describe(const engine::Vec3& v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

}  // namespace

AutoPlayer::AutoPlayer(Main& app, AutoPlayerOptions options)
    : app_(app), options_(std::move(options)), rng_(options_.seed) {
  app_.clock.set_fixed_frame_time(options_.frame_time);
  app_.seed_random(options_.seed);
  point_at(0.0, 0.0);
}

void AutoPlayer::point_at(double aspect_x, double aspect_z) {
  const double ratio = app_.win() ? app_.win()->get_aspect_ratio() : 1.0;
  move_pointer(engine::Vec2(aspect_x / ratio, aspect_z));
}

void AutoPlayer::move_pointer(const engine::Vec2& pointer) {
  if (app_.get_window_mode() != engine::WindowMode::Window) {
    app_.set_virtual_pointer(pointer, true);
    return;
  }
  // A real window reads the system's pointer: move that, to the pixel under the position.
  engine::GraphicsWindow* win = app_.win();
  const int x = int(std::lround((pointer.x + 1.0) / 2.0 * win->get_width()));
  const int y = int(std::lround((1.0 - pointer.y) / 2.0 * win->get_height()));
  win->move_pointer(0, x, y);
}

void AutoPlayer::press(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MouseDown;
  ev.key = button;
  app_.inject(ev);
}

void AutoPlayer::release(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MouseUp;
  ev.key = button;
  app_.inject(ev);
}

void AutoPlayer::key(const std::string& name, bool control) {
  engine::InputEvent down;
  down.kind = engine::InputEvent::Kind::KeyDown;
  down.key = name;
  down.control = control;
  app_.inject(down);
  engine::InputEvent up = down;
  up.kind = engine::InputEvent::Kind::KeyUp;
  app_.inject(up);
}

void AutoPlayer::type(const std::string& utf8) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::Text;
  ev.text = utf8;
  app_.inject(ev);
}

void AutoPlayer::step() {
  const auto start = std::chrono::steady_clock::now();
  app_.step();
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (us > report_.longest_step_us) report_.longest_step_us = us;
  ++report_.frames;
}

void AutoPlayer::frame() {
  if (app_._current_scene != last_scene_) {
    if (app_._current_scene == GameScene::GAME_PLAY) {
      report_.stages.push_back(StageRecord{app_._current_stage, 0.0, 0});
      blocks_seen_ = app_._blocks.size();
      items_seen_ = app_._effect_items.size();
      balls_seen_ = app_._balls_left;
      was_moving_ = false;
    }
    last_scene_ = app_._current_scene;
    scene_frames_ = 0;
  }
  ++scene_frames_;
  if (pending_release_ > 0 && --pending_release_ == 0) release("mouse1");
  act();
  step();
  if (app_._current_scene == GameScene::GAME_PLAY && last_scene_ == GameScene::GAME_PLAY) {
    auto& rec = report_.stages.back();
    ++rec.frames;
    rec.simulated_seconds += options_.frame_time;
    check_invariants();
  }
}

// A click as a person makes it: press now, release a few frames later.
#define CLICK_AT(x, z)          \
  do {                          \
    point_at((x), (z));         \
    press("mouse1");            \
    pending_release_ = 3;       \
  } while (0)

void AutoPlayer::act() {
  if (pending_release_ > 0) return;
  // Give every screen a moment before acting on it, as a person would.
  if (scene_frames_ < 20) return;
  switch (app_._current_scene) {
    case GameScene::TITLE:
      if (options_.continue_save && !app_._status_data.empty()) {
        CLICK_AT(0.0, -0.42);
        options_.continue_save = false;
      } else {
        CLICK_AT(0.0, -0.22);
      }
      break;
    case GameScene::GAME_MODE_SELECTION:
      CLICK_AT(0.0, options_.hard_mode ? -0.12 : 0.38);
      break;
    case GameScene::SAVED_DATA_SELECTION:
      CLICK_AT(0.0, 0.6);  // the newest save
      break;
    case GameScene::STAGE_NUMBER_DISPLAY:
    case GameScene::STAGE_CLEARED:
    case GameScene::GAME_OVER:
    case GameScene::ALL_STAGES_CLEARED:
    case GameScene::RANKING:
    case GameScene::RANKING_FROM_TITLE:
    case GameScene::VERSION:
      if (app_._current_scene == GameScene::RANKING) report_.reached_ranking = true;
      CLICK_AT(0.0, 0.3);
      break;
    case GameScene::NAME_INPUT:
      if (!name_typed_) {
        type(options_.name);
        name_typed_ = true;
      } else {
        key("enter");
        report_.entered_name = true;
        name_typed_ = false;
      }
      break;
    case GameScene::GAME_PLAY:
      play_frame();
      break;
  }
}

void AutoPlayer::play_frame() {
  if (options_.quit_at_stage > 0 && app_._current_stage >= options_.quit_at_stage && scene_frames_ > 30) {
    key("space");
    return;
  }
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  // Now and then pause for a moment, and store or recall a camera view.
  if (pause_frames_left_ > 0) {
    if (--pause_frames_left_ == 0) {
      press("mouse3");
      release("mouse3");
    }
    return;
  }
  if (unit(rng_) < 0.0005) {
    press("mouse3");
    release("mouse3");
    pause_frames_left_ = 30;
    ++report_.pauses;
    return;
  }
  if (unit(rng_) < 0.0005) {
    const int slot = 1 + static_cast<int>(unit(rng_) * 9.0) % 9;
    key("arrow_left");
    key(std::to_string(slot), true);
    ++report_.views_stored;
    key(std::to_string(1 + (slot % 9)));
  }

  steer_paddle();
  if (app_._ball->is_moving) {
    held_frames_ = 0;
  } else if (++held_frames_ > 30 && scene_frames_ > 40) {
    // Launch from the middle of the window, well away from the settings panel.
    press("mouse1");
    pending_release_ = 2;
  }
}

void AutoPlayer::steer_paddle() {
  const Ball& ball = *app_._ball;
  const Paddle& paddle = *app_._paddle;
  const engine::Vec3 ball_pos = ball.get_pos();
  const engine::Vec3 dir = ball.direction_vector;

  // A new approach (the ball turned towards the paddle): decide where on the paddle to meet it,
  // and now and then not to meet it at all.
  if (ball.is_moving && dir.y < 0.0 && last_dir_y_ >= 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double hw = paddle.half_width();
    approach_offset_x_ = (unit(rng_) - 0.5) * hw;
    approach_offset_z_ = (unit(rng_) - 0.5) * hw;
    const bool losing = options_.lose_all_from_stage > 0 && app_._current_stage >= options_.lose_all_from_stage;
    miss_this_approach_ = losing || unit(rng_) < options_.miss_chance;
  }
  last_dir_y_ = ball.is_moving ? dir.y : 0.0;

  engine::Vec3 target = paddle.get_pos();
  if (ball.is_moving) {
    if (dir.y < 0.0) {
      // Where the ball meets the paddle's plane: the game's own reach marker shows it.
      const engine::NodePath& marker = ball.reach_marker;
      engine::Vec3 arrival = ball_pos;
      if (!marker.is_empty() && !marker.is_stashed()) arrival = marker.get_pos(app_.render);
      target = arrival + engine::Vec3(approach_offset_x_, 0.0, approach_offset_z_);
      if (miss_this_approach_) {
        const double away = arrival.x > 0.0 ? -1.0 : 1.0;
        target = arrival + engine::Vec3(away * 40.0, 0.0, 0.0);
      }
    } else {
      // While the ball flies away, catch a falling bonus or keep clear of a penalty.
      target = engine::Vec3(ball_pos.x, paddle.get_y(), ball_pos.z);
      for (const auto& item : app_._effect_items) {
        if (item->is_empty() || !item->is_moving) continue;
        const engine::Vec3 p = item->get_pos(app_.render);
        if (item->is_bonus) {
          target = p;
        } else if (std::abs(p.x - paddle.get_x()) < paddle.half_width() + 2.0) {
          target.x = p.x + (p.x > 0 ? -15.0 : 15.0);
        }
        break;
      }
    }
  }

  // Pointer movement that moves the paddle by the wanted amount this frame.
  const double dt = options_.frame_time;
  const engine::Vec3 now = paddle.get_pos();
  const double hs = app_._stat ? app_._stat->horizontal_mouse_sensitivity : 4500;
  const double vs = app_._stat ? app_._stat->vertical_mouse_sensitivity : 2600;
  engine::Vec2 pointer = app_._prev_mouse_pos;
  pointer.x += (target.x - now.x) / (dt * hs);
  pointer.y += (target.z - now.z) / (dt * vs);
  pointer.x = std::clamp(pointer.x, -0.995, 0.995);
  pointer.y = std::clamp(pointer.y, -0.995, 0.995);
  move_pointer(pointer);
}

void AutoPlayer::violation(const std::string& what) {
  if (report_.violations.size() < 20) {
    report_.violations.push_back("stage " + std::to_string(app_._current_stage) + " frame " +
                                 std::to_string(report_.frames) + ": " + what);
  }
}

void AutoPlayer::check_invariants() {
  const Ball& ball = *app_._ball;
  if (std::getenv("AUTOPLAY_TRACE")) {
    const auto q = ball.get_pos();
    const auto pp = app_._paddle->get_pos();
    std::printf("T %lld mv=%d ball=(%.2f %.2f %.2f) paddle=(%.2f %.2f %.2f) balls=%d\n", report_.frames, (int)ball.is_moving, q.x, q.y, q.z, pp.x, pp.y, pp.z, app_._balls_left);
  }
  const Field& field = *app_._field;
  const engine::Vec3 p = ball.get_pos();
  if (!finite(p) || !finite(ball.direction_vector)) violation("ball position not finite " + describe(p));
  if (!finite(app_._paddle->get_pos())) violation("paddle position not finite");
  for (const auto& item : app_._effect_items) {
    if (!item->is_empty() && !finite(item->get_pos())) violation("item position not finite");
  }

  // The ball never passes through a wall, the floor, the ceiling or the back wall: while it
  // flies it stays within the box (it may only leave through the open front face, and once it is
  // out in front of the box nothing holds it any more).
  if (ball.is_moving && p.y >= field.min_y()) {
    const double r = ball.radius();
    const double slack = glm::length(ball.delta) + 1e-6;
    if (p.x < field.min_x() + r - slack || p.x > field.max_x() - r + slack) violation("ball through a side wall " + describe(p));
    if (p.z < field.min_z() + r - slack || p.z > field.max_z() - r + slack) violation("ball through floor or ceiling " + describe(p) + " field z " + std::to_string(field.min_z()) + ".." + std::to_string(field.max_z()) + " y from " + std::to_string(field.min_y()) + " r " + std::to_string(r) + " dir " + describe(ball.direction_vector));
    if (p.y > field.max_y() - r + slack) violation("ball through the back wall " + describe(p));
  }
  if (was_moving_ && !ball.is_moving && app_._balls_left < balls_seen_) ++report_.balls_lost;

  // Blocks and items only ever go during a stage.
  if (app_._blocks.size() > blocks_seen_) violation("block list grew");
  if (app_._effect_items.size() > items_seen_) violation("item list grew");
  blocks_seen_ = app_._blocks.size();
  items_seen_ = app_._effect_items.size();

  // The stopwatch runs exactly while the ball flies and play is not paused.
  const bool should_run = ball.is_moving && !app_._is_paused;
  if (app_._next_scene == GameScene::GAME_PLAY && app_.is_timing() != should_run)
    violation("stopwatch running while it should not, or stopped while the ball flies");

  // Balls in reserve: never below -1; a penalty never takes them below 0.
  if (app_._balls_left < -1) violation("balls left below -1");
  if (app_._balls_left < 0 && !(was_moving_ && !ball.is_moving)) violation("balls left below 0 without a loss");
  if (app_._balls_left > balls_seen_) ++report_.items_caught;
  balls_seen_ = app_._balls_left;
  was_moving_ = ball.is_moving;
}
