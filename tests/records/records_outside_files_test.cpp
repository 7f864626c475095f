// Save files as a stranger may leave them: values outside what the game can use, more saves than
// the game keeps, a file far too large, a FIFO, a link, a read-only or unreadable file. Every case
// gets a clear outcome and no save is lost to it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "play/constants.h"
#include "records/atomic_file.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/records.h"
#include "records/save_file.h"
#include "records/status.h"
#include "screens/stage_clear_screen.h"
#include "support/auto_player.h"
#include "support/save_faults.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

Status read_one_status(const std::string& members) {
  const auto records = records_from_text<Status>("[{\"is_new_game\": false" + members + "}]");
  EXPECT_EQ(records.size(), 1u);
  return records.at(0);
}

TEST(OutsideValues, EveryStatusFieldIsBroughtIntoItsRange) {
  const struct {
    const char* members;
    std::function<void(const Status&)> check;
  } cases[] = {
      {R"(, "last_cleared_stage": -1)", [](const Status& s) { EXPECT_EQ(s.last_cleared_stage, 0); }},
      {R"(, "last_cleared_stage": -2147483648)", [](const Status& s) { EXPECT_EQ(s.last_cleared_stage, 0); }},
      // The last of two equal keys is the one read.
      {R"(, "last_cleared_stage": 5, "last_cleared_stage": -1)",
       [](const Status& s) { EXPECT_EQ(s.last_cleared_stage, 0); }},
      {R"(, "last_cleared_stage": 21)",
       [](const Status& s) { EXPECT_EQ(s.last_cleared_stage, constants::STAGE_COUNT); }},
      {R"(, "bgm_volume": 150)", [](const Status& s) { EXPECT_EQ(s.bgm_volume, 100); }},
      {R"(, "bgm_volume": -3)", [](const Status& s) { EXPECT_EQ(s.bgm_volume, 0); }},
      {R"(, "paddle_color": 11)", [](const Status& s) { EXPECT_EQ(s.paddle_color, 10); }},
      {R"(, "paddle_color": -1)", [](const Status& s) { EXPECT_EQ(s.paddle_color, 0); }},
      {R"(, "paddle_transparency": 0.0)", [](const Status& s) { EXPECT_EQ(s.paddle_transparency, 0.1); }},
      {R"(, "paddle_transparency": 1e300)", [](const Status& s) { EXPECT_EQ(s.paddle_transparency, 1.0); }},
      {R"(, "paddle_transparency": 0.55)", [](const Status& s) { EXPECT_EQ(s.paddle_transparency, 0.55); }},
      {R"(, "vertical_mouse_sensitivity": 10000, "horizontal_mouse_sensitivity": -2147483648)",
       [](const Status& s) {
         EXPECT_EQ(s.vertical_mouse_sensitivity, 5600);
         EXPECT_EQ(s.horizontal_mouse_sensitivity, 2500);
       }},
      {R"(, "last_stage_balls": -5)", [](const Status& s) { EXPECT_EQ(s.last_stage_balls, 0); }},
      {R"(, "last_stage_balls": 2147483647)",
       [](const Status& s) { EXPECT_EQ(s.last_stage_balls, constants::MAX_BALLS_LEFT); }},
      {R"(, "total_clear_time": 1e308)",
       [](const Status& s) { EXPECT_EQ(s.total_clear_time, constants::MAX_CLEAR_TIME); }},
      {R"(, "total_clear_time": -60)", [](const Status& s) { EXPECT_EQ(s.total_clear_time, 0.0); }},
      {R"(, "is_paddle_expanding": true, "is_paddle_shrinking": true,
            "is_ball_accelerating": true, "is_ball_decelerating": true)",
       [](const Status& s) {
         EXPECT_TRUE(s.is_paddle_expanding);
         EXPECT_FALSE(s.is_paddle_shrinking);
         EXPECT_TRUE(s.is_ball_accelerating);
         EXPECT_FALSE(s.is_ball_decelerating);
       }},
      {R"(, "camera_angles": {"0": [1, 2, 3], "10": [1, 2, 3], "-4": [1, 2, 3], "2": [-30, 200, 1e300],
                               "3": [725, -91, -1e300], "4": [360, 90, 120]})",
       [](const Status& s) {
         ASSERT_EQ(s.camera_angles.size(), 3u);
         EXPECT_EQ(s.camera_angles.at(2), (CameraAngle{330.0, 90.0, constants::MAX_ORBIT_RADIUS}));
         EXPECT_EQ(s.camera_angles.at(3), (CameraAngle{5.0, -90.0, -constants::MAX_ORBIT_RADIUS}));
         EXPECT_EQ(s.camera_angles.at(4), (CameraAngle{360.0, 90.0, 120.0}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    c.check(read_one_status(c.members));
  }
}

TEST(OutsideValues, ARecordMarkedNewIsReadAsTheSavedGameItIs) {
  const auto records = records_from_text<Status>(R"([{"is_new_game": true, "last_cleared_stage": 4}])");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].is_new_game);

  // And a game already among the saves takes one slot, however it is added.
  std::vector<std::shared_ptr<Status>> saves;
  auto game = std::make_shared<Status>(false);
  saves.push_back(game);
  game->is_new_game = true;
  file_saved_game(saves, game);
  file_saved_game(saves, game);
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_FALSE(game->is_new_game);
}

TEST(OutsideValues, RankingNumbersAreBroughtIntoRangeAndTheNameIsKept) {
  const std::string long_name(5000, 'x');
  const auto entries = records_from_text<RankingEntry>(
      R"([{"last_cleared_datetime": 1.0, "last_cleared_stage": -7, "total_clear_time": 1e308,
           "is_hard_mode": false, "name": ")" +
      long_name + R"(", "rank": 99},
          {"last_cleared_datetime": 2.0, "last_cleared_stage": 40, "total_clear_time": -1,
           "is_hard_mode": true, "rank": -2}])");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].last_cleared_stage, 0);
  EXPECT_EQ(entries[0].total_clear_time, constants::MAX_CLEAR_TIME);
  EXPECT_EQ(entries[0].rank, constants::MAX_RANKING_DATA);
  EXPECT_EQ(entries[0].name, long_name);
  EXPECT_EQ(entries[1].last_cleared_stage, constants::STAGE_COUNT);
  EXPECT_EQ(entries[1].total_clear_time, 0.0);
  EXPECT_EQ(entries[1].rank, 0);
}

// ---- files that are no plain save ------------------------------------------------------------

class OutsideFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = fs::current_path();
    fs::current_path(_folder.path());
  }
  void TearDown() override { fs::current_path(_previous); }

  static std::string minimal_records(int count, int first_time = 0) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
      text += std::string(i ? "," : "") +
              "{\"is_new_game\":false,\"last_cleared_datetime\":" + std::to_string(first_time + i) +
              ",\"last_cleared_stage\":" + std::to_string(i % 20) + "}";
    return text + "]";
  }

  TempFolder _folder;
  fs::path _previous;
};

TEST_F(OutsideFiles, ManySavesShowAsTheTenNewestAndAHugeFileIsMovedAside) {
  // Within the size bound: read, then cut to the ten a save would keep, newest first.
  put_file("status.json", minimal_records(3000));
  ASSERT_LT(fs::file_size("status.json"), MAX_RECORD_FILE_BYTES);
  {
    Main app(engine::WindowMode::NONE);
    ASSERT_EQ(app.saved_games().size(), size_t(constants::MAX_SAVE_DATA));
    for (int i = 0; i < constants::MAX_SAVE_DATA; ++i)
      EXPECT_EQ(app.saved_games()[size_t(i)]->last_cleared_datetime, 2999.0 - i);
  }
  EXPECT_TRUE(set_aside_files("status.json").empty());
  // Beyond it: a file the game can't read at all, moved aside as it is.
  std::string huge = minimal_records(1);
  huge.insert(1, MAX_RECORD_FILE_BYTES, ' ');
  put_file("status.json", huge);
  put_file("ranking.json", "[" + std::string(MAX_RECORD_FILE_BYTES, ' ') + "]");
  EXPECT_THROW(read_records<Status>("status.json"), JsonIoError);
  EXPECT_THROW(read_records<RankingEntry>("ranking.json"), JsonIoError);
  Main app(engine::WindowMode::NONE);
  EXPECT_TRUE(app.saved_games().empty());
  EXPECT_TRUE(app.ranking().empty());
  EXPECT_FALSE(fs::exists("status.json"));
  EXPECT_FALSE(fs::exists("ranking.json"));
  const auto status_aside = set_aside_files("status.json");
  ASSERT_EQ(status_aside.size(), 1u);
  EXPECT_EQ(file_bytes(status_aside[0]), huge);
  ASSERT_EQ(set_aside_files("ranking.json").size(), 1u);
}

TEST_F(OutsideFiles, AFifoOrAFolderAtTheSaveNameReadsAsEmptyAtOnceAndStays) {
  ASSERT_EQ(::mkfifo("status.json", 0644), 0);
  fs::create_directory("ranking.json");
  // A blocking open of the FIFO would never return: no writer ever comes.
  EXPECT_THROW(read_records<Status>("status.json"), JsonIoError);
  EXPECT_THROW(read_records<RankingEntry>("ranking.json"), JsonIoError);
  Main app(engine::WindowMode::NONE);
  EXPECT_TRUE(app.saved_games().empty());
  EXPECT_TRUE(app.ranking().empty());
  // The player put them there: nothing moves them, and no save replaces them.
  auto game = std::make_shared<Status>(false);
  try {
    write_records(std::vector{game}, "status.json");
    ADD_FAILURE() << "a save replaced the FIFO";
  } catch (const JsonIoError& e) {
    EXPECT_NE(std::string(e.what()).find("status.json is a FIFO"), std::string::npos) << e.what();
  }
  EXPECT_THROW(write_records(std::vector<std::shared_ptr<RankingEntry>>{}, "ranking.json"), JsonIoError);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status("status.json")));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status("ranking.json")));
  EXPECT_TRUE(set_aside_files("status.json").empty());
  EXPECT_TRUE(set_aside_files("ranking.json").empty());
}

// A link is the player's and never moved, whatever it names. When it names a file the game can't
// read, the write through the link keeps that file's text as a copy first.
TEST_F(OutsideFiles, ALinkToAFileThatCannotBeReadIsNotMovedAndItsFileIsCopiedBeforeTheWrite) {
  put_file("notes.txt", "the player's notes, not a save");
  fs::create_symlink("notes.txt", "status.json");
  SaveFile file("status.json");
  EXPECT_TRUE(file.load<Status>().empty());
  EXPECT_FALSE(file.moved_to());
  EXPECT_TRUE(fs::is_symlink("status.json"));
  EXPECT_EQ(file_bytes("notes.txt"), "the player's notes, not a save");
  EXPECT_TRUE(set_aside_files("status.json").empty());

  auto game = std::make_shared<Status>(false);
  file.write(std::vector{game});
  EXPECT_TRUE(fs::is_symlink("status.json"));
  EXPECT_EQ(read_records<Status>("notes.txt").size(), 1u);
  const auto aside = set_aside_files("status.json");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(file_bytes(aside[0]), "the player's notes, not a save");
}

TEST_F(OutsideFiles, ASaveThatIsALinkIsWrittenThroughItAndKeepsItsMode) {
  fs::create_directory("elsewhere");
  auto game = std::make_shared<Status>(false);
  write_records(std::vector{game}, "elsewhere/status.json");
  ::chmod("elsewhere/status.json", 0600);
  fs::create_symlink("elsewhere/status.json", "status.json");
  // A second link on the way, relative to the folder it stands in.
  fs::create_symlink("status.json", "link.json");

  game->last_cleared_stage = 7;
  write_records(std::vector{game}, "link.json");
  EXPECT_TRUE(fs::is_symlink("link.json"));
  EXPECT_TRUE(fs::is_symlink("status.json"));
  EXPECT_EQ(read_records<Status>("elsewhere/status.json").at(0).last_cleared_stage, 7);
  struct stat info {};
  ASSERT_EQ(::stat("elsewhere/status.json", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_FALSE(fs::exists(temporary_path_for("elsewhere/status.json")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_path_for("status.json"))));

  // A link to nothing yet makes the file it names; a loop of links is a failed save.
  fs::create_symlink("elsewhere/new.json", "dangling.json");
  write_records(std::vector{game}, "dangling.json");
  EXPECT_TRUE(fs::is_regular_file("elsewhere/new.json"));
  fs::create_symlink("loop_b.json", "loop_a.json");
  fs::create_symlink("loop_a.json", "loop_b.json");
  EXPECT_THROW(write_records(std::vector{game}, "loop_a.json"), JsonIoError);
}

TEST_F(OutsideFiles, AReadOnlySaveIsNotReplacedAndTheStageClearSaysSo) {
  auto game = std::make_shared<Status>(false);
  game->last_cleared_stage = 4;
  write_records(std::vector{game}, "status.json");
  const std::string before = file_bytes("status.json");
  ::chmod("status.json", 0444);

  Main app(engine::WindowMode::VIRTUAL);
  ASSERT_EQ(app.saved_games().size(), 1u);
  AutoPlayerOptions options;
  options.continue_save = true;
  options.miss_chance = 0.0;
  options.max_frames = 400'000;
  AutoPlayer player(app, options);
  player.play(
      [](Main& m) { return m.scene() == GameScene::STAGE_CLEARED || m.scene() == GameScene::GAME_OVER; });
  ASSERT_EQ(app.scene(), GameScene::STAGE_CLEARED);
  EXPECT_EQ(app.game().last_cleared_stage, 5);
  EXPECT_EQ(app.stage_clear_screen().message(), "ゲームデータが保存できませんでした");
  EXPECT_EQ(file_bytes("status.json"), before);
  struct stat info {};
  ASSERT_EQ(::stat("status.json", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);

  // Once the player allows it again, the same game saves with the next stage cleared, and the
  // file keeps its new mode.
  ::chmod("status.json", 0640);
  player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
  player.play(
      [](Main& m) { return m.scene() == GameScene::STAGE_CLEARED || m.scene() == GameScene::GAME_OVER; });
  ASSERT_EQ(app.scene(), GameScene::STAGE_CLEARED);
  EXPECT_EQ(app.stage_clear_screen().message(), "ゲームデータを保存しました");
  const auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].last_cleared_stage, 6);
  ASSERT_EQ(::stat("status.json", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A save this process may not read loads as no saves, and the next save must not replace it.
// Root may read anything, so as root the check runs in a child that has given up being root.
TEST_F(OutsideFiles, ASaveThatCannotBeReadIsNotReplaced) {
  auto game = std::make_shared<Status>(false);
  game->last_cleared_stage = 9;
  write_records(std::vector{game}, "status.json");
  const std::string before = file_bytes("status.json");
  ::chmod("status.json", 0200);  // write only: the owner may not read it
  const auto check = [&]() -> bool {
    bool read_failed = false;
    try {
      read_records<Status>("status.json");
    } catch (const JsonIoError&) {
      read_failed = true;
    }
    bool write_failed = false;
    try {
      write_records(std::vector{std::make_shared<Status>(false)}, "status.json");
    } catch (const JsonIoError&) {
      write_failed = true;
    }
    return write_failed && (read_failed || ::geteuid() == 0);
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(check());
  } else {
    // The folder must let the other user in; the file stays root's.
    ::chmod(_folder.path().c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // And root itself honours the owner's missing read bit.
    EXPECT_TRUE(check());
  }
  ::chmod("status.json", 0600);
  EXPECT_EQ(file_bytes("status.json"), before);
}

}  // namespace
