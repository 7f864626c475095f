// The automatic player's decisions and the invariants it checks.
#include "support/auto_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <sstream>

#include "play/play_world.h"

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
  _app.set_fixed_frame_time(_options.frame_time);
  _app.seed_random(_options.seed);
  point_at(0.0, 0.0);
}

void AutoPlayer::point_at(double aspect_x, double aspect_z) {
  move_pointer(engine::Vec2(aspect_x / _app.aspect_ratio(), aspect_z));
}

void AutoPlayer::move_pointer(const engine::Vec2& pointer) { _app.move_pointer(pointer); }

void AutoPlayer::press(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MOUSE_DOWN;
  ev.key = button;
  _app.inject(ev);
}

void AutoPlayer::release(const std::string& button) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MOUSE_UP;
  ev.key = button;
  _app.inject(ev);
}

void AutoPlayer::key(const std::string& name, bool control) {
  engine::InputEvent down;
  down.kind = engine::InputEvent::Kind::KEY_DOWN;
  down.key = name;
  down.control = control;
  _app.inject(down);
  engine::InputEvent up = down;
  up.kind = engine::InputEvent::Kind::KEY_UP;
  _app.inject(up);
}

void AutoPlayer::type(const std::string& utf8) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::TEXT;
  ev.text = utf8;
  _app.inject(ev);
}

void AutoPlayer::step() {
  const auto start = std::chrono::steady_clock::now();
  _app.step();
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  if (us > _report.longest_step_us) _report.longest_step_us = us;
  ++_report.frames;
}

namespace {

size_t standing_blocks(const PlayWorld& world) { return static_cast<size_t>(world.blocks_left()); }

size_t items_in_play(const PlayWorld& world) {
  size_t n = 0;
  for (const ItemBody& item : world.items()) n += item.is_removed ? 0 : 1;
  return n;
}

}  // namespace

void AutoPlayer::frame() {
  const GameScene scene = _app.scene();
  if (scene != _last_scene) {
    if (scene == GameScene::GAME_PLAY) {
      const PlayWorld& world = _app.world();
      _report.stages.push_back(StageRecord{world.stage(), 0.0, 0});
      _blocks_seen = standing_blocks(world);
      _items_seen = items_in_play(world);
      _balls_seen = world.balls_left();
      _was_moving = false;
      _arrival.reset();
    }
    if (scene == GameScene::TITLE) _tried_continue = false;
    if (scene == GameScene::SAVED_DATA_SELECTION) _options.continue_save = false;
    _leaving = false;
    _last_scene = scene;
    _scene_frames = 0;
  }
  ++_scene_frames;
  if (_pending_release > 0 && --_pending_release == 0) release("mouse1");
  act();
  step();
  read_arrival();
  if (_app.scene() == GameScene::GAME_PLAY && _last_scene == GameScene::GAME_PLAY) {
    auto& rec = _report.stages.back();
    ++rec.frames;
    rec.simulated_seconds += _options.frame_time;
    check_invariants();
  }
}

// A click as a person makes it: press now, release a few frames later.
#define CLICK_AT(x, z)    \
  do {                    \
    point_at((x), (z));   \
    press("mouse1");      \
    _pending_release = 3; \
  } while (0)

void AutoPlayer::act() {
  if (_pending_release > 0) return;
  // Give every screen a moment before acting on it, as a person would.
  if (_scene_frames < 20) return;
  switch (_app.scene()) {
    case GameScene::TITLE:
      // The continue button only answers while a save exists; if the click led nowhere, start a
      // new game and keep the wish for the next visit to the title.
      if (_options.continue_save && !_tried_continue) {
        CLICK_AT(0.0, -0.42);
        _tried_continue = true;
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
      if (_app.scene() == GameScene::RANKING) _report.reached_ranking = true;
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
  if (_options.quit_at_stage > 0 && _app.world().stage() >= _options.quit_at_stage && _scene_frames > 30) {
    key("space");
    _leaving = true;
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
  if (_app.world().ball().is_moving) {
    _held_frames = 0;
  } else if (++_held_frames > 30 && _scene_frames > 40) {
    // Launch from the middle of the window, well away from the settings panel.
    press("mouse1");
    _pending_release = 2;
  }
}

void AutoPlayer::read_arrival() {
  // Where the ball meets the paddle's plane, predicted as the game's reach marker is: from where
  // the step tested the ball, with its velocity after any bounce. Kept while nothing is tested (the
  // ball out in front of the box), forgotten with a held ball.
  const PlayWorld& world = _app.world();
  if (!world.ball().is_moving) {
    _arrival.reset();
    return;
  }
  const auto& from = world.tested_from();
  if (!from) return;
  _arrival.reset();
  const engine::Vec3& v = world.ball().direction_vector;
  if (v.y == 0.0) return;
  const FaceCorners face = world.field().front_face();
  const double t = (face.first.y + world.ball().radius() - from->y) / v.y;
  const double x = from->x + v.x * t;
  const double z = from->z + v.z * t;
  if (t >= 0.0 && face.first.x < x && x < face.second.x && face.first.z < z && z < face.second.z)
    _arrival = engine::Vec3(x, face.first.y, z);
}

void AutoPlayer::steer_paddle() {
  const PlayWorld& world = _app.world();
  const BallBody& ball = world.ball();
  const PaddleBody& paddle = world.paddle();
  const engine::Vec3 ball_pos = ball.pos;
  const engine::Vec3 dir = ball.direction_vector;

  // A new approach (the ball turned towards the paddle): decide where on the paddle to meet it,
  // and now and then not to meet it at all.
  if (ball.is_moving && dir.y < 0.0 && _last_dir_y >= 0.0) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double hw = paddle.half_width();
    _approach_offset_x = (unit(_rng) - 0.5) * hw;
    _approach_offset_z = (unit(_rng) - 0.5) * hw;
    const bool losing = _options.lose_all_from_stage > 0 && world.stage() >= _options.lose_all_from_stage;
    _miss_this_approach = losing || unit(_rng) < _options.miss_chance;
  }
  _last_dir_y = ball.is_moving ? dir.y : 0.0;

  engine::Vec3 target = paddle.pos;
  if (ball.is_moving) {
    if (dir.y < 0.0) {
      // Where the ball meets the paddle's plane, as the game's reach marker shows it.
      const engine::Vec3 arrival = _arrival.value_or(ball_pos);
      target = arrival + engine::Vec3(_approach_offset_x, 0.0, _approach_offset_z);
      if (_miss_this_approach) {
        const double away = arrival.x > 0.0 ? -1.0 : 1.0;
        target = arrival + engine::Vec3(away * 40.0, 0.0, 0.0);
      }
    } else {
      // While the ball flies away, catch a falling bonus or keep clear of a penalty.
      target = engine::Vec3(ball_pos.x, paddle.pos.y, ball_pos.z);
      for (const ItemBody& item : world.items()) {
        if (item.is_removed || !item.is_moving) continue;
        const engine::Vec3 p = item.pos;
        if (item.is_bonus) {
          target = p;
        } else if (std::abs(p.x - paddle.pos.x) < paddle.half_width() + 2.0) {
          target.x = p.x + (p.x > 0 ? -15.0 : 15.0);
        }
        break;
      }
    }
  }

  // Pointer movement that moves the paddle by the wanted amount this frame.
  const double dt = _options.frame_time;
  const engine::Vec3 now = paddle.pos;
  const double hs = world.settings().horizontal_mouse_sensitivity;
  const double vs = world.settings().vertical_mouse_sensitivity;
  engine::Vec2 pointer = world.last_pointer();
  pointer.x += (target.x - now.x) / (dt * hs);
  pointer.y += (target.z - now.z) / (dt * vs);
  pointer.x = std::clamp(pointer.x, -0.995, 0.995);
  pointer.y = std::clamp(pointer.y, -0.995, 0.995);
  move_pointer(pointer);
}

void AutoPlayer::violation(const std::string& what) {
  if (_report.violations.size() < 20) {
    _report.violations.push_back("stage " + std::to_string(_app.world().stage()) + " frame " +
                                 std::to_string(_report.frames) + ": " + what);
  }
}

void AutoPlayer::check_invariants() {
  const PlayWorld& world = _app.world();
  const BallBody& ball = world.ball();
  if (std::getenv("AUTOPLAY_TRACE")) {
    const auto q = ball.pos;
    const auto pp = world.paddle().pos;
    std::printf("T %lld mv=%d ball=(%.2f %.2f %.2f) paddle=(%.2f %.2f %.2f) balls=%d\n", _report.frames,
                (int)ball.is_moving, q.x, q.y, q.z, pp.x, pp.y, pp.z, world.balls_left());
  }
  const FieldBox& field = world.field();
  const engine::Vec3 p = ball.pos;
  if (!finite(p) || !finite(ball.direction_vector)) violation("ball position not finite " + describe(p));
  if (!finite(world.paddle().pos)) violation("paddle position not finite");
  for (const ItemBody& item : world.items()) {
    if (!item.is_removed && !finite(item.pos)) violation("item position not finite");
  }

  // The ball never passes through a wall, the floor, the ceiling or the back wall: while it
  // flies it stays within the box (it may only leave through the open front face, and once it is
  // out in front of the box nothing holds it any more).
  if (ball.is_moving && p.y >= field.min_y()) {
    const double r = ball.radius();
    const double slack = glm::length(ball.delta) + 1e-6;
    if (p.x < field.min_x() + r - slack || p.x > field.max_x() - r + slack)
      violation("ball through a side wall " + describe(p));
    if (p.z < field.min_z() + r - slack || p.z > field.max_z() - r + slack)
      violation("ball through floor or ceiling " + describe(p) + " field z " + std::to_string(field.min_z()) +
                ".." + std::to_string(field.max_z()) + " y from " + std::to_string(field.min_y()) + " r " +
                std::to_string(r) + " dir " + describe(ball.direction_vector));
    if (p.y > field.max_y() - r + slack) violation("ball through the back wall " + describe(p));
  }
  if (_was_moving && !ball.is_moving && world.balls_left() < _balls_seen) ++_report.balls_lost;

  // Blocks and items only ever go during a stage.
  if (standing_blocks(world) > _blocks_seen) violation("block list grew");
  if (items_in_play(world) > _items_seen) violation("item list grew");
  _blocks_seen = standing_blocks(world);
  _items_seen = items_in_play(world);

  // The stopwatch runs exactly while the ball flies and play is not paused, as long as play goes
  // on (a cleared stage stops it with the ball still flying; leaving play puts it away).
  const bool goes_on = !world.is_cleared() && !world.is_lost() && !_leaving;
  const bool should_run = ball.is_moving && !world.is_paused();
  if (goes_on && _app.is_timing() != should_run)
    violation("stopwatch running while it should not, or stopped while the ball flies");

  // Balls in reserve: never below -1; a penalty never takes them below 0.
  if (world.balls_left() < -1) violation("balls left below -1");
  if (world.balls_left() < 0 && !(_was_moving && !ball.is_moving))
    violation("balls left below 0 without a loss");
  if (world.balls_left() > _balls_seen) ++_report.items_caught;
  _balls_seen = world.balls_left();
  _was_moving = ball.is_moving;
}
