// Stage set-up and the play loop: placing the paddle, ball, blocks and items for a stage, its
// music, the keys and buttons of play, launching and pausing, one step of play per frame, and what
// happens when the ball is lost.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ball.h"
#include "ball_reach_marker.h"
#include "block.h"
#include "block_placer.h"
#include "constants.h"
#include "effect_item.h"
#include "field.h"
#include "helper.h"
#include "main.h"
#include "my_camera.h"
#include "paddle.h"
#include "screens/hint_panel.h"
#include "screens/pause_panel.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"
#include "status.h"

void Main::_configure_game() {
  _ball->is_moving = false;
  // A held ball has no velocity: the last stage's would only make this stage's state depend on it.
  _ball->direction_vector = engine::Vec3(0.0);
  _balls_left = _stat->last_stage_balls;

  const double min_y = _field->min_y();
  _paddle->set_pos(0.0, min_y, 0.0);
  _ball->set_pos(0.0, min_y + _ball->radius() + 0.1, 0.0);

  double paddle_factor = 1.0;
  if (_paddle_effect == PaddleEffect::EXPANDING) {
    paddle_factor = constants::PADDLE_ENLARGEMENT_FACTOR;
  } else if (_paddle_effect == PaddleEffect::SHRINKING) {
    paddle_factor = constants::PADDLE_REDUCTION_FACTOR;
  }
  _paddle->change_scale(_current_stage, paddle_factor);

  double speed_factor = 1.0;
  if (_speed_effect == SpeedEffect::ACCELERATING) {
    speed_factor = constants::ACCELERATION_SPEED;
  } else if (_speed_effect == SpeedEffect::DECELERATING) {
    speed_factor = constants::DECELERATION_SPEED;
  }
  _ball->change_speed(_current_stage, speed_factor);

  // Each stage has a random source and a play clock of its own, so a replay of it needs its seed
  // and nothing more.
  _play_clock = 0.0;
  const uint64_t seed = _play_back ? _play_back->setup.seed : _game_random();
  _random.seed(seed);
  _blocks = place_blocks(_current_stage, *this, *_field, _get_shadow_unit_vector(), *_front_plane,
                         _stat->is_hard_mode);
  _effect_items.clear();
  for (const auto& block : _blocks) {
    if (block->effect_item) _effect_items.push_back(block->effect_item);
  }
  _change_bgm();
  _start_recording(seed);
}

void Main::_change_bgm() {
  const int map_count = static_cast<int>(get_maps().size());
  const bool hard = _stat->is_hard_mode;
  if (_current_stage >= map_count) {
    _play_bgm(hard ? SoundScene::BGM_HARD_FINAL : SoundScene::BGM_NORMAL_FINAL);
    return;
  }
  static constexpr SoundScene HARD[] = {SoundScene::BGM_HARD_1ST, SoundScene::BGM_HARD_2ND,
                                         SoundScene::BGM_HARD_3RD, SoundScene::BGM_HARD_4TH};
  static constexpr SoundScene NORMAL[] = {SoundScene::BGM_NORMAL_1ST, SoundScene::BGM_NORMAL_2ND,
                                           SoundScene::BGM_NORMAL_3RD, SoundScene::BGM_NORMAL_4TH};
  int max_durability = 1;
  for (const auto& block : _blocks) max_durability = std::max(max_durability, block->durability);
  max_durability = std::min(max_durability, 4);
  _play_bgm((hard ? HARD : NORMAL)[max_durability - 1]);
}

std::vector<std::pair<engine::KeyEvent, engine::EventHandler>> Main::_play_bindings() {
  using engine::Key;
  std::vector<std::pair<engine::KeyEvent, engine::EventHandler>> table = {
      {engine::pressed(Key::SPACE), [this] { _return_to_title_from_game(); }},
      {engine::pressed(Key::DIGIT_0), [this] { _camera->reset(); }},
      {engine::pressed(Key::MOUSE1), [this] { _launch_ball(); }},
      {engine::pressed(Key::MOUSE3), [this] { _pause_or_resume(); }},
  };
  // Camera keys act on the press and again on every auto-repeat of the held key.
  const std::pair<Key, engine::EventHandler> camera_keys[] = {
      {Key::ARROW_UP, [this] { _camera->change_angle(0.0, 1.0); }},
      {Key::ARROW_DOWN, [this] { _camera->change_angle(0.0, -1.0); }},
      {Key::ARROW_LEFT, [this] { _camera->change_angle(-1.0, 0.0); }},
      {Key::ARROW_RIGHT, [this] { _camera->change_angle(1.0, 0.0); }},
      {Key::PERIOD, [this] { _camera->zoom(-1.0); }},
      {Key::COMMA, [this] { _camera->zoom(1.0); }},
  };
  for (const auto& [key, action] : camera_keys) {
    table.emplace_back(engine::pressed(key), action);
    table.emplace_back(engine::repeated(key), action);
  }
  // 1..9 recall a stored view, Control with the digit stores the current one there.
  for (int n = 1; n <= 9; ++n) {
    table.emplace_back(engine::pressed(engine::digit_key(n)), [this, n] {
      // Only a save file written by something else can lack a slot; then the key does nothing.
      auto it = _stat->camera_angles.find(n);
      if (it == _stat->camera_angles.end()) return;
      const auto& [orbit, elevation, radius] = it->second;
      _camera->set_angle(orbit, elevation, radius);
    });
    table.emplace_back(engine::with_control(engine::pressed(engine::digit_key(n))), [this, n] {
      _stat->camera_angles[n] = _camera->get_angle();
      _play_sound(SoundScene::SE_STORED);
    });
  }
  return table;
}

void Main::_assign_events_in_game() {
  for (auto& [key, action] : _play_bindings()) accept(key, std::move(action));
}

void Main::_unassign_events_in_game() {
  for (const auto& binding : _play_bindings()) ignore(binding.first);
}

void Main::_launch_ball() {
  if (_ball->is_moving || _is_paused || _is_mouse_within_slider_panel()) return;
  if (_recording) _pending_commands.push_back(PlayCommand::LAUNCH);
  _launch_now();
}

void Main::_launch_now() {
  _set_cursor_hidden(true);
  _ball->direction_vector =
      spherical_to_cartesian(_ball->speed, constants::LAUNCH_AZIMUTH, constants::LAUNCH_ELEVATION);
  _ball->is_moving = true;
  _hint_panel->stash();
  _slider_panel->stash();
  _stopwatch.start(_play_clock);
}

void Main::_pause_or_resume() {
  if (_recording) _pending_commands.push_back(PlayCommand::PAUSE);
  _is_paused = !_is_paused;
  if (_is_paused) {
    if (_ball->is_moving) _stopwatch.stop(_play_clock);
    _hint_panel->unstash();
    _pause_panel->unstash();
  } else {
    // Resuming with the ball still held keeps the hint up until the launch.
    if (_ball->is_moving) {
      _stopwatch.start(_play_clock);
      _hint_panel->stash();
    }
    _pause_panel->stash();
  }
}

void Main::_manage_game_flow() {
  ReplayFrame& frame = _frame;
  frame.commands.clear();
  frame.settings.reset();
  frame.has_pointer = frame.recentred_x = frame.recentred_y = false;
  if (_play_back) {
    // Applies the frame's launch, pause and settings, as the player's input did when recorded.
    if (!_next_played_back_frame(frame)) return;
  } else {
    frame.dt = clock.get_dt();
    frame.commands.swap(_pending_commands);
  }
  _play_frame(frame);
}

void Main::_play_frame(ReplayFrame& frame) {
  if (_is_paused) {
    // Paused frames change nothing; only one that paused or resumed is worth keeping.
    if (!frame.commands.empty()) _record_frame(frame);
    return;
  }
  _play_clock += frame.dt;
  if (_ball->is_moving) {
    const double elapsed = _stopwatch.get_time(_play_clock);
    if (std::floor(elapsed) != _shown_elapsed_time) {
      _shown_elapsed_time = std::floor(elapsed);
      _status_panel->set_elapsed_time(elapsed);
    }
  } else {
    if (!_play_back) {
      // Read into the record itself: a continued game's settings are saved with that very record.
      _slider_panel->get_values(*_stat);
      _record_settings(frame);
    }
    _set_paddle_color();
    _set_volume_for_all_sounds();
  }
  const double dt = frame.dt;
  _move_paddle(dt, frame);
  _move_effect_items(dt);
  _move_ball(dt);
  _record_frame(frame);

  // A frame that loses the last ball is lost even if it also broke the last block.
  if (_balls_left < 0) {
    _end_play(GameScene::GAME_OVER);
    return;
  }
  const bool any_block_left = std::any_of(_blocks.begin(), _blocks.end(),
                                          [](const std::shared_ptr<Block>& b) { return !b->is_empty(); });
  if (!any_block_left) {
    _stopwatch.stop(_play_clock);
    _ball->reach_marker.stash();
    _end_play(GameScene::STAGE_CLEARED);
  }
}

void Main::_end_play(GameScene next_scene) {
  if (_play_back) {
    // A replay ends on the picture of its last frame; the viewer leaves with Escape.
    _play_back_frame = _play_back->frames.size();
    _has_played_back = true;
    return;
  }
  _finish_recording(next_scene == GameScene::STAGE_CLEARED ? ReplayEnd::CLEARED : ReplayEnd::LOST);
  // The scene is entered on the next frame, and that frame's input comes first: the play keys
  // must already be gone, or a space or a right click in between would undo the ending.
  _unassign_events_in_game();
  _next_scene = next_scene;
}

void Main::_on_ball_loss() {
  _stopwatch.stop(_play_clock);
  _paddle_effect = PaddleEffect::NONE;
  _speed_effect = SpeedEffect::NONE;
  _balls_left -= 1;
  _status_panel->set_balls_left(_balls_left);
  _paddle->change_scale(_current_stage, 1.0);
  _ball->change_speed(_current_stage, 1.0);
  _ball->reach_marker.stash();
  _play_sound(SoundScene::SE_LOST_BALL);
  _ball->is_moving = false;
  // Put the ball back on the paddle now rather than on the next frame: a click that arrives
  // before the next frame's step would otherwise launch it from where it was lost, outside the box.
  _paddle->set_pos(_restrict_paddle_movement(_paddle->get_pos()));
  _move_ball(0.0);
}
