// Replays recorded by an earlier build of the game must still play back to the very same game:
// the same world, bit for bit, frame by frame (by its hash) and the same outcome. A change to any
// rule of play, or to the order in which the stage's random source is drawn, shows here. A change
// meant to alter the game is to record the files again and say so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "play/play_session.h"
#include "play/replay.h"
#include "support/play_world_fixture.h"

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct RecordedStage {
  const char* file;
  size_t frames;
  size_t probe_frame;  // a frame in the middle, 1-based
  uint64_t probe_hash;
  uint64_t last_hash;
};

}  // namespace

TEST(RecordedReplays, PlayBackToTheGameTheyRecorded) {
  // Hard mode, stage 3, lost: items caught and missed, balls lost, a penalty surge or two.
  const RecordedStage stages[] = {
      {"hard_stage3_lost.rpl", 1453, 700, 11231400587149630552ull, 5753494988664819324ull},
  };
  for (const RecordedStage& stage : stages) {
    SCOPED_TRACE(stage.file);
    const std::string bytes = read_bytes(std::string(ORVANEL_TEST_REPLAYS) + "/" + stage.file);
    ASSERT_FALSE(bytes.empty());
    // Played back in a session of its own: no game, no window.
    ReplayReader reader = open_replay_bytes(bytes, recorded_game_version(bytes));
    PlaySession session(game_models());
    std::vector<uint64_t> hashes;
    const ReplayOutcome outcome = play_back(session, reader, [&] { hashes.push_back(session.hash()); });
    ASSERT_EQ(hashes.size(), stage.frames);
    EXPECT_EQ(hashes[stage.probe_frame - 1], stage.probe_hash);
    EXPECT_EQ(hashes.back(), stage.last_hash);
    EXPECT_EQ(outcome, reader.outcome());
  }
}
