// Advancing a stage frame by frame and recording it.
#include "play/play_session.h"

#include <algorithm>

#include "play/constants.h"

// Runs a stage through the play world one frame at a time and, when recording, passes each frame
// the world counted to a recorder. start must come before advance, and finish_recording drops the
// recorder. Once the recorder has no room, the outcome at that moment is kept in the cut and later
// frames go unrecorded, so the finished replay ends there.
PlaySession::PlaySession(BodyModels models) : _world(std::move(models)) {}

void PlaySession::start(const ReplaySetup& setup, bool record, size_t max_recording_bytes) {
  _world.set_up_stage(setup.stage);
  // Clears any cut from an earlier stage; otherwise this stage's recording would finish with that
  // stage's outcome.
  _cut.reset();
  _recorder.reset();
  if (record) _recorder.emplace(constants::VERSION, setup, max_recording_bytes);
}

const PlayEvents& PlaySession::advance(const PlayInput& input) {
  // A frame that might not fit is not begun: the recording ends where the stage stood.
  if (_recorder && !_cut && !_recorder->has_room()) {
    _cut = outcome();
    _cut->end = ReplayEnd::CUT;
  }
  const PlayEvents& events = _world.step(input);
  // Only frames that counted are recorded, in the form the world took them, so play_back reads
  // back exactly these inputs.
  if (_recorder && !_cut && _world.last_step_counts()) _recorder->add(_world.last_input());
  return events;
}

std::optional<std::string> PlaySession::finish_recording(ReplayEnd end) {
  if (!_recorder) return std::nullopt;
  ReplayOutcome recorded = outcome();
  recorded.end = end;
  // A cut recording keeps the outcome from where it stopped, and the given end is not used.
  std::string bytes = _recorder->finish(_cut ? *_cut : recorded);
  _recorder.reset();
  return bytes;
}

ReplayOutcome PlaySession::outcome() const {
  ReplayOutcome outcome;
  const int blocks_left = _world.blocks_left();
  outcome.end = _world.is_lost() ? ReplayEnd::LOST : blocks_left == 0 ? ReplayEnd::CLEARED : ReplayEnd::LEFT;
  // Clamped to the bounds in constants; a balls_left of -1 still means the stage is lost.
  outcome.clear_time = std::clamp(_world.stage_time(), 0.0, constants::MAX_CLEAR_TIME);
  outcome.blocks_left = blocks_left;
  outcome.balls_left = std::clamp(_world.balls_left(), -1, constants::MAX_BALLS_LEFT);
  return outcome;
}
