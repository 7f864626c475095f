// Feeds arbitrary bytes to the replay reader. A read either fails with a ReplayError or yields a
// replay that writes back to the very same bytes. The bytes are also tried with their checksum
// made right, so that the fuzzer reaches past the checksum into every field. A replay that reads
// is then played back (its first frames) in a play session, with the game's own models: whatever
// the file holds, play must be able to use it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/context.h"
#include "engine/loader.h"
#include "play/constants.h"
#include "play/play_session.h"
#include "play/replay.h"
#include "scene/body_models.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

constexpr size_t FRAMES_PLAYED = 300;

void try_bytes(const std::string& bytes) {
  Replay replay;
  try {
    replay = decode_replay(bytes, constants::VERSION);
  } catch (const ReplayError&) {
    return;
  }
  require(encode_replay(replay) == bytes);
  if (replay.frames.size() > FRAMES_PLAYED) replay.frames.resize(FRAMES_PLAYED);
  static const BodyModels models = [] {
    const auto context = engine::EngineContext::create();
    engine::Loader loader(*context);
    return load_body_models(loader);
  }();
  PlaySession session(models);
  ReplayReader reader = open_replay_bytes(encode_replay(replay), constants::VERSION);
  const ReplayOutcome outcome = play_back(session, reader, [] {});
  require(outcome.clear_time >= 0.0 && outcome.clear_time <= constants::MAX_CLEAR_TIME);
  require(outcome.balls_left >= -1 && outcome.balls_left <= constants::MAX_BALLS_LEFT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try_bytes(bytes);
  if (size >= 4) {
    std::string fixed = bytes;
    const uint32_t crc = replay_checksum(fixed.data(), fixed.size() - 4);
    for (size_t i = 0; i < 4; ++i) fixed[fixed.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFu);
    if (fixed != bytes) try_bytes(fixed);
  }
  return 0;
}
