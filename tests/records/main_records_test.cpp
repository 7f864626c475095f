// The application's save files seen from the application: reading at start-up (keeping every
// record that can be used, moving aside a file that can't be read), saving after a cleared stage,
// ranking after a game and the name, removing a finished game, and what the player is told when a
// write fails. The files are put in place before the game starts; the automatic player plays and
// clicks its way through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/main.h"
#include "play/replay.h"
#include "records/atomic_file.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/status.h"
#include "screens/ranking_screen.h"
#include "screens/stage_clear_screen.h"
#include "screens/title_screen.h"
#include "support/auto_player.h"
#include "support/save_faults.h"
#include "support/temp_folder.h"

namespace {

// A save of a game in normal or hard mode that has cleared `stage` in `total_time` seconds.
std::string saved_game(int stage, double total_time, double saved_at, bool hard = false) {
  return R"({"is_new_game": false, "last_cleared_stage": )" + std::to_string(stage) +
         R"(, "total_clear_time": )" + std::to_string(total_time) + R"(, "last_cleared_datetime": )" +
         std::to_string(saved_at) + R"(, "is_hard_mode": )" + (hard ? "true" : "false") + "}";
}

// The game reads and writes its files in the working directory: each test gets its own.
class MainRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = std::filesystem::current_path();
    std::filesystem::current_path(_folder.path());
  }
  void TearDown() override {
    player.reset();
    app.reset();
    std::filesystem::current_path(_previous);
  }
  void start() { app = std::make_unique<Main>(engine::WindowMode::VIRTUAL); }

  // A player that keeps every ball unless told to lose them.
  void start_playing(AutoPlayerOptions options = {}) {
    options.miss_chance = 0.0;
    options.max_frames = 400'000;
    player = std::make_unique<AutoPlayer>(*app, options);
  }
  // A click as a player makes it, on a place of aspect2d.
  void click(double x, double z) {
    player->point_at(x, z);
    player->step();
    player->press("mouse1");
    player->step();
    player->release("mouse1");
    player->step();
  }
  bool reach(GameScene scene) {
    player->play([scene](Main& m) { return m.scene() == scene; });
    return app->scene() == scene;
  }
  // The first of the two scenes the game comes to.
  GameScene reach_either(GameScene a, GameScene b) {
    player->play([a, b](Main& m) { return m.scene() == a || m.scene() == b; });
    return app->scene();
  }
  // Plays the stage to its end and on to the stage clear screen; returns the stage's time as its
  // stopwatch showed it when the last block went.
  double clear_stage() {
    player->play(
        [](Main& m) { return m.scene() == GameScene::GAME_PLAY && m.play_outcome().end != ReplayEnd::LEFT; });
    EXPECT_EQ(app->play_outcome().end, ReplayEnd::CLEARED);
    const double clear_time = app->stage_time();
    EXPECT_TRUE(reach(GameScene::STAGE_CLEARED));
    return clear_time;
  }

  TempFolder _folder;
  std::filesystem::path _previous;
  std::unique_ptr<Main> app;
  std::unique_ptr<AutoPlayer> player;
};

}  // namespace

TEST_F(MainRecordsTest, StartUpKeepsEveryRecordThatCanBeUsed) {
  put_file("status.json",
           R"([{"is_new_game": false, "last_cleared_stage": 3, "camera_angles": {"3": [300, 15, 90]}},
               {"is_new_game": false, "last_cleared_stage": 19.5},
               {"is_new_game": false, "last_cleared_stage": 8}])");
  put_file("ranking.json",
           R"([{"last_cleared_datetime": 1.0, "last_cleared_stage": 2, "total_clear_time": 5.0,
                "is_hard_mode": false, "surprise": 1},
               {"last_cleared_datetime": 2.0, "last_cleared_stage": 2, "total_clear_time": 6.0,
                "is_hard_mode": false, "rank": "1"}])");
  const std::string status_before = file_bytes("status.json");
  start();
  ASSERT_EQ(app->saved_games().size(), 2u);
  EXPECT_EQ(app->saved_games()[0]->camera_angles.at(3), (CameraAngle{300.0, 15.0, 90.0}));
  EXPECT_EQ(app->saved_games()[1]->last_cleared_stage, 8);
  ASSERT_EQ(app->ranking().size(), 1u);
  EXPECT_EQ(app->ranking()[0]->total_clear_time, 5.0);
  // Reading changes nothing: the files stay where they are until the game writes them.
  EXPECT_EQ(file_bytes("status.json"), status_before);
  EXPECT_TRUE(set_aside_files("status.json").empty());
  EXPECT_TRUE(set_aside_files("ranking.json").empty());
  EXPECT_EQ(app->title_screen().notice(), "");
}
TEST_F(MainRecordsTest, NoFilesMeanNoSavesAndNoRanking) {
  start();
  EXPECT_TRUE(app->saved_games().empty());
  EXPECT_TRUE(app->ranking().empty());
}

TEST_F(MainRecordsTest, ClearingAStageWritesTheGameAndAFailedWriteKeepsTheOldFile) {
  start();
  start_playing();
  const double first_time = clear_stage();
  const Status& game = app->game();
  auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(saved[0].is_new_game);
  EXPECT_EQ(saved[0].last_cleared_stage, 1);
  EXPECT_EQ(saved[0].last_stage_balls, app->play_outcome().balls_left);
  EXPECT_EQ(saved[0].total_clear_time, first_time);
  EXPECT_EQ(saved[0], game);
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータを保存しました");
  const Status first_save = saved[0];

  // A view stored in the next stage belongs to the same record and goes out with the next save.
  ASSERT_TRUE(reach(GameScene::GAME_PLAY));
  player->key("arrow_left");
  player->key("arrow_left");
  player->key("5", /*control=*/true);
  ASSERT_NE(game.camera_angles.at(5), first_save.camera_angles.at(5));

  // Stage 2's save can't be written.
  const std::string before = file_bytes("status.json");
  std::filesystem::create_directory(temporary_path_for("status.json"));
  const double second_time = clear_stage();
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータが保存できませんでした");
  EXPECT_EQ(file_bytes("status.json"), before);
  ASSERT_EQ(app->saved_games().size(), 1u);
  EXPECT_EQ(app->saved_games()[0].get(), &game);

  // Stage 3's can.
  std::filesystem::remove(temporary_path_for("status.json"));
  ASSERT_TRUE(reach(GameScene::GAME_PLAY));
  const double third_time = clear_stage();
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータを保存しました");
  saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].last_cleared_stage, 3);
  EXPECT_EQ(saved[0], game);
  EXPECT_NE(saved[0].camera_angles, first_save.camera_angles);
  EXPECT_EQ(saved[0].total_clear_time, first_time + second_time + third_time);
}

TEST_F(MainRecordsTest, TheRankingIsWrittenOnlyOnceTheNameIsEntered) {
  put_file("status.json", "[" + saved_game(5, 300.0, 1000.0) + "]");
  start();
  AutoPlayerOptions options;
  options.continue_save = true;
  options.quit_at_stage = 6;
  options.name = "太郎";
  start_playing(options);
  // Leaving stage 6 with space ranks the game first and asks for the name.
  ASSERT_TRUE(reach(GameScene::NAME_INPUT));
  EXPECT_FALSE(std::filesystem::exists("ranking.json"));

  ASSERT_TRUE(reach(GameScene::RANKING));
  const auto ranking = read_records<RankingEntry>("ranking.json");
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0].name, "太郎");
  EXPECT_EQ(ranking[0].rank, 1);
  EXPECT_EQ(ranking[0].last_cleared_stage, 5);
  EXPECT_EQ(ranking[0].total_clear_time, 300.0);
  EXPECT_NE(file_bytes("ranking.json").find("\\u592a\\u90ce"), std::string::npos);
  const std::string written = file_bytes("ranking.json");

  // The same save continued and left again without a new clear (as after a lost game): ranked
  // already, so no name is asked for and the file stays as it is.
  ASSERT_TRUE(reach(GameScene::TITLE));
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::GAME_PLAY));
  EXPECT_EQ(reach_either(GameScene::NAME_INPUT, GameScene::TITLE), GameScene::TITLE);
  EXPECT_EQ(app->ranking().size(), 1u);
  EXPECT_EQ(file_bytes("ranking.json"), written);
}

TEST_F(MainRecordsTest, AFourthBestResultLeavesTheRankingFileAlone) {
  put_file("ranking.json", R"([
    {"last_cleared_datetime": 1.0, "last_cleared_stage": 9, "total_clear_time": 10.0, "is_hard_mode": true, "name": "A"},
    {"last_cleared_datetime": 2.0, "last_cleared_stage": 9, "total_clear_time": 20.0, "is_hard_mode": true, "name": "B"},
    {"last_cleared_datetime": 3.0, "last_cleared_stage": 9, "total_clear_time": 30.0, "is_hard_mode": true, "name": "C"}])");
  put_file("status.json", "[" + saved_game(9, 40.0, 1000.0, /*hard=*/true) + "]");
  const std::string before = file_bytes("ranking.json");
  start();
  AutoPlayerOptions options;
  options.continue_save = true;
  options.quit_at_stage = 10;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::GAME_PLAY));
  EXPECT_EQ(reach_either(GameScene::NAME_INPUT, GameScene::TITLE), GameScene::TITLE);
  EXPECT_EQ(app->ranking().size(), 3u);
  EXPECT_EQ(file_bytes("ranking.json"), before);
}

TEST_F(MainRecordsTest, AGameOverBeforeAnyClearDoesNoRankingWork) {
  put_file("ranking.json", R"([
    {"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 10.0, "is_hard_mode": false}])");
  const std::string before = file_bytes("ranking.json");
  start();
  AutoPlayerOptions options;
  options.lose_all_from_stage = 1;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::GAME_OVER));
  ASSERT_EQ(app->ranking().size(), 1u);
  EXPECT_EQ(app->ranking()[0]->total_clear_time, 10.0);
  EXPECT_EQ(reach_either(GameScene::NAME_INPUT, GameScene::RANKING), GameScene::RANKING);
  EXPECT_EQ(file_bytes("ranking.json"), before);
}

TEST_F(MainRecordsTest, AFinishedGameIsTakenOutOfTheSaves) {
  // The newer save had cleared the last stage when the program ended before the final click.
  put_file("status.json", "[" + saved_game(4, 100.0, 1000.0) + "," + saved_game(20, 3000.0, 2000.0) + "]");
  start();
  ASSERT_EQ(app->saved_games().size(), 2u);
  const auto other = app->saved_games()[1];
  AutoPlayerOptions options;
  options.continue_save = true;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::ALL_STAGES_CLEARED));
  EXPECT_EQ(read_records<Status>("status.json").size(), 2u);

  // The click on the completion screen removes it.
  reach_either(GameScene::NAME_INPUT, GameScene::RANKING);
  ASSERT_EQ(app->saved_games().size(), 1u);
  EXPECT_EQ(app->saved_games()[0], other);
  const auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].last_cleared_stage, 4);
}

namespace {

// "<file>.damaged-<local time>" as the game names it, for a time `seconds_ahead` from now.
std::string aside_name_at(const std::string& file, int seconds_ahead) {
  const std::time_t when = std::time(nullptr) + seconds_ahead;
  std::tm local{};
  ::localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return file + ".damaged-" + stamp;
}

bool is_fifo(const char* path) {
  struct stat info {};
  return ::lstat(path, &info) == 0 && S_ISFIFO(info.st_mode);
}

}  // namespace

TEST_F(MainRecordsTest, RecordsLeftOutAreCopiedAsideOnceBeforeTheFirstRewrite) {
  put_file("status.json",
           "[" + saved_game(5, 300.0, 1000.0) + R"(, {"is_new_game": false, "last_cleared_stage": NaN}])");
  const std::string before = file_bytes("status.json");
  start();
  ASSERT_EQ(app->saved_games().size(), 1u);
  start_playing();
  clear_stage();
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータを保存しました");
  const auto aside = set_aside_files("status.json");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(file_bytes(aside[0]), before);
  EXPECT_EQ(read_records<Status>("status.json").size(), 2u);

  // The copy holds the record left out; the next save has nothing more to keep.
  ASSERT_TRUE(reach(GameScene::GAME_PLAY));
  clear_stage();
  EXPECT_EQ(set_aside_files("status.json"), aside);
  EXPECT_EQ(file_bytes(aside[0]), before);
}

TEST_F(MainRecordsTest, ARankingEntryLeftOutIsCopiedAsideBeforeTheNameIsWritten) {
  put_file("status.json", "[" + saved_game(5, 300.0, 1000.0) + "]");
  put_file("ranking.json", R"([
    {"last_cleared_datetime": 1.0, "last_cleared_stage": 2, "total_clear_time": 5.0, "is_hard_mode": false, "name": "A"},
    {"last_cleared_datetime": 2.0, "last_cleared_stage": "3", "total_clear_time": 6.0, "is_hard_mode": false}])");
  const std::string before = file_bytes("ranking.json");
  start();
  AutoPlayerOptions options;
  options.continue_save = true;
  options.quit_at_stage = 6;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::NAME_INPUT));
  ASSERT_TRUE(reach(GameScene::RANKING));
  EXPECT_EQ(app->ranking_screen().notice(), "");
  const auto aside = set_aside_files("ranking.json");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(file_bytes(aside[0]), before);
  const auto ranking = read_records<RankingEntry>("ranking.json");
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].last_cleared_stage, 5);
  EXPECT_EQ(ranking[1].name, "A");
}

TEST_F(MainRecordsTest, AFileThatCannotBeReadIsMovedAsideAtStartAndTheTitleSaysSoOnce) {
  put_file("status.json", "this is no save");
  put_file("ranking.json", "[" + std::string(MAX_RECORD_FILE_BYTES, ' ') + "]");
  // The names of the next few seconds are taken already: nothing may replace them.
  for (int ahead = 0; ahead < 3; ++ahead) put_file(aside_name_at("status.json", ahead), "kept");
  start();
  EXPECT_TRUE(app->saved_games().empty());
  EXPECT_TRUE(app->ranking().empty());
  EXPECT_FALSE(std::filesystem::exists("status.json"));
  EXPECT_FALSE(std::filesystem::exists("ranking.json"));
  std::string moved_status;
  for (const auto& name : set_aside_files("status.json")) {
    if (file_bytes(name) == "kept") continue;
    EXPECT_TRUE(moved_status.empty()) << "moved twice";
    moved_status = name.string();
    EXPECT_EQ(file_bytes(name), "this is no save");
  }
  ASSERT_NE(moved_status.find("-2"), std::string::npos) << moved_status;
  EXPECT_EQ(set_aside_files("status.json").size(), 4u);
  const auto moved_ranking = set_aside_files("ranking.json");
  ASSERT_EQ(moved_ranking.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(moved_ranking[0]), MAX_RECORD_FILE_BYTES + 2);

  start_playing();
  player->play([](Main& m) { return m.scene() == GameScene::TITLE; });
  ASSERT_EQ(app->scene(), GameScene::TITLE);
  EXPECT_EQ(app->title_screen().notice(), "status.json が読めないため " + moved_status + " に移しました\n" +
                                              "ranking.json が読めないため " + moved_ranking[0].string() +
                                              " に移しました");
  // Once seen, it is gone: the title the player comes back to says nothing more.
  click(0.0, -0.62);  // ranking
  ASSERT_TRUE(reach(GameScene::RANKING_FROM_TITLE));
  click(0.0, 0.3);
  ASSERT_TRUE(reach(GameScene::TITLE));
  EXPECT_EQ(app->title_screen().notice(), "");
}

TEST_F(MainRecordsTest, AFifoALinkOrAFolderAtASaveNameIsNeverMoved) {
  const struct {
    const char* what;
    std::function<void()> make;
    std::function<void()> check;
  } cases[] = {
      {"status.json a FIFO", [] { ASSERT_EQ(::mkfifo("status.json", 0644), 0); },
       [] { EXPECT_TRUE(is_fifo("status.json")); }},
      {"status.json a folder", [] { std::filesystem::create_directory("status.json"); },
       [] { EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status("status.json"))); }},
      {"status.json a link to a file that is no save",
       [] {
         put_file("notes.txt", "no save");
         std::filesystem::create_symlink("notes.txt", "status.json");
       },
       [] {
         EXPECT_EQ(std::filesystem::read_symlink("status.json"), "notes.txt");
         EXPECT_EQ(file_bytes("notes.txt"), "no save");
       }},
      {"ranking.json a link to a FIFO",
       [] {
         ASSERT_EQ(::mkfifo("off", 0644), 0);
         std::filesystem::create_symlink("off", "ranking.json");
       },
       [] {
         EXPECT_EQ(std::filesystem::read_symlink("ranking.json"), "off");
         EXPECT_TRUE(is_fifo("off"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
    c.make();
    start();
    EXPECT_TRUE(app->saved_games().empty());
    EXPECT_TRUE(app->ranking().empty());
    c.check();
    EXPECT_TRUE(set_aside_files("status.json").empty());
    EXPECT_TRUE(set_aside_files("ranking.json").empty());
    EXPECT_EQ(app->title_screen().notice(), "");
    app.reset();
  }
}

TEST_F(MainRecordsTest, ARankingThatCannotBeWrittenIsToldOnTheRankingScreen) {
  // The player switched the ranking off with a link to a FIFO; the game must not replace the FIFO.
  put_file("status.json", "[" + saved_game(5, 300.0, 1000.0) + "]");
  ASSERT_EQ(::mkfifo("off", 0644), 0);
  std::filesystem::create_symlink("off", "ranking.json");
  const std::string saves = file_bytes("status.json");
  start();
  AutoPlayerOptions options;
  options.continue_save = true;
  options.quit_at_stage = 6;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::NAME_INPUT));
  ASSERT_TRUE(reach(GameScene::RANKING));
  EXPECT_EQ(app->ranking_screen().notice(), "ランキングが保存できませんでした");
  EXPECT_EQ(app->ranking().size(), 1u);  // shown all the same
  EXPECT_TRUE(is_fifo("off"));
  EXPECT_EQ(std::filesystem::read_symlink("ranking.json"), "off");
  EXPECT_EQ(file_bytes("status.json"), saves);
  // Told once: the ranking seen again from the title says nothing more.
  ASSERT_TRUE(reach(GameScene::TITLE));
  click(0.0, -0.62);
  ASSERT_TRUE(reach(GameScene::RANKING_FROM_TITLE));
  EXPECT_EQ(app->ranking_screen().notice(), "");
}

TEST_F(MainRecordsTest, AFinishedGameThatCannotBeRemovedIsToldOnTheRankingScreen) {
  put_file("status.json", "[" + saved_game(4, 100.0, 1000.0) + "," + saved_game(20, 3000.0, 2000.0) + "]");
  start();
  AutoPlayerOptions options;
  options.continue_save = true;
  start_playing(options);
  ASSERT_TRUE(reach(GameScene::ALL_STAGES_CLEARED));
  // The player made the file read-only meanwhile: the finished game stays in it.
  ::chmod("status.json", 0444);
  const std::string before = file_bytes("status.json");
  ASSERT_TRUE(reach(GameScene::RANKING));
  EXPECT_EQ(app->ranking_screen().notice(), "クリアしたゲームデータを削除できませんでした");
  EXPECT_EQ(file_bytes("status.json"), before);
  ::chmod("status.json", 0644);
}

TEST_F(MainRecordsTest, TenSavesDatedInTheFutureKeepTheStageJustCleared) {
  std::string text = "[";
  for (int i = 0; i < 10; ++i) text += (i ? "," : "") + saved_game(i + 1, 100.0, 4102444800.0 + i);  // 2100
  put_file("status.json", text + "]");
  start();
  start_playing();
  clear_stage();
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータを保存しました");
  const auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved.back(), app->game());  // the oldest by its date, and kept
  EXPECT_EQ(saved.back().last_cleared_stage, 1);
  EXPECT_EQ(saved.front().last_cleared_datetime, 4102444809.0);
  // The one dropped is the oldest of the others; the game's own cut needs no copy.
  EXPECT_EQ(saved[8].last_cleared_datetime, 4102444801.0);
  EXPECT_TRUE(set_aside_files("status.json").empty());
}

// A replay played back (or checked with --check) never saves, so it has no business moving the
// player's files: an unreadable save stays where it is.
TEST_F(MainRecordsTest, PlayingAReplayBackLeavesAnUnreadableSaveWhereItIs) {
  put_file("status.json", "this is no save");
  MainOptions options;
  const std::string replay = file_bytes(std::string(ORVANEL_TEST_REPLAYS) + "/hard_stage3_lost.rpl");
  options.play_back = open_replay_bytes(replay, recorded_game_version(replay));
  options.replays = ReplayKeeping::NONE;
  Main playing_back(engine::WindowMode::NONE, {}, std::move(options));
  EXPECT_EQ(file_bytes("status.json"), "this is no save");
  EXPECT_TRUE(set_aside_files("status.json").empty());
}
