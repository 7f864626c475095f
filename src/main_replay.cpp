// Recording each stage as it is played (its set-up, then every frame's time and input) and
// playing a recorded stage back through the same frame of play. Nothing a rule reads comes from
// outside the recording: the stage's random source is seeded from it, the stopwatch and the items'
// pulse run on the play clock, and the pointer, the clicks and the settings are the recorded ones.
#include <algorithm>

#include "constants.h"
#include "engine/keys.h"
#include "main.h"
#include "my_camera.h"
#include "screens/hint_panel.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"
#include "status.h"

namespace {

// The four values packed here are the ones a replay tracks from the player's settings.
ReplaySettings settings_of(const Status& stat) {
  return {stat.horizontal_mouse_sensitivity, stat.vertical_mouse_sensitivity, stat.paddle_color,
          stat.paddle_transparency};
}

// This is the inverse of settings_of and writes only those four fields.
void apply_settings(Status& stat, const ReplaySettings& settings) {
  stat.horizontal_mouse_sensitivity = settings.horizontal_mouse_sensitivity;
  stat.vertical_mouse_sensitivity = settings.vertical_mouse_sensitivity;
  stat.paddle_color = settings.paddle_color;
  stat.paddle_transparency = settings.paddle_transparency;
}

}  // namespace

// _configure_game draws each stage's seed from this generator whenever it is not playing back.
void Main::seed_random(uint64_t seed) { _game_random.seed(seed); }

double Main::stage_time() const { return _world.stage_time(); }

bool Main::is_timing() const { return _world.stopwatch.is_running(); }

uint64_t Main::play_hash() const { return _world.hash(); }

// A lost game takes precedence. Otherwise zero blocks means cleared and anything else means left.
// The time and ball count are clamped, with balls kept within [-1, MAX_BALLS_LEFT].
ReplayOutcome Main::play_outcome() const {
  ReplayOutcome outcome;
  const int blocks_left = _world.blocks_left();
  outcome.end = _world.is_lost() ? ReplayEnd::LOST : blocks_left == 0 ? ReplayEnd::CLEARED : ReplayEnd::LEFT;
  outcome.clear_time = std::clamp(stage_time(), 0.0, constants::MAX_CLEAR_TIME);
  outcome.blocks_left = blocks_left;
  outcome.balls_left = std::clamp(_world.balls_left, -1, constants::MAX_BALLS_LEFT);
  return outcome;
}

// Any earlier recording and any queued commands are dropped first so nothing carries over between
// stages. Nothing is recorded when keeping is NONE or during play back.
void Main::_start_recording(uint64_t seed) {
  _recording.reset();
  _pending_commands.clear();
  if (_replay_keeping == ReplayKeeping::NONE || _play_back) return;
  Replay replay;
  replay.game_version = constants::VERSION;
  ReplaySetup& s = replay.setup;
  s.stage = _current_stage;
  s.is_hard_mode = _stat->is_hard_mode;
  s.balls_left = _world.balls_left;
  // The effects are stored as 1, -1 or 0, and _start_play_back decodes them by sign.
  s.paddle_effect = _world.paddle_effect == PaddleEffect::EXPANDING   ? 1
                    : _world.paddle_effect == PaddleEffect::SHRINKING ? -1
                                                                      : 0;
  s.speed_effect = _world.speed_effect == SpeedEffect::ACCELERATING   ? 1
                   : _world.speed_effect == SpeedEffect::DECELERATING ? -1
                                                                      : 0;
  s.seed = seed;
  s.settings = settings_of(*_stat);
  s.camera = _camera->get_angle();
  // The pointer's last position is stored so the first played-back frame measures the same paddle
  // delta.
  s.pointer_x = _world.prev_mouse_pos.x;
  s.pointer_y = _world.prev_mouse_pos.y;
  // This baseline lets _record_settings write settings into a frame only when they differ from the
  // last written ones.
  _recorded_settings = s.settings;
  _recording = std::move(replay);
}

void Main::_record_frame(const ReplayFrame& frame) {
  if (_recording) _recording->frames.push_back(frame);
  // Hashes are kept independently of any recording, one for each frame recorded.
  if (_keeps_frame_hashes) _frame_hashes.push_back(play_hash());
}

void Main::_record_settings(ReplayFrame& frame) {
  if (!_recording) return;
  const ReplaySettings now = settings_of(*_stat);
  if (_recorded_settings != now) frame.settings = _recorded_settings = now;
}

// The caller's end replaces the one play_outcome computes. A file is written only for TO_FILES
// with at least one frame, but _last_replay is kept either way.
void Main::_finish_recording(ReplayEnd end) {
  if (!_recording) return;
  Replay replay = std::move(*_recording);
  _recording.reset();
  replay.outcome = play_outcome();
  replay.outcome.end = end;
  if (_replay_keeping == ReplayKeeping::TO_FILES && !replay.frames.empty())
    _last_replay_file = save_replay(replay, "replays", wall_clock_now());
  _last_replay = std::move(replay);
}

void Main::_start_play_back() {
  const ReplaySetup& s = _play_back->setup;
  _stat = std::make_shared<Status>(true);  // a record of its own, never saved
  _stat->is_hard_mode = s.is_hard_mode;
  _stat->last_stage_balls = s.balls_left;
  apply_settings(*_stat, s.settings);
  _current_stage = s.stage;
  // Any positive value decodes as expanding and any negative value as shrinking, matching the 1
  // and -1 written by _start_recording.
  _world.paddle_effect = s.paddle_effect > 0   ? PaddleEffect::EXPANDING
                         : s.paddle_effect < 0 ? PaddleEffect::SHRINKING
                                               : PaddleEffect::NONE;
  _world.speed_effect = s.speed_effect > 0   ? SpeedEffect::ACCELERATING
                        : s.speed_effect < 0 ? SpeedEffect::DECELERATING
                                             : SpeedEffect::NONE;
  _camera->set_angle(s.camera[0], s.camera[1], s.camera[2]);
  _world.prev_mouse_pos = engine::Vec2(s.pointer_x, s.pointer_y);
  _slider_panel->set_values(*_stat);
  _set_paddle_color();
  // _configure_game takes the seed from _play_back->setup, so the world rebuilds the recorded
  // stage.
  _configure_game();
  _show_play_panels();
  // The viewer turns the camera; the recording alone launches, pauses and moves the paddle.
  _assign_events_in_game();
  // These are ignored after being assigned, so the viewer keeps the camera keys only.
  for (const engine::Key key : {engine::Key::SPACE, engine::Key::MOUSE1, engine::Key::MOUSE3})
    ignore(engine::pressed(key));
  _current_scene = _next_scene = GameScene::GAME_PLAY;
}

bool Main::_next_played_back_frame(ReplayFrame& frame) {
  // When the frames run out, false tells _manage_game_flow to skip the frame of play.
  if (_play_back_frame >= _play_back->frames.size()) {
    _has_played_back = true;
    return false;
  }
  frame = _play_back->frames[_play_back_frame++];
  // Commands are replayed in their recorded order, and any command other than PAUSE is taken as a
  // launch.
  for (const PlayCommand command : frame.commands) {
    if (command == PlayCommand::PAUSE) {
      _pause_or_resume();
    } else {
      _launch_now();
    }
  }
  // A frame carries settings only where they changed when it was recorded.
  if (frame.settings) {
    apply_settings(*_stat, *frame.settings);
    _slider_panel->set_values(*_stat);
  }
  return true;
}
