// Stage set-up and the play loop: the stage set up in the play session and put on show, the
// stage's music, the keys and buttons of play, and one frame of play: the player's input read
// into the frame, the session advanced by it, then what its events mean on screen and in the
// speakers.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "play/block_placer.h"
#include "play/constants.h"
#include "play/helper.h"
#include "records/records.h"
#include "records/status.h"
#include "scene/my_camera.h"
#include "scene/world_view.h"
#include "screens/hint_panel.h"
#include "screens/pause_panel.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"

void Main::_configure_game() {
  ReplaySetup setup;
  if (_play_back) {
    setup = _play_back->setup();
  } else {
    // Each stage has a random source of its own, so a replay of it needs its seed and nothing more.
    setup.stage = {.stage = _current_stage,
                   .is_hard_mode = _stat->is_hard_mode,
                   .balls_left = _stat->last_stage_balls,
                   .paddle_effect = paddle_effect_of(*_stat),
                   .speed_effect = speed_effect_of(*_stat),
                   .seed = _game_random(),
                   .settings = play_settings_of(*_stat),
                   // The pointer's travel carries over from the last stage.
                   .pointer = _session.world().last_pointer()};
    setup.camera = _camera->get_angle();
  }
  _pending_commands.clear();
  _session.start(setup, _replay_keeping != ReplayKeeping::NONE && !_play_back);
  _view->show_stage(_session.world());
  _view->show_settings(_session.world().settings());
  _change_bgm();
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
  const int max_durability = std::min(_session.world().max_durability(), 4);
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
  for (auto& [key, action] : _play_bindings()) _app.accept(key, std::move(action));
}

void Main::_unassign_events_in_game() {
  for (const auto& binding : _play_bindings()) _app.ignore(binding.first);
}

void Main::_launch_ball() {
  if (_is_mouse_within_slider_panel()) return;
  _pending_commands.push_back(PlayCommand::LAUNCH);
}

void Main::_pause_or_resume() { _pending_commands.push_back(PlayCommand::PAUSE); }

void Main::_manage_game_flow() {
  PlayInput& frame = _frame;
  if (_play_back) {
    if (!_next_played_back_frame(frame)) return;
  } else {
    frame.dt = _app.clock.get_dt();
    frame.commands.swap(_pending_commands);
    _pending_commands.clear();
    frame.settings.reset();
    frame.has_pointer = frame.recentred_x = frame.recentred_y = false;
    // Nothing is read while paused: the pointer stays where the player leaves it.
    if (!_session.world().is_paused()) {
      _read_settings(frame);
      _read_pointer(frame);
    }
  }
  _play_frame(frame);
}

void Main::_play_frame(const PlayInput& frame) {
  const PlayEvents& events = _session.advance(frame);
  const PlayWorld& world = _session.world();
  if (!world.last_step_counts()) return;
  if (_keeps_frame_hashes) _frame_hashes.push_back(play_hash());
  if (!world.is_paused() && !world.ball().is_moving) {
    _view->show_settings(world.settings());
    _set_volume_for_all_sounds();
  }
  const double elapsed = world.stage_time();
  if (std::floor(elapsed) != _shown_elapsed_time) {
    _shown_elapsed_time = std::floor(elapsed);
    _status_panel->set_elapsed_time(elapsed);
  }
  _view->follow(world);
  _view->show_events(events);
  _show_events(events);
}

void Main::_show_events(const PlayEvents& events) {
  for (const PlayEvent& event : events) {
    switch (event.type) {
      case PlayEventType::WALL_HIT:
        _play_sound(SoundScene::SE_HIT_WALL);
        break;
      case PlayEventType::PADDLE_HIT:
        _play_sound(SoundScene::SE_HIT_PADDLE);
        break;
      case PlayEventType::BLOCK_HIT:
        _play_sound(SoundScene::SE_HIT_BLOCK);
        break;
      case PlayEventType::BLOCK_BROKEN:
        _play_sound(SoundScene::SE_DESTROY_BLOCK);
        break;
      case PlayEventType::ITEM_RELEASED:
      case PlayEventType::ITEM_DISCARDED:
        break;
      case PlayEventType::ITEM_CAUGHT:
        _status_panel->set_balls_left(event.balls_left);
        _play_sound(event.is_bonus ? SoundScene::SE_GOT_BONUS : SoundScene::SE_GOT_PENALTY);
        break;
      case PlayEventType::BALL_LOST:
        _status_panel->set_balls_left(event.balls_left);
        _play_sound(SoundScene::SE_LOST_BALL);
        break;
      case PlayEventType::STAGE_CLEARED:
        _end_play(GameScene::STAGE_CLEARED);
        break;
      case PlayEventType::GAME_OVER:
        _end_play(GameScene::GAME_OVER);
        break;
      case PlayEventType::LAUNCHED:
        _set_cursor_hidden(true);
        _hint_panel->stash();
        _slider_panel->stash();
        break;
      case PlayEventType::PAUSED:
        _hint_panel->unstash();
        _pause_panel->unstash();
        break;
      case PlayEventType::RESUMED:
        // Resuming with the ball still held keeps the hint up until the launch.
        if (event.is_ball_moving) _hint_panel->stash();
        _pause_panel->stash();
        break;
    }
  }
}

void Main::_end_play(GameScene next_scene) {
  if (_play_back) {
    // A replay ends on the picture of its last frame; the viewer leaves with Escape.
    _end_play_back();
    return;
  }
  _finish_recording(next_scene == GameScene::STAGE_CLEARED ? ReplayEnd::CLEARED : ReplayEnd::LOST);
  // The scene is entered on the next frame, and that frame's input comes first: the play keys
  // must already be gone, or a space or a right click in between would undo the ending.
  _unassign_events_in_game();
  _next_scene = next_scene;
}
