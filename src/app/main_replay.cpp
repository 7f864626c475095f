// Keeping each stage's recording (the play session records it) and playing a recorded stage back
// through the same session, one recorded frame at a time.
#include <algorithm>
#include <cstdio>

#include "app/main.h"
#include "engine/keys.h"
#include "play/constants.h"
#include "records/replay_files.h"
#include "records/status.h"
#include "scene/my_camera.h"
#include "screens/hint_panel.h"
#include "screens/replay_panel.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"

void Main::seed_random(uint64_t seed) { _game_random.seed(seed); }

double Main::stage_time() const { return _session.world().stage_time(); }

// Only play times: a stage left in flight keeps its stopwatch as it was.
bool Main::is_timing() const {
  return _current_scene == GameScene::GAME_PLAY && _session.world().is_timing();
}

uint64_t Main::play_hash() const { return _session.hash(); }

void Main::_finish_recording(ReplayEnd end) {
  if (!_session.is_recording()) return;
  const size_t frames = _session.recorded_frames();
  std::optional<std::string> bytes = _session.finish_recording(end);
  if (!bytes) return;
  const int stage = _session.world().stage();
  if (_replay_keeping == ReplayKeeping::TO_FILES) {
    // A stage left before its first frame has nothing to show.
    if (frames > 0) _last_replay_file = save_replay_bytes(*bytes, stage, "replays", wall_clock_now());
  } else if (_replay_keeping == ReplayKeeping::IN_MEMORY) {
    _last_replay = decode_replay(*bytes, constants::VERSION);
  }
}

void Main::_start_play_back() {
  const ReplaySetup& s = _play_back->setup();
  _stat = std::make_shared<Status>(true);  // a record of its own, never saved
  _stat->is_hard_mode = s.stage.is_hard_mode;
  _stat->last_stage_balls = s.stage.balls_left;
  _current_stage = s.stage.stage;
  take_play_settings(*_stat, s.stage.settings);
  _camera->set_angle(s.camera[0], s.camera[1], s.camera[2]);
  _slider_panel->set_values(*_stat);
  _configure_game();
  _show_play_panels();
  // The viewer turns the camera; the recording alone launches, pauses and moves the paddle.
  _assign_events_in_game();
  for (const engine::Key key : {engine::Key::SPACE, engine::Key::MOUSE1, engine::Key::MOUSE3})
    _app.ignore(engine::pressed(key));
  _replay_panel->show(/*has_ended=*/false);
  _current_scene = _next_scene = GameScene::GAME_PLAY;
}

bool Main::_next_played_back_frame(PlayInput& frame) {
  if (_has_played_back) return false;
  try {
    if (_play_back->next(frame)) {
      if (frame.settings) {
        take_play_settings(*_stat, *frame.settings);
        _slider_panel->set_values(*_stat);
      }
      return true;
    }
  } catch (const ReplayError& e) {
    // The file changed under the viewer since it was checked: the playback ends where it is.
    std::fprintf(stderr, "orvanel: %s\n", e.what());
  }
  _end_play_back();
  return false;
}

void Main::_end_play_back() {
  _has_played_back = true;
  _replay_panel->show(/*has_ended=*/true);
}
