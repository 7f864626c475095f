// Stage set-up and the play loop: the play world's stage and the pictures of its blocks and
// items, the stage's music, the keys and buttons of play, launching and pausing, and one frame
// of play: the world's step, then what its events mean on screen and in the speakers.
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
#include "front_plane.h"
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
  // Each stage has a random source and a play clock of its own, so a replay of it needs its seed
  // and nothing more.
  const uint64_t seed = _play_back ? _play_back->setup.seed : _game_random();
  _world.set_up_stage({.stage = _current_stage,
                       .is_hard_mode = _stat->is_hard_mode,
                       .balls_left = _stat->last_stage_balls,
                       .paddle_effect = _world.paddle_effect,
                       .speed_effect = _world.speed_effect,
                       .seed = seed});
  _place_stage_nodes();
  _follow_world();
  _change_bgm();
  _start_recording(seed);
}

void Main::_place_stage_nodes() {
  _remove_stage_nodes();
  const engine::Vec3 shadow_vector = _get_shadow_unit_vector();
  // All a block's shadow needs of the field: the right wall's x, the back wall's y, the floor's z.
  const engine::Vec3 walls(_world.field.max_x(), _world.field.max_y(), _world.field.min_z());
  for (const BlockBody& body : _world.blocks) {
    auto block = std::make_unique<Block>(*this, std::to_string(body.layer), body.durability);
    block->set_pos(body.pos);
    block->put_shadow(*this, shadow_vector, walls, _front_plane->get_intersection(shadow_vector, body.pos));
    _block_nodes.push_back(std::move(block));
  }
  for (const ItemBody& body : _world.items) {
    auto item = std::make_unique<EffectItem>(*this, body.type, body.index);
    item->set_pos(body.pos);
    item->shadow_vector = shadow_vector;
    _item_nodes.push_back(std::move(item));
  }
}

void Main::_remove_stage_nodes() {
  for (auto& block : _block_nodes) block->remove_node();
  for (auto& item : _item_nodes) item->remove_node();
  _block_nodes.clear();
  _item_nodes.clear();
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
  const int max_durability = std::min(_world.max_durability(), 4);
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
  if (_is_mouse_within_slider_panel()) return;
  // Only a launch the world took is recorded: one it refuses (ball in flight, play paused) would
  // be refused again when played back anyway.
  if (_launch_now() && _recording) _pending_commands.push_back(PlayCommand::LAUNCH);
}

bool Main::_launch_now() {
  if (!_world.launch()) return false;
  _set_cursor_hidden(true);
  _hint_panel->stash();
  _slider_panel->stash();
  return true;
}

void Main::_pause_or_resume() {
  if (_recording) _pending_commands.push_back(PlayCommand::PAUSE);
  _world.pause_or_resume();
  if (_world.is_paused) {
    _hint_panel->unstash();
    _pause_panel->unstash();
  } else {
    // Resuming with the ball still held keeps the hint up until the launch.
    if (_world.ball.is_moving) _hint_panel->stash();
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
  if (_world.is_paused) {
    // Paused frames change nothing; only one that paused or resumed is worth keeping.
    if (!frame.commands.empty()) _record_frame(frame);
    return;
  }
  const bool was_moving = _world.ball.is_moving;
  if (!was_moving) {
    if (!_play_back) {
      // Read into the record itself: a continued game's settings are saved with that very record.
      _slider_panel->get_values(*_stat);
      _record_settings(frame);
    }
    _set_paddle_color();
    _set_volume_for_all_sounds();
  }
  if (!_play_back) _read_pointer(frame);
  _world.horizontal_mouse_sensitivity = _stat->horizontal_mouse_sensitivity;
  _world.vertical_mouse_sensitivity = _stat->vertical_mouse_sensitivity;
  const PlayEvents& events = _world.step({.dt = frame.dt,
                                          .has_pointer = frame.has_pointer,
                                          .pointer = engine::Vec2(frame.pointer_x, frame.pointer_y),
                                          .recentred_x = frame.recentred_x,
                                          .recentred_y = frame.recentred_y});
  _record_frame(frame);
  if (was_moving) {
    const double elapsed = _world.stage_time();
    if (std::floor(elapsed) != _shown_elapsed_time) {
      _shown_elapsed_time = std::floor(elapsed);
      _status_panel->set_elapsed_time(elapsed);
    }
  }
  _follow_world();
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
        _block_nodes[static_cast<size_t>(event.index)]->show_durability(
            _world.blocks[static_cast<size_t>(event.index)].durability);
        _play_sound(SoundScene::SE_HIT_BLOCK);
        break;
      case PlayEventType::BLOCK_BROKEN:
        _block_nodes[static_cast<size_t>(event.index)]->remove_node();
        _play_sound(SoundScene::SE_DESTROY_BLOCK);
        break;
      case PlayEventType::ITEM_RELEASED: {
        // Its shadow is placed at once, not left where it was made until the next frame.
        EffectItem& item = *_item_nodes[static_cast<size_t>(event.index)];
        item.move_start();
        _move_item_shadow(item);
        break;
      }
      case PlayEventType::ITEM_CAUGHT:
        _item_nodes[static_cast<size_t>(event.index)]->remove_node();
        _status_panel->set_balls_left(_world.balls_left);
        _play_sound(_world.items[static_cast<size_t>(event.index)].is_bonus ? SoundScene::SE_GOT_BONUS
                                                                            : SoundScene::SE_GOT_PENALTY);
        break;
      case PlayEventType::ITEM_DISCARDED:
        _item_nodes[static_cast<size_t>(event.index)]->remove_node();
        break;
      case PlayEventType::BALL_LOST:
        _status_panel->set_balls_left(_world.balls_left);
        _ball->reach_marker.stash();
        _play_sound(SoundScene::SE_LOST_BALL);
        break;
      case PlayEventType::STAGE_CLEARED:
        _ball->reach_marker.stash();
        _end_play(GameScene::STAGE_CLEARED);
        break;
      case PlayEventType::GAME_OVER:
        _end_play(GameScene::GAME_OVER);
        break;
    }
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
