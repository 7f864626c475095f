// A machine without a sound card: SDL finds no audio driver, and the game plays on in silence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/main.h"
#include "engine/audio.h"
#include "screens/stage_clear_screen.h"
#include "support/auto_player.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class NoAudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) _saved_driver = driver;
    setenv("SDL_AUDIODRIVER", "orvanel_no_such_driver", 1);
    _previous = fs::current_path();
    fs::current_path(_folder.path());
  }
  void TearDown() override {
    fs::current_path(_previous);
    if (_saved_driver)
      setenv("SDL_AUDIODRIVER", _saved_driver->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

  std::optional<std::string> _saved_driver;
  TempFolder _folder;
  fs::path _previous;
};

TEST_F(NoAudioDevice, TheGamePlaysSilently) {
  Main app(engine::WindowMode::VIRTUAL);
  EXPECT_TRUE(app.is_silent());
  AutoPlayerOptions options;
  options.miss_chance = 0.0;
  options.max_frames = 400'000;
  AutoPlayer player(app, options);
  player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
  ASSERT_EQ(app.scene(), GameScene::GAME_PLAY);
  for (int i = 0; i < 300; ++i) player.frame();
  EXPECT_TRUE(player.report().violations.empty());
  // The stage clear screen starts its fanfare through the silent manager as well.
  player.play([](Main& m) { return m.scene() == GameScene::STAGE_CLEARED; });
  ASSERT_EQ(app.scene(), GameScene::STAGE_CLEARED);
  EXPECT_EQ(app.stage_clear_screen().message(), "ゲームデータを保存しました");
  EXPECT_TRUE(player.report().violations.empty());
}

}  // namespace
