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
    : _app(app), _options(std::move(options)), _rng(_options.seed) {
  _app.clock.set_fixed_frame_time(_options.frame_time);
  _app.seed_random(_options.seed);
  point_at(0.0, 0.0);
}

void AutoPlayer::point_at(double aspect_x, double aspect_z) {
  const double ratio = _app.win() ? _app.win()->get_aspect_ratio() : 1.0;
  move_pointer(engine::Vec2(aspect_x / ratio, aspect_z));
}

void AutoPlayer::move_pointer(const engine::Vec2& pointer) {
  if (_app.get_window_mode() != engine::WindowMode::Window) {
    _app.set_virtual_pointer(pointer, true);
    return;
  }
  // A real window reads the system's pointer: move that, to the pixel under the position.
  engine::GraphicsWindow* win = _app.win();
  const int x = int(std::lround((pointer.x + 1.0) / 2.0 * win->get_width()));
  const int y = int(std::lround((1.0 - pointer.y) / 2.0 * win->get_height()));
  win->move_pointer(0, x, y);
}

void AutoPlayer::press(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MouseDown;
  ev.key = button;
  _app.inject(ev);
}

void AutoPlayer::release(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MouseUp;
  ev.key = button;
  _app.inject(ev);
}

void AutoPlayer::key(const std::string& name, bool control) {
  engine::InputEvent down;
  down.kind = engine::InputEvent::Kind::KeyDown;
  down.key = name;
  down.control = control;
  _app.inject(down);
  engine::InputEvent up = down;
  up.kind = engine::InputEvent::Kind::KeyUp;
  _app.inject(up);
}

void AutoPlayer::type(const std::string& utf8) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::Text;
  ev.text = utf8;
  _app.inject(ev);
}

void AutoPlayer::step() {
  const auto start = std::chrono::steady_clock::now();
  _app.step();
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (us > _report.longest_step_us) _report.longest_step_us = us;
  ++_report.frames;
}

void AutoPlayer::frame() {
  if (_app._current_scene != _last_scene) {
    if (_app._current_scene == GameScene::GAME_PLAY) {
      _report.stages.push_back(StageRecord{_app._current_stage, 0.0, 0});
      _blocks_seen = _app._blocks.size();
      _items_seen = _app._effect_items.size();
      _balls_seen = _app._balls_left;
      _was_moving = false;
    }
    _last_scene = _app._current_scene;
    _scene_frames = 0;
  }
  ++_scene_frames;
  if (_pending_release > 0 && --_pending_release == 0) release("mouse1");
  act();
  step();
  if (_app._current_scene == GameScene::GAME_PLAY && _last_scene == GameScene::GAME_PLAY) {
    auto& rec = _report.stages.back();
    ++rec.frames;
    rec.simulated_seconds += _options.frame_time;
    check_invariants();
  }
}

// A click as a person makes it: press now, release a few frames later.
#define CLICK_AT(x, z)          \
  do {                          \
    point_at((x), (z));         \
    press("mouse1");            \
    _pending_release = 3;       \
  } while (0)

void AutoPlayer::act() {
  if (_pending_release > 0) return;
  // Give every screen a moment before acting on it, as a person would.
  if (_scene_frames < 20) return;
  switch (_app._current_scene) {
    case GameScene::TITLE:
      if (_options.continue_save && !_app._status_data.empty()) {
        CLICK_AT(0.0, -0.42);
        _options.continue_save = false;
      } else {
        CLICK_AT(0.0, -0.22);
      }
      break;
    case GameScene::GAME_MODE_SELECTION:
      CLICK_AT(0.0, _options.hard_mode ? -0.12 : 0.38);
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
      if (_app._current_scene == GameScene::RANKING) _report.reached_ranking = true;
      CLICK_AT(0.0, 0.3);
      break;
    case GameScene::NAME_INPUT:
      if (!_name_typed) {
        type(_options.name);
        _name_typed = true;
      } else {
        key("enter");
        _report.entered_name = true;
        _name_typed = false;
      }
      break;
    case GameScene::GAME_PLAY:
      play_frame();
      break;
  }
}

void AutoPlayer::play_frame() {
  if (_options.quit_at_stage > 0 && _app._current_stage >= _options.quit_at_stage && _scene_frames > 30) {
    key("space");
    return;
  }
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  // Now and then pause for a moment, and store or recall a camera view.
  if (_pause_frames_left > 0) {
    if (--_pause_frames_left == 0) {
      press("mouse3");
      release("mouse3");
    }
    return;
  }
  if (unit(_rng) < 0.0005) {
    press("mouse3");
    release("mouse3");
    _pause_frames_left = 30;
    ++_report.pauses;
    return;
  }
  if (unit(_rng) < 0.0005) {
    const int slot = 1 + static_cast<int>(unit(_rng) * 9.0) % 9;
    key("arrow_left");
    key(std::to_string(slot), true);
    ++_report.views_stored;
    key(std::to_string(1 + (slot % 9)));
  }

  steer_paddle();
  if (_app._ball->is_moving) {
    _held_frames = 0;
  } else if (++_held_frames > 30 && _scene_frames > 40) {
    // Launch from the middle of the window, well away from the settings panel.
    press("mouse1");
    _pending_release = 2;
  }
}

void AutoPlayer::steer_paddle() {
  const Ball& ball = *_app._ball;
  const Paddle& paddle = *_app._paddle;
  const engine::Vec3 ball_pos = ball.get_pos();
  const engine::Vec3 dir = ball.direction_vector;

  // A new approach (the ball turned towards the paddle): decide where on the paddle to meet it,
  // and now and then not to meet it at all.
  if (ball.is_moving && dir.y < 0.0 && _last_dir_y >= 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double hw = paddle.half_width();
    _approach_offset_x = (unit(_rng) - 0.5) * hw;
    _approach_offset_z = (unit(_rng) - 0.5) * hw;
    const bool losing = _options.lose_all_from_stage > 0 && _app._current_stage >= _options.lose_all_from_stage;
    _miss_this_approach = losing || unit(_rng) < _options.miss_chance;
  }
  _last_dir_y = ball.is_moving ? dir.y : 0.0;

  engine::Vec3 target = paddle.get_pos();
  if (ball.is_moving) {
    if (dir.y < 0.0) {
      // Where the ball meets the paddle's plane: the game's own reach marker shows it.
      const engine::NodePath& marker = ball.reach_marker;
      engine::Vec3 arrival = ball_pos;
      if (!marker.is_empty() && !marker.is_stashed()) arrival = marker.get_pos(_app.render);
      target = arrival + engine::Vec3(_approach_offset_x, 0.0, _approach_offset_z);
      if (_miss_this_approach) {
        const double away = arrival.x > 0.0 ? -1.0 : 1.0;
        target = arrival + engine::Vec3(away * 40.0, 0.0, 0.0);
      }
    } else {
      // While the ball flies away, catch a falling bonus or keep clear of a penalty.
      target = engine::Vec3(ball_pos.x, paddle.get_y(), ball_pos.z);
      for (const auto& item : _app._effect_items) {
        if (item->is_empty() || !item->is_moving) continue;
        const engine::Vec3 p = item->get_pos(_app.render);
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
  const double dt = _options.frame_time;
  const engine::Vec3 now = paddle.get_pos();
  const double hs = _app._stat ? _app._stat->horizontal_mouse_sensitivity : 4500;
  const double vs = _app._stat ? _app._stat->vertical_mouse_sensitivity : 2600;
  engine::Vec2 pointer = _app._prev_mouse_pos;
  pointer.x += (target.x - now.x) / (dt * hs);
  pointer.y += (target.z - now.z) / (dt * vs);
  pointer.x = std::clamp(pointer.x, -0.995, 0.995);
  pointer.y = std::clamp(pointer.y, -0.995, 0.995);
  move_pointer(pointer);
}

void AutoPlayer::violation(const std::string& what) {
  if (_report.violations.size() < 20) {
    _report.violations.push_back("stage " + std::to_string(_app._current_stage) + " frame " +
                                 std::to_string(_report.frames) + ": " + what);
  }
}

void AutoPlayer::check_invariants() {
  const Ball& ball = *_app._ball;
  if (std::getenv("AUTOPLAY_TRACE")) {
    const auto q = ball.get_pos();
    const auto pp = _app._paddle->get_pos();
    std::printf("T %lld mv=%d ball=(%.2f %.2f %.2f) paddle=(%.2f %.2f %.2f) balls=%d\n", _report.frames, (int)ball.is_moving, q.x, q.y, q.z, pp.x, pp.y, pp.z, _app._balls_left);
  }
  const Field& field = *_app._field;
  const engine::Vec3 p = ball.get_pos();
  if (!finite(p) || !finite(ball.direction_vector)) violation("ball position not finite " + describe(p));
  if (!finite(_app._paddle->get_pos())) violation("paddle position not finite");
  for (const auto& item : _app._effect_items) {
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
  if (_was_moving && !ball.is_moving && _app._balls_left < _balls_seen) ++_report.balls_lost;

  // Blocks and items only ever go during a stage.
  if (_app._blocks.size() > _blocks_seen) violation("block list grew");
  if (_app._effect_items.size() > _items_seen) violation("item list grew");
  _blocks_seen = _app._blocks.size();
  _items_seen = _app._effect_items.size();

  // The stopwatch runs exactly while the ball flies and play is not paused.
  const bool should_run = ball.is_moving && !_app._is_paused;
  if (_app._next_scene == GameScene::GAME_PLAY && _app.is_timing() != should_run)
    violation("stopwatch running while it should not, or stopped while the ball flies");

  // Balls in reserve: never below -1; a penalty never takes them below 0.
  if (_app._balls_left < -1) violation("balls left below -1");
  if (_app._balls_left < 0 && !(_was_moving && !ball.is_moving)) violation("balls left below 0 without a loss");
  if (_app._balls_left > _balls_seen) ++_report.items_caught;
  _balls_seen = _app._balls_left;
  _was_moving = ball.is_moving;
}
