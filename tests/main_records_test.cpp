// The application's save files seen from the application: reading at start-up, saving after a
// cleared stage, ranking after a game and the name, removing a finished game. The files are put
// in place before the game starts; the automatic player plays and clicks its way through.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "auto_player.h"
#include "json_io.h"
#include "main.h"
#include "ranking_entry.h"
#include "screens/stage_clear_screen.h"
#include "status.h"
#include "temp_folder.h"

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
  void start() { app = std::make_unique<Main>(engine::WindowMode::Virtual); }

  // A player that keeps every ball unless told to lose them.
  void start_playing(AutoPlayerOptions options = {}) {
    options.miss_chance = 0.0;
    options.max_frames = 400'000;
    player = std::make_unique<AutoPlayer>(*app, options);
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

TEST_F(MainRecordsTest, StartUpReadsBothFilesAndADamagedOneCountsAsEmpty) {
  put_file("status.json",
           R"([{"is_new_game": false, "last_cleared_stage": 3, "camera_angles": {"3": [300, 15, 90]}},
                              {"is_new_game": false, "last_cleared_stage": 8}])");
  put_file("ranking.json",
           R"([{"last_cleared_datetime": 1.0, "last_cleared_stage": 2, "total_clear_time": 5.0,
                                "is_hard_mode": false, "surprise": 1}])");
  start();
  ASSERT_EQ(app->saved_games().size(), 2u);
  EXPECT_EQ(app->saved_games()[0]->camera_angles.at(3), (CameraAngle{300.0, 15.0, 90.0}));
  EXPECT_TRUE(app->ranking().empty());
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
  std::filesystem::create_directory("status.json.tmp");
  const double second_time = clear_stage();
  EXPECT_EQ(app->stage_clear_screen().message(), "ゲームデータが保存できませんでした");
  EXPECT_EQ(file_bytes("status.json"), before);
  ASSERT_EQ(app->saved_games().size(), 1u);
  EXPECT_EQ(app->saved_games()[0].get(), &game);

  // Stage 3's can.
  std::filesystem::remove("status.json.tmp");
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
