// Stage 1 in each mode in a real window with the ball in flight toward the paddle, a falling item,
// the shadows and the reach marker, from the reset view and from a turned, raised one. Not part of
// the suite: scripts/gallery.sh runs it with ORVANEL_SCREENSHOT_DIR naming a folder, under a display;
// the pictures are for human eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/main.h"
#include "support/auto_player.h"
#include "support/play_test_support.h"

namespace {

TEST(PlayGallery, DISABLED_StagesInFlight) {
  const char* dir = std::getenv("ORVANEL_SCREENSHOT_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "set ORVANEL_SCREENSHOT_DIR and run under a display";
  for (const bool hard : {false, true}) {
    WorkingFolder cwd;
    std::unique_ptr<Main> app;
    try {
      app = std::make_unique<Main>(engine::WindowMode::WINDOW);
    } catch (const engine::WindowError&) {
      GTEST_SKIP() << "no display";
    }
    Main& m = *app;
    AutoPlayerOptions options;
    options.seed = 5;
    options.hard_mode = hard;
    options.miss_chance = 0.0;
    AutoPlayer player(m, options);
    // Played until an item falls and the ball is on its way back toward the paddle.
    player.play([](Main& game) {
      const PlayWorld& w = game.world();
      const bool falling = std::any_of(w.items().begin(), w.items().end(),
                                       [](const ItemBody& i) { return i.is_moving && !i.is_removed; });
      return game.scene() == GameScene::GAME_PLAY && falling && w.ball().is_moving &&
             w.ball().direction_vector.y < 0.0 && w.ball().pos.y > w.field().min_y() + 15.0;
    });
    ASSERT_EQ(m.scene(), GameScene::GAME_PLAY) << "pick a seed that releases an item";
    const std::string name = std::string(dir) + "/stage1" + (hard ? "_hard" : "");
    player.key("0");
    player.step();
    EXPECT_TRUE(m.save_screenshot(name + "_reset.png"));
    for (int i = 0; i < 35; ++i) player.key("arrow_left");
    for (int i = 0; i < 28; ++i) player.key("arrow_up");
    player.step();
    EXPECT_TRUE(m.save_screenshot(name + "_turned.png"));
  }
}

}  // namespace
