// Replays: the file form (round trip, every damaged, cut or foreign file refused with a line that
// says why), the replays folder keeping the newest, and the proof that a stage played back from
// its recording is the same stage, frame by frame.
#include "play/replay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/main.h"
#include "engine/tasks.h"
#include "play/constants.h"
#include "play/play_session.h"
#include "records/replay_files.h"
#include "support/auto_player.h"
#include "support/play_test_support.h"
#include "support/play_world_fixture.h"
#include "support/temp_folder.h"

namespace {

const std::string VERSION = constants::VERSION;

Replay sample_replay() {
  Replay r;
  r.game_version = VERSION;
  r.setup.stage.stage = 7;
  r.setup.stage.is_hard_mode = true;
  r.setup.stage.balls_left = 3;
  r.setup.stage.paddle_effect = PaddleEffect::SHRINKING;
  r.setup.stage.speed_effect = SpeedEffect::ACCELERATING;
  r.setup.stage.seed = 0x0123456789ABCDEFull;
  r.setup.stage.settings = {4600, 2700, 3, 0.55};
  r.setup.camera = {270.0, 12.5, 120.0};
  r.setup.stage.pointer = engine::Vec2(0.25, -0.5);
  PlayInput held;
  held.dt = 1.0 / 60.0;
  held.has_pointer = true;
  held.pointer = engine::Vec2(0.125, -0.0625);
  held.settings = PlaySettings{4700, 2600, 10, 0.1};
  PlayInput launch = held;
  launch.settings.reset();
  launch.commands = {PlayCommand::LAUNCH};
  launch.recentred_x = true;
  PlayInput outside;
  outside.dt = 0.02;
  outside.commands = {PlayCommand::PAUSE, PlayCommand::PAUSE};
  r.frames = {held, launch, outside};
  r.outcome = {ReplayEnd::LOST, 12.75, 4, -1};
  return r;
}

std::string error_of(const std::string& bytes, const std::string& version = VERSION) {
  try {
    decode_replay(bytes, version);
  } catch (const ReplayError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ReplayFile, RoundTripKeepsEveryValueBitForBit) {
  const Replay r = sample_replay();
  const std::string bytes = encode_replay(r);
  EXPECT_EQ(decode_replay(bytes, VERSION), r);
  // Empty replay (the stage left before its first frame) too.
  Replay empty = r;
  empty.frames.clear();
  EXPECT_EQ(decode_replay(encode_replay(empty), VERSION), empty);
  // The CRC is the common CRC-32.
  EXPECT_EQ(replay_checksum("123456789", 9), 0xCBF43926u);
}

TEST(ReplayFile, EveryCutAndEveryChangedByteIsRefused) {
  const std::string bytes = encode_replay(sample_replay());
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_NE(error_of(bytes.substr(0, size)), "") << "cut to " << size;
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ flip);
      EXPECT_NE(error_of(damaged), "") << "byte " << at << " flipped by " << int(flip);
    }
  }
  EXPECT_NE(error_of(bytes + "x"), "");
}

TEST(ReplayFile, ForeignFilesSayWhatTheyAre) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string version;
    const char* says;
  };
  Replay bad_stage = sample_replay();
  bad_stage.setup.stage.stage = 21;
  Replay bad_time = sample_replay();
  bad_time.frames[1].dt = std::numeric_limits<double>::quiet_NaN();
  Replay bad_settings = sample_replay();
  bad_settings.frames[0].settings->paddle_color = 11;
  Replay bad_outcome = sample_replay();
  bad_outcome.outcome.clear_time = -1.0;
  Replay no_version = sample_replay();
  no_version.game_version = "";
  const Case cases[] = {
      {"not ours", "{\"is_new_game\": false}", VERSION, "not an Orvanel replay"},
      {"empty", "", VERSION, "not an Orvanel replay"},
      {"other version", encode_replay(sample_replay()), "9.9.9.9", "recorded by Orvanel"},
      {"no version", encode_replay(no_version), VERSION, "its game version is not readable"},
      // Intact files (the checksum matches) whose values the game cannot play.
      {"stage", encode_replay(bad_stage), VERSION, "stage is out of range"},
      {"frame time", encode_replay(bad_time), VERSION, "frame time is out of range"},
      {"settings", encode_replay(bad_settings), VERSION, "paddle colour is out of range"},
      {"outcome", encode_replay(bad_outcome), VERSION, "time is out of range"},
  };
  for (const Case& c : cases)
    EXPECT_NE(error_of(c.bytes, c.version).find(c.says), std::string::npos) << c.what;
  // The other version's message names both versions.
  const std::string other = error_of(encode_replay(sample_replay()), "9.9.9.9");
  EXPECT_NE(other.find(VERSION), std::string::npos);
  EXPECT_NE(other.find("9.9.9.9"), std::string::npos);
}

TEST(ReplayFile, OnlyARegularFileOfSensibleSizeIsRead) {
  TempFolder folder;
  const auto fifo = folder.path() / "fifo.orvrep";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = folder.path() / "big.orvrep";
  std::ofstream(big) << "";
  std::filesystem::resize_file(big, MAX_REPLAY_FILE_BYTES + 1);
  for (const auto& path : {fifo, big, folder.path(), folder.path() / "missing.orvrep"}) {
    try {
      read_replay_file(path, VERSION);
      ADD_FAILURE() << path << " was read";
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
}

TEST(ReplayFolder, KeepsTheNewestFifty) {
  TempFolder folder;
  const auto replays = folder.path() / "replays";
  Replay r = sample_replay();
  std::vector<std::filesystem::path> written;
  for (int i = 0; i < 53; ++i) {
    r.setup.stage.stage = 1 + i % 20;
    // Two in the same second still get names of their own, in order.
    const auto path = save_replay(r, replays, 1'800'000'000.0 + i / 2);
    ASSERT_TRUE(path);
    written.push_back(*path);
  }
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(replays)) {
    (void)entry;
    ++count;
  }
  EXPECT_EQ(count, MAX_KEPT_REPLAYS);
  for (int i = 0; i < 53; ++i) EXPECT_EQ(std::filesystem::exists(written[i]), i >= 3) << written[i];
  EXPECT_EQ(read_replay_file(written.back(), VERSION), r);
  // A folder that cannot be made is no reason to stop the game.
  std::ofstream(folder.path() / "file") << "x";
  EXPECT_FALSE(save_replay(r, folder.path() / "file" / "replays", 0.0));
}

namespace {

enum class EntryKind { FILE, FOLDER, LINK, FIFO };

// Something standing in the replays folder before a replay is saved, and whether it is still
// there afterwards.
struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::FILE;
  double age_days = 0.0;  // how long before the save it was last changed
  bool survives = true;
};

// `count` names the game gives, a day apart from the first of January of `year`; the first
// `removed` of them are expected to go.
std::vector<FolderEntry> game_replays(int year, int count, int removed) {
  std::vector<FolderEntry> entries;
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "replay-%04d%02d%02d-120000-00-s%02d.orvrep", year, 1 + i / 28,
                  1 + i % 28, 1 + i % 20);
    entries.push_back({name, EntryKind::FILE, 30.0, i >= removed});
  }
  return entries;
}

std::vector<FolderEntry> operator+(std::vector<FolderEntry> a, const std::vector<FolderEntry>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Keeping the newest replays removes only what the game itself wrote: regular files named exactly
// as it names them, in its own folder. Each case is one state of the folder before a save, and says
// which of the things in it must still be there afterwards.
TEST(ReplayFolder, PruningTouchesOnlyTheGamesOwnFiles) {
  namespace fs = std::filesystem;
  // 2030-03-17: after the replays of 2000, before those of 2099.
  constexpr double NOW = 1'900'000'000.0;
  const std::string old_name = "replay-19990101-000000-0";  // + "N-s01.orvrep": sorts before all
  struct Case {
    const char* what;
    bool linked_folder;  // replays/ is a link to a folder elsewhere, which holds the entries
    std::vector<FolderEntry> entries;
  };
  const Case cases[] = {
      {"the player's files and lookalikes among the game's", false,
       std::vector<FolderEntry>{
           {"replay- my run.orvrep"},
           {"replay-0-favourite.orvrep"},
           {old_name + "0-s01.orvrep", EntryKind::FOLDER},
           {old_name + "1-s01.orvrep", EntryKind::LINK},
           {old_name + "2-s01.orvrep", EntryKind::FIFO},
           {old_name + "3-s1.orvrep"},
           {old_name + "4-s001.orvrep"},
           {"replay-1999010a-000000-05-s01.orvrep"},
           {"replay-19990101-0000000-06-s01.orvrep"},
           {old_name + "7-s01.orvrep.bak"},
       } + game_replays(2000, 55, 6)},
      // The new replay, dated 2030, sorts before every one of these and is kept all the same.
      {"fifty replays dated 2099", false, game_replays(2099, 50, 1)},
      {"a linked folder elsewhere holding sixty replays", true, game_replays(2000, 60, 0)},
      {"temporary files, stale and fresh",
       false,
       {
           {"replay-20300101-000000-00-s01.orvrep.1234.tmp", EntryKind::FILE, 2.0, false},
           {"replay-20300101-000000-01-s01.orvrep.tmp", EntryKind::FILE, 2.0, false},
           {"replay-20300317-000000-00-s01.orvrep.77.tmp", EntryKind::FILE, 0.5},
           {"replay-20300101-000000-02-s01.orvrep.12x.tmp", EntryKind::FILE, 2.0},
           {"replay-20300101-000000-03-s01.orvrep.12.tmp.1", EntryKind::FILE, 2.0},
           {"replay- my run.orvrep.12.tmp", EntryKind::FILE, 2.0},
           {"status.json.1234.tmp", EntryKind::FILE, 2.0},
           {"replay-20300101-000000-04-s01.orvrep.99.tmp", EntryKind::LINK, 2.0},
           {"replay-20300101-000000-05-s01.orvrep.98.tmp", EntryKind::FOLDER, 2.0},
           {"replay-20300101-000000-06-s01.orvrep.97.tmp", EntryKind::FIFO, 2.0},
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path replays = root / "replays";
    const fs::path holder = c.linked_folder ? root / "elsewhere" : replays;
    fs::create_directories(holder);
    if (c.linked_folder) fs::create_directory_symlink(holder, replays);
    for (const FolderEntry& e : c.entries) {
      const fs::path at = holder / e.name;
      switch (e.kind) {
        case EntryKind::FILE:
          put_file(at, "x");
          break;
        case EntryKind::FOLDER:
          fs::create_directory(at);
          break;
        case EntryKind::LINK:
          put_file(root / ("target of " + e.name), "the player's");
          fs::create_symlink(root / ("target of " + e.name), at);
          break;
        case EntryKind::FIFO:
          ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
          break;
      }
      const timespec changed{static_cast<time_t>(NOW - e.age_days * 86400.0), 0};
      const timespec times[2] = {changed, changed};
      ASSERT_EQ(::utimensat(AT_FDCWD, at.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << e.name;
    }

    const Replay r = sample_replay();
    const auto written = save_replay(r, replays, NOW);
    ASSERT_TRUE(written);
    EXPECT_TRUE(fs::is_regular_file(holder / written->filename())) << *written << " was not kept";
    if (fs::exists(*written)) {
      EXPECT_EQ(read_replay_file(*written, VERSION), r);
    }
    for (const FolderEntry& e : c.entries) {
      std::error_code ec;
      EXPECT_EQ(fs::exists(fs::symlink_status(holder / e.name, ec)), e.survives) << e.name;
      if (e.kind == EntryKind::LINK) {
        EXPECT_EQ(file_bytes(root / ("target of " + e.name)), "the player's");
      }
    }
  }
}

// A replays folder that is a file or a link leading nowhere is not the game's: nothing is written.
TEST(ReplayFolder, OnlyAFolderHoldsReplays) {
  TempFolder root;
  put_file(root / "replays", "mine");
  EXPECT_FALSE(save_replay(sample_replay(), root / "replays", 0.0));
  EXPECT_EQ(file_bytes(root / "replays"), "mine");
  std::filesystem::create_symlink(root / "nowhere", root / "linked");
  EXPECT_FALSE(save_replay(sample_replay(), root / "linked", 0.0));
  EXPECT_FALSE(std::filesystem::exists(root / "nowhere"));
}

// The automatic player plays stages 1 to 3 (and leaves the fourth) in each mode with two seeds,
// recording every stage; each recording, through its file form, is then played back in a fresh
// game, and the hash of the play world after every frame must match the one taken when it was
// played. The two runs happen at different wall-clock times with different game seeds, so a rule
// that read the wall clock or an unseeded source would show here.
TEST(ReplayDeterminism, StagesPlayedBackMatchFrameByFrame) {
  for (const bool hard : {false, true}) {
    for (const uint64_t seed : {3u, 8u}) {
      SCOPED_TRACE(std::string(hard ? "hard" : "normal") + " seed " + std::to_string(seed));
      WorkingFolder cwd;
      std::vector<Replay> recorded;
      std::vector<uint64_t> hashes;
      {
        MainOptions options;
        options.replays = ReplayKeeping::IN_MEMORY;
        Main app(engine::WindowMode::VIRTUAL, {}, std::move(options));
        app.keep_frame_hashes(true);
        AutoPlayerOptions player_options;
        player_options.seed = seed;
        player_options.hard_mode = hard;
        player_options.quit_at_stage = 4;
        AutoPlayer player(app, player_options);
        player.play([&](Main& m) {
          const auto& last = m.last_replay();
          const auto key = [](const Replay& r) {
            return std::make_tuple(r.setup.stage.stage, r.frames.size(), r.outcome);
          };
          if (last && (recorded.empty() || key(recorded.back()) != key(*last))) recorded.push_back(*last);
          return m.scene() == GameScene::TITLE && !recorded.empty();
        });
        hashes = app.frame_hashes();
      }
      ASSERT_GE(recorded.size(), 3u);
      for (int stage = 1; stage <= 3; ++stage) EXPECT_EQ(recorded[stage - 1].setup.stage.stage, stage);
      // Each recording, through its file form, played back in a session of its own: no game, no
      // window.
      size_t at = 0;
      for (const Replay& replay : recorded) {
        SCOPED_TRACE("stage " + std::to_string(replay.setup.stage.stage));
        ReplayReader reader = open_replay_bytes(encode_replay(replay), VERSION);
        PlaySession session(game_models());
        std::vector<uint64_t> played;
        const ReplayOutcome outcome = play_back(session, reader, [&] { played.push_back(session.hash()); });
        ASSERT_EQ(played.size(), replay.frames.size());
        ASSERT_LE(at + played.size(), hashes.size());
        for (size_t i = 0; i < played.size(); ++i)
          ASSERT_EQ(played[i], hashes[at + i]) << "first difference at frame " << i;
        at += played.size();
        EXPECT_EQ(outcome, replay.outcome);
      }
    }
  }
}

// In the game a recorded stage lands in replays/ as a file, which plays back to how it ended.
// The play hash tells two worlds apart by anything that decides how play goes on, each case the
// only difference between them, made by a frame that takes no time or by setting the scene: the
// random source drawn once more for a falling item, where the pointer was read, a sensitivity, the
// kind of a hidden item. The paddle's colour, which only the pictures read, is left out.
TEST(PlayHash, TellsApartWhatDecidesPlayAndNothingElse) {
  ItemBody hidden;
  hidden.model = engine::Bounds{engine::Vec3(-0.5), engine::Vec3(0.5)};
  hidden.pos = engine::Vec3(0.0, 20.0, 0.0);
  ItemBody falling = hidden;
  falling.is_moving = true;
  ItemBody other_kind = hidden;
  other_kind.type = ItemType::BONUS_P;

  const PlayWorld base = stage_world(1);
  PlaySettings faster = base.settings();
  faster.horizontal_mouse_sensitivity += 1;
  PlaySettings coloured = base.settings();
  coloured.paddle_color += 1;
  coloured.paddle_transparency /= 2.0;
  struct Case {
    const char* what;
    std::function<void(PlayWorld&)> arrange;  // both worlds
    std::function<void(PlayWorld&)> change;   // the second only
    bool tells;
  };
  const auto nothing = [](PlayWorld&) {};
  const std::vector<Case> cases{
      {"a frame of nothing", nothing, [](PlayWorld& w) { w.step({}); }, false},
      {"a draw for the falling item", [&](PlayWorld& w) { w.place_items({falling}); },
       [](PlayWorld& w) { w.step({}); }, true},
      {"the pointer", nothing,
       [](PlayWorld& w) { w.step({.has_pointer = true, .pointer = engine::Vec2(0.3, -0.2)}); }, true},
      {"a sensitivity", nothing, [&](PlayWorld& w) { w.step({.settings = faster}); }, true},
      {"the paddle's colour", nothing, [&](PlayWorld& w) { w.step({.settings = coloured}); }, false},
      {"a hidden item's kind", [&](PlayWorld& w) { w.place_items({hidden}); },
       [&](PlayWorld& w) { w.place_items({other_kind}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld first = base;
    c.arrange(first);
    PlayWorld second = first;
    c.change(second);
    EXPECT_EQ(first.ball().pos, second.ball().pos);
    EXPECT_EQ(first.paddle().pos, second.paddle().pos);
    EXPECT_EQ(first.hash() != second.hash(), c.tells);
  }
}

TEST(ReplayFolder, TheGameWritesEachStagePlayed) {
  WorkingFolder cwd;
  MainOptions options;
  options.replays = ReplayKeeping::TO_FILES;
  Main app(engine::WindowMode::VIRTUAL, {}, std::move(options));
  app.keep_frame_hashes(true);
  AutoPlayerOptions player_options;
  player_options.seed = 11;
  player_options.quit_at_stage = 2;
  AutoPlayer player(app, player_options);
  player.play([](Main& m) { return m.scene() == GameScene::TITLE && m.last_replay_file(); });
  ASSERT_TRUE(app.last_replay_file());
  const Replay replay = read_replay_file(*app.last_replay_file(), VERSION);
  EXPECT_EQ(replay.setup.stage.stage, 2);
  EXPECT_EQ(replay.outcome.end, ReplayEnd::LEFT);
  EXPECT_FALSE(app.last_replay()) << "the game in a window keeps its replays in files only";
  EXPECT_EQ(std::filesystem::canonical(app.last_replay_file()->parent_path()),
            std::filesystem::canonical(cwd.folder().path() / "replays"));
  // The stage's last frames are the file's last frames: played back, it ends where the game was.
  ReplayReader reader = open_replay_file(*app.last_replay_file(), VERSION);
  PlaySession session(game_models());
  uint64_t last = 0;
  EXPECT_EQ(play_back(session, reader, [&] { last = session.hash(); }), replay.outcome);
  EXPECT_EQ(last, app.frame_hashes().back());
}

// A recording that reaches its length limit stops there while play goes on; the replay then ends
// early, where the recording stopped, and plays back to exactly that.
TEST(ReplayRecording, StopsAtItsLengthLimitWhilePlayGoesOn) {
  constexpr size_t LIMIT = 4096;
  PlaySession session(game_models());
  ReplaySetup setup;
  setup.stage.seed = 5;
  session.start(setup, /*record=*/true, LIMIT);
  PlayInput frame{.dt = 1.0 / 60.0, .has_pointer = true};
  for (int i = 0; i < 600; ++i) {
    frame.commands.clear();
    if (i == 0) frame.commands.push_back(PlayCommand::LAUNCH);
    frame.pointer = engine::Vec2(0.2 * std::sin(i * 0.1), 0.1 * std::cos(i * 0.1));
    session.advance(frame);
  }
  EXPECT_GT(session.recorded_frames(), 50u);
  EXPECT_LT(session.recorded_frames(), 600u);
  EXPECT_GT(session.world().play_clock(), 9.9) << "play went on";
  const std::optional<std::string> bytes = session.finish_recording(ReplayEnd::LEFT);
  ASSERT_TRUE(bytes);
  EXPECT_LE(bytes->size(), LIMIT);
  ReplayReader reader = open_replay_bytes(*bytes, VERSION);
  EXPECT_EQ(reader.outcome().end, ReplayEnd::CUT);
  EXPECT_LT(reader.outcome().clear_time, 9.0);
  EXPECT_NE(describe_outcome(reader.outcome()).find("ends early"), std::string::npos);
  PlaySession again(game_models());
  EXPECT_EQ(play_back(again, reader, [] {}), reader.outcome());
}

// Whatever the window reads, what play takes (and so what a replay holds) is a value the replay
// reader takes: a pointer dragged far outside a small window, a frame after the computer slept,
// a second launch in the frame that launched. The replay plays back to the same world.
TEST(ReplayRecording, RecordsOnlyWhatPlayTookAndTheReaderAccepts) {
  PlaySession session(game_models());
  session.start({}, /*record=*/true);
  std::vector<uint64_t> hashes;
  const PlayInput frames[] = {
      {.dt = 1.0 / 60.0, .has_pointer = true, .pointer = engine::Vec2(11.7, -0.3)},
      {.dt = 1.0 / 60.0,
       .has_pointer = true,
       .pointer = engine::Vec2(-50.0, 9.0),
       .commands = {PlayCommand::LAUNCH, PlayCommand::LAUNCH}},
      {.dt = 3600.0, .has_pointer = true, .pointer = engine::Vec2(0.0, 0.0)},
      {.dt = 1.0 / 60.0, .has_pointer = true, .pointer = engine::Vec2(0.5, 0.5)},
  };
  for (const PlayInput& frame : frames) {
    session.advance(frame);
    hashes.push_back(session.hash());
  }
  const std::optional<std::string> bytes = session.finish_recording(ReplayEnd::LEFT);
  ASSERT_TRUE(bytes);
  const Replay replay = decode_replay(*bytes, VERSION);  // throws if any value were refused
  ASSERT_EQ(replay.frames.size(), 4u);
  EXPECT_EQ(replay.frames[0].pointer, engine::Vec2(MAX_POINTER, -0.3));
  EXPECT_EQ(replay.frames[1].pointer, engine::Vec2(-MAX_POINTER, MAX_POINTER));
  EXPECT_EQ(replay.frames[1].commands, std::vector<PlayCommand>{PlayCommand::LAUNCH}) << "one launch taken";
  EXPECT_EQ(replay.frames[2].dt, MAX_FRAME_SECONDS);
  ReplayReader reader = open_replay_bytes(*bytes, VERSION);
  PlaySession again(game_models());
  std::vector<uint64_t> played;
  play_back(again, reader, [&] { played.push_back(again.hash()); });
  EXPECT_EQ(played, hashes);
}
