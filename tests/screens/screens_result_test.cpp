// The click-anywhere screens around a stage and at the end of a game.
#include <string>

#include "engine/tasks.h"
#include "screens/completed_screen.h"
#include "screens/gameover_screen.h"
#include "screens/stage_clear_screen.h"
#include "screens/stage_number_screen.h"
#include "support/gui_test_support.h"

using engine::Vec4;
using engine::gui::Image;
using engine::gui::Label;

class ResultScreensTest : public GuiTest {
 protected:
  // A click on empty ground: no widget there, so it becomes the "mouse1" event.
  void click_anywhere() {
    // The point is in aspect2d units. With the 1280×720 window the aspect ratio is 16/9, so
    // point_to puts the virtual pointer at about x 0.675, z 0.9 of render2d.
    click_at(1.2, 0.9);
    // The press and release are only injected here. A frame is stepped so their effects, such as a
    // screen's callback, can be checked afterwards.
    app->step();
  }
  // Counts calls to the shown screen's callback and is reset before each screen is shown.
  int clicks = 0;
};

TEST_F(ResultScreensTest, StageNumberMarksOnlyTheLastStage) {
  StageNumberScreen screen(*app, font);
  // The flag marks stage 20 as the last one, which is what fills the last-stage label.
  screen.unstash(20, true, [] {});
  EXPECT_EQ(find_widget<Label>(screen, "stage_num_label").get_text(), "STAGE 20");
  EXPECT_EQ(find_widget<Label>(screen, "last_stage_label").get_text(), "～ 最終ステージ ～");
  // The screen is hidden between showings, so after the second unstash the label must be empty
  // rather than left over from stage 20.
  screen.stash();
  screen.unstash(3, false, [] {});
  EXPECT_EQ(find_widget<Label>(screen, "stage_num_label").get_text(), "STAGE 3");
  EXPECT_EQ(find_widget<Label>(screen, "last_stage_label").get_text(), "");
}

TEST_F(ResultScreensTest, StageClearShowsTimesAndTheSaveResult) {
  StageClearScreen screen(*app, font);
  // Times are cut to whole seconds, so 59.99 shows as 00:00:59. 3725 s is 3600 + 120 + 5, giving
  // 01:02:05, and 40000 s is 39600 + 400, giving 11:06:40. On the last stage the deletion message
  // is shown even though is_saved is false.
  const struct {
    int stage;
    bool is_last;
    double clear_time, total_time;
    bool is_saved;
    const char *caption, *clear_line, *total_line, *message;
  } cases[] = {
      {1, false, 59.99, 59.99, true, "STAGE 1　クリア!!", "クリアタイム： 00:00:59",
       "　合計タイム： 00:00:59", "ゲームデータを保存しました"},
      {7, false, 125.5, 3725.0, false, "STAGE 7　クリア!!", "クリアタイム： 00:02:05",
       "　合計タイム： 01:02:05", "ゲームデータが保存できませんでした"},
      {20, true, 61.0, 40000.0, false, "STAGE 20　クリア!!", "クリアタイム： 00:01:01",
       "　合計タイム： 11:06:40", "全ステージクリアしたのでゲームデータは削除されます"},
  };
  for (const auto& c : cases) {
    screen.unstash(c.stage, c.is_last, c.clear_time, c.total_time, c.is_saved, [] {});
    EXPECT_EQ(find_widget<Label>(screen, "caption_label").get_text(), c.caption);
    EXPECT_EQ(find_widget<Label>(screen, "clear_time_label").get_text(), c.clear_line);
    EXPECT_EQ(find_widget<Label>(screen, "total_time_label").get_text(), c.total_line);
    EXPECT_EQ(find_widget<Label>(screen, "message_label").get_text(), c.message);
    // Each unstash here follows a stash, the order these screens are shown and hidden in.
    screen.stash();
  }
}

TEST_F(ResultScreensTest, ClickAnywhereScreensTakeOneClickWhileShownAndReleaseTheBinding) {
  StageNumberScreen stage_number(*app, font);
  StageClearScreen stage_clear(*app, font);
  GameOverScreen game_over(*app, font);
  CompletedScreen completed(*app, font);
  const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> screens = {
      {"stage number", [&](auto cb) { stage_number.unstash(2, false, cb); }},
      {"stage clear", [&](auto cb) { stage_clear.unstash(2, false, 10.0, 20.0, true, cb); }},
      {"game over", [&](auto cb) { game_over.unstash(cb); }},
      {"completed", [&](auto cb) { completed.unstash(100.0, cb); }},
  };
  // Listed in the same order as screens, so index i hides the screen that index i showed.
  const std::vector<std::function<void()>> hide = {[&] { stage_number.stash(); },
                                                   [&] { stage_clear.stash(); }, [&] { game_over.stash(); },
                                                   [&] { completed.stash(); }};
  for (size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(screens[i].first);
    // Nothing holds mouse1 before a screen is shown, which from the second round on also proves
    // the previous screen let go of it.
    EXPECT_FALSE(app->is_accepting("mouse1"));
    clicks = 0;
    // The callback hides its own screen. i is captured by value, so each round's callback stays
    // bound to its screen.
    screens[i].second([this, &hide, i] {
      ++clicks;
      hide[i]();
    });
    click_anywhere();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(app->is_accepting("mouse1"));
    // The screen is hidden now, so this click must not reach the callback again.
    click_anywhere();
    EXPECT_EQ(clicks, 1);
  }
  // Stashing the completed screen from its callback also removed its fade task.
  EXPECT_FALSE(app->task_mgr.has(CompletedScreen::FADE_TASK));
}

TEST_F(ResultScreensTest, CompletedPictureFadesInOverTenSeconds) {
  CompletedScreen screen(*app, font);
  // Time is pinned so the fade, linear from transparent over ten seconds after unstash, can be
  // checked exactly.
  context().set_monotonic_time_override(1000.0);
  screen.unstash(3725.0, [] {});
  EXPECT_EQ(find_widget<Label>(screen, "total_time_label").get_text(), "攻略タイム： 01:02:05");
  EXPECT_EQ(find_widget<Image>(screen, "image").get_color(), Vec4(1.0, 1.0, 1.0, 0.0));

  context().set_monotonic_time_override(1004.0);
  app->step();
  // Four seconds in, 4 / 10 = 0.4.
  EXPECT_NEAR(find_widget<Image>(screen, "image").get_color().a, 0.4, 1e-9);
  context().set_monotonic_time_override(1009.5);
  app->step();
  EXPECT_NEAR(find_widget<Image>(screen, "image").get_color().a, 0.95, 1e-9);
  context().set_monotonic_time_override(1010.0);
  app->step();
  // At ten seconds the fade is complete and its task has ended.
  EXPECT_FALSE(app->task_mgr.has(CompletedScreen::FADE_TASK));

  // Hidden mid-fade: the task goes and the next showing starts transparent again.
  screen.stash();
  screen.unstash(1.0, [] {});
  context().set_monotonic_time_override(1013.0);
  app->step();
  // The screen was shown again at 1010, so three seconds later the alpha is 3 / 10 = 0.3.
  EXPECT_NEAR(find_widget<Image>(screen, "image").get_color().a, 0.3, 1e-9);
  screen.stash();
  // Stashing mid-fade removes the task and resets the picture to transparent white.
  EXPECT_FALSE(app->task_mgr.has(CompletedScreen::FADE_TASK));
  EXPECT_EQ(find_widget<Image>(screen, "image").get_color(), Vec4(1.0, 1.0, 1.0, 0.0));
  screen.unstash(1.0, [] {});
  EXPECT_EQ(find_widget<Image>(screen, "image").get_color(), Vec4(1.0, 1.0, 1.0, 0.0));
  // Re-showing adds exactly one fade task, and none is left over from before.
  EXPECT_EQ(app->task_mgr.count(CompletedScreen::FADE_TASK), 1u);
}
