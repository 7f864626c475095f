// Saving when the disk is full, when the save can't be created, when something odd stands where
// the temporary file goes, or when the save's name is a FIFO or a link to one or to a folder: the
// previous save stays as it was, no other file is touched, and the stage clear screen says the
// game could not be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main.h"
#include "records/atomic_file.h"
#include "screens/stage_clear_screen.h"
#include "support/auto_player.h"
#include "support/save_faults.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class StageClearSaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = fs::current_path();
    fs::current_path(_folder.path());
  }
  void TearDown() override { fs::current_path(_previous); }

  TempFolder _folder;
  fs::path _previous;
};

TEST_F(StageClearSaveFaults, AFailedSaveKeepsThePreviousSaveAndSaysSo) {
  const auto play_has_ended = [](Main& m) {
    return m.scene() == GameScene::GAME_PLAY && m.play_outcome().end != ReplayEnd::LEFT;
  };
  for (const auto& fault : FAULTS) {
    if (!fault.save_fails) continue;
    SCOPED_TRACE(fault.name);
    fs::remove_all(temporary_path_for("status.json"));
    fs::remove("status.json");
    Main app(engine::WindowMode::VIRTUAL);
    AutoPlayerOptions options;
    options.miss_chance = 0.0;
    options.max_frames = 400'000;
    AutoPlayer player(app, options);

    // Stage 1 is saved normally.
    player.play([](Main& m) { return m.scene() == GameScene::STAGE_CLEARED; });
    ASSERT_EQ(app.scene(), GameScene::STAGE_CLEARED);
    EXPECT_EQ(app.stage_clear_screen().message(), "ゲームデータを保存しました");
    const std::string saved = file_bytes("status.json");
    ASSERT_FALSE(saved.empty());

    // Stage 2's save fails: the fault stands for the frame that enters the stage clear.
    player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
    player.play(play_has_ended);
    ASSERT_EQ(app.play_outcome().end, ReplayEnd::CLEARED);
    {
      auto undo = fault.apply(_folder.path(), _folder.path() / "status.json");
      player.step();
    }
    ASSERT_EQ(app.scene(), GameScene::STAGE_CLEARED);
    EXPECT_EQ(app.stage_clear_screen().message(), "ゲームデータが保存できませんでした");
    EXPECT_EQ(file_bytes("status.json"), saved);
  }
}

}  // namespace
