// Replays of a chosen size for the memory figure of `orvanel --replay FILE --check`: a stage whose
// ball waits on the paddle, the pointer swaying it from side to side in one frame of eight and
// resting outside the window in the others (the smallest frames, so the most of them a file can
// hold), recorded for as many frames as fill the size, with the outcome the frames come to. Also a file whose
// frame count claims more frames than it holds. See bench/replay_memory.sh.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/context.h"
#include "engine/loader.h"
#include "play/constants.h"
#include "play/play_session.h"
#include "play/replay.h"
#include "scene/body_models.h"

namespace bench {

int write_replay(double mebibytes, const char* path, bool lying_count) {
  const size_t target = static_cast<size_t>(mebibytes * 1024.0 * 1024.0);
  ReplaySetup setup;
  setup.stage.stage = 20;
  setup.stage.seed = 7;
  setup.camera = {constants::ORBIT_ANGLE, constants::ELEVATION_ANGLE, constants::ORBIT_RADIUS};
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  PlaySession session(load_body_models(loader));
  session.start(setup, /*record=*/false);
  const bool one_frame = target < 1024;
  ReplayRecorder recorder(constants::VERSION, setup,
                          one_frame ? SIZE_MAX : std::min(target, MAX_REPLAY_FILE_BYTES));
  PlayInput frame{.dt = 1.0 / 60.0};
  for (long n = 0; recorder.has_room(); ++n) {
    frame.has_pointer = n % 8 == 0;
    frame.pointer =
        engine::Vec2(frame.has_pointer ? 0.3 * std::sin(static_cast<double>(n) * 0.005) : 0.0, 0.0);
    session.advance(frame);
    recorder.add(session.world().last_input());
    if (one_frame) break;
  }
  const ReplayOutcome outcome = session.outcome();
  const size_t frames = recorder.frame_count();
  std::string bytes = recorder.finish(outcome);
  if (lying_count) {
    // The count says the most a file of this size could hold; the frames stop far short of it.
    // It stands just before the frames: where an empty replay has its last 25 bytes (count,
    // outcome and checksum).
    const size_t at = ReplayRecorder(constants::VERSION, setup).finish(outcome).size() - 25;
    const uint32_t claim = static_cast<uint32_t>(bytes.size() / 9);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((claim >> (8 * i)) & 0xFFu);
    const uint32_t crc = replay_checksum(bytes.data(), bytes.size() - 4);
    for (size_t i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFu);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  std::printf("%s: %zu bytes, %zu frames%s\n", path, bytes.size(), frames,
              lying_count ? ", frame count overstated" : "");
  return 0;
}

}  // namespace bench
