// The application's save files seen from the application: reading at start-up, saving after a
// cleared stage, ranking after a game and the name, removing a finished game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "json_io.h"
#include "main.h"
#include "ranking_entry.h"
#include "status.h"
#include "temp_folder.h"

namespace {

// The game reads and writes its files in the working directory: each test gets its own.
class MainRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = std::filesystem::current_path();
    std::filesystem::current_path(_folder.path());
  }
  void TearDown() override {
    app.reset();
    std::filesystem::current_path(_previous);
  }
  void start() { app = std::make_unique<Main>(engine::WindowMode::None); }

  // A game that has just cleared `stage`.
  void play_until_cleared(int stage, double total_time, bool hard = false) {
    app->_stat = std::make_shared<Status>(true);
    app->_stat->is_hard_mode = hard;
    app->_stat->total_clear_time = total_time - 10.0;
    app->_current_stage = stage;
    app->_balls_left = 1;
    ASSERT_TRUE(app->_save_status(10.0));
  }

  TempFolder _folder;
  std::filesystem::path _previous;
  std::unique_ptr<Main> app;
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
  ASSERT_EQ(app->_status_data.size(), 2u);
  EXPECT_EQ(app->_status_data[0]->camera_angles.at(3), (CameraAngle{300.0, 15.0, 90.0}));
  EXPECT_TRUE(app->_ranking_data.empty());
}

TEST_F(MainRecordsTest, NoFilesMeanNoSavesAndNoRanking) {
  start();
  EXPECT_TRUE(app->_status_data.empty());
  EXPECT_TRUE(app->_ranking_data.empty());
}

TEST_F(MainRecordsTest, ClearingAStageWritesTheGameAndAFailedWriteKeepsTheOldFile) {
  start();
  play_until_cleared(1, 42.0);
  const auto game = app->_stat;
  auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(saved[0].is_new_game);
  EXPECT_EQ(saved[0].last_cleared_stage, 1);
  EXPECT_EQ(saved[0].last_stage_balls, 1);
  EXPECT_EQ(saved[0], *game);

  // Settings changed later belong to the same record and go out with the next save.
  game->bgm_volume = 70;
  const std::string before = file_bytes("status.json");
  std::filesystem::create_directory("status.json.tmp");
  app->_current_stage = 2;
  EXPECT_FALSE(app->_save_status(20.0));
  EXPECT_EQ(file_bytes("status.json"), before);
  ASSERT_EQ(app->_status_data.size(), 1u);
  EXPECT_EQ(app->_status_data[0], game);

  std::filesystem::remove("status.json.tmp");
  app->_current_stage = 3;
  EXPECT_TRUE(app->_save_status(30.0));
  saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].last_cleared_stage, 3);
  EXPECT_EQ(saved[0].bgm_volume, 70);
  EXPECT_EQ(saved[0].total_clear_time, 42.0 + 20.0 + 30.0);
}

TEST_F(MainRecordsTest, TheRankingIsWrittenOnlyOnceTheNameIsEntered) {
  start();
  play_until_cleared(5, 300.0);
  app->_sort_ranking_data();
  ASSERT_NE(app->_ranking_entry, nullptr);
  EXPECT_EQ(app->_ranking_entry->rank, 1);
  EXPECT_FALSE(std::filesystem::exists("ranking.json"));

  app->_register_ranking_name("太郎");
  EXPECT_EQ(app->_ranking_entry, nullptr);
  const auto ranking = read_records<RankingEntry>("ranking.json");
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0].name, "太郎");
  EXPECT_EQ(ranking[0].rank, 1);
  EXPECT_NE(file_bytes("ranking.json").find("\\u592a\\u90ce"), std::string::npos);

  // Ranked again without a new clear (a continued game lost again): nothing new.
  app->_sort_ranking_data();
  EXPECT_EQ(app->_ranking_entry, nullptr);
}

TEST_F(MainRecordsTest, AFourthBestResultLeavesTheRankingFileAlone) {
  put_file("ranking.json", R"([
    {"last_cleared_datetime": 1.0, "last_cleared_stage": 9, "total_clear_time": 10.0, "is_hard_mode": true, "name": "A"},
    {"last_cleared_datetime": 2.0, "last_cleared_stage": 9, "total_clear_time": 20.0, "is_hard_mode": true, "name": "B"},
    {"last_cleared_datetime": 3.0, "last_cleared_stage": 9, "total_clear_time": 30.0, "is_hard_mode": true, "name": "C"}])");
  const std::string before = file_bytes("ranking.json");
  start();
  play_until_cleared(9, 40.0, /*hard=*/true);
  app->_sort_ranking_data();
  EXPECT_EQ(app->_ranking_entry, nullptr);
  EXPECT_EQ(app->_ranking_data.size(), 3u);
  EXPECT_EQ(file_bytes("ranking.json"), before);
}

TEST_F(MainRecordsTest, AGameOverBeforeAnyClearDoesNoRankingWork) {
  put_file("ranking.json", R"([
    {"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 10.0, "is_hard_mode": false}])");
  start();
  app->_stat = std::make_shared<Status>(true);
  app->_display_game_over_screen();
  EXPECT_EQ(app->_ranking_entry, nullptr);
  ASSERT_EQ(app->_ranking_data.size(), 1u);
  EXPECT_EQ(app->_ranking_data[0]->total_clear_time, 10.0);
}

TEST_F(MainRecordsTest, AFinishedGameIsTakenOutOfTheSaves) {
  start();
  play_until_cleared(4, 100.0);
  const auto other = app->_stat;
  play_until_cleared(20, 3000.0);
  ASSERT_EQ(read_records<Status>("status.json").size(), 2u);

  app->_remove_finished_game();
  ASSERT_EQ(app->_status_data.size(), 1u);
  EXPECT_EQ(app->_status_data[0], other);
  const auto saved = read_records<Status>("status.json");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].last_cleared_stage, 4);
}
