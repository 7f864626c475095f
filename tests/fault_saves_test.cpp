// Saving when the disk is full, when the save can't be created, or when something odd stands where
// the temporary file goes: the previous save stays as it was, no other file is touched, and the
// stage clear screen says the game could not be saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "auto_player.h"
#include "main.h"
#include "screens/stage_clear_screen.h"
#include "save_faults.h"
#include "temp_folder.h"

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
  for (const auto& fault : FAULTS) {
    if (!fault.save_fails) continue;
    SCOPED_TRACE(fault.name);
    fs::remove_all("status.json.tmp");
    fs::remove("status.json");
    Main app(engine::WindowMode::Virtual);
    AutoPlayerOptions options;
    options.max_frames = 20'000;
    AutoPlayer player(app, options);
    player.play([](Main& m) { return m._current_scene == GameScene::GAME_PLAY; });
    ASSERT_EQ(app._current_scene, GameScene::GAME_PLAY);

    // Stage 1 is saved normally.
    app._display_stage_clear_screen();
    EXPECT_EQ(app._stage_clear_screen->_message_label.get_text(), "ゲームデータを保存しました");
    app._stage_clear_screen->stash();
    const std::string saved = file_bytes("status.json");
    ASSERT_FALSE(saved.empty());

    // Stage 2's save fails.
    app._current_stage = 2;
    {
      auto undo = fault.apply(_folder.path(), _folder.path() / "status.json");
      app._display_stage_clear_screen();
    }
    EXPECT_EQ(app._stage_clear_screen->_message_label.get_text(), "ゲームデータが保存できませんでした");
    EXPECT_EQ(file_bytes("status.json"), saved);
    app._stage_clear_screen->stash();
  }
}

}  // namespace
