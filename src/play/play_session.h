// A stage in play without a window: the play world, what a frame's input does to it, and the
// stage's recording. Live play, a replay played back in the window or checked without one, the
// tests and the benchmarks all advance a stage through this one class, one input record per
// frame, so a recorded stage plays back exactly as it was played.
#pragma once

#include <optional>
#include <string>

#include "play/play_world.h"
#include "play/replay.h"

class PlaySession {
 public:
  explicit PlaySession(BodyModels models = {});

  // Sets a stage up. With `record`, every frame that counts is recorded from here on, in the
  // replay's file form, until the recording is finished or reaches its length limit (play goes on
  // past it; the replay then ends early).
  void start(const ReplaySetup& setup, bool record, size_t max_recording_bytes = MAX_RECORDING_BYTES);
  // One frame of play from its input: the world's step, then the frame recorded as the world
  // took it. The events stay valid until the next frame.
  const PlayEvents& advance(const PlayInput& input);
  // Ends the recording: the replay's bytes with the given end (or, when the recording reached
  // its limit, with where it stopped); nothing when there was no recording.
  std::optional<std::string> finish_recording(ReplayEnd end);
  bool is_recording() const { return _recorder.has_value(); }
  size_t recorded_frames() const { return _recorder ? _recorder->frame_count() : 0; }

  const PlayWorld& world() const { return _world; }
  // What the stage has come to so far: lost, cleared or still going on (LEFT), with its time,
  // blocks and balls.
  ReplayOutcome outcome() const;
  // The stage is over: cleared or lost.
  bool has_ended() const { return _world.is_lost() || _world.is_cleared(); }
  // A hash of everything that decides how play goes on.
  uint64_t hash() const { return _world.hash(); }

 private:
  PlayWorld _world;
  std::optional<ReplayRecorder> _recorder;
  std::optional<ReplayOutcome> _cut;  // the stage where the recording reached its limit
};

// Plays a recorded stage back in the session, from its set-up through its frames until the stage
// is over or the frames run out, calling `after_frame()` after every frame that counts. Returns
// how it came out; a recording cut at its length limit comes out as cut where it ends.
template <class AfterFrame>
ReplayOutcome play_back(PlaySession& session, ReplayReader& replay, AfterFrame after_frame) {
  session.start(replay.setup(), /*record=*/false);
  PlayInput frame;
  while (!session.has_ended() && replay.next(frame)) {
    session.advance(frame);
    if (session.world().last_step_counts()) after_frame();
  }
  ReplayOutcome outcome = session.outcome();
  if (replay.outcome().end == ReplayEnd::CUT && outcome.end == ReplayEnd::LEFT) outcome.end = ReplayEnd::CUT;
  return outcome;
}
