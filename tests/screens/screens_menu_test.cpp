// The menu screens: title, game mode and saved data selection, driven through the pointer.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "scene/data_files.h"
#include "screens/data_selection_screen.h"
#include "screens/game_mode_screen.h"
#include "screens/title_screen.h"
#include "support/gui_test_support.h"

using engine::Vec3;
using engine::gui::ButtonState;
using engine::gui::ImageButton;
using engine::gui::TextButton;

namespace {

// Counts calls per named callback.
struct Calls {
  // Callback names in call order, so a test sees both which callbacks ran and how often.
  std::vector<std::string> log;
  std::function<void()> make(const std::string& name) {
    // Each callback captures this, so the Calls object must outlive every callback it hands out.
    return [this, name] { log.push_back(name); };
  }
};

}  // namespace

class TitleScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<TitleScreen>(*app);
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  void show(bool has_saves) {
    screen->unstash(has_saves, calls.make("new"), calls.make("continue"), calls.make("ranking"),
                    calls.make("copyright"));
  }
  std::unique_ptr<TitleScreen> screen;
  Calls calls;
};

TEST_F(TitleScreenTest, EachButtonCallsItsCallbackOncePerClick) {
  show(true);
  const struct {
    double z;
    const char* expected;
  } buttons[] = {{0.45, "copyright"}, {-0.22, "new"}, {-0.42, "continue"}, {-0.62, "ranking"}};
  for (const auto& b : buttons) {
    calls.log.clear();
    click_at(0.3, b.z);
    app->step();
    EXPECT_EQ(calls.log, std::vector<std::string>{b.expected}) << b.expected;
  }
  EXPECT_FALSE(app->is_exit_requested());
  // The lowest button, at -0.82, takes no callback; it asks the app to exit.
  click_at(0.0, -0.82);
  EXPECT_TRUE(app->is_exit_requested());
}

TEST_F(TitleScreenTest, ContinueIsDisabledWithoutSavesAndWorksOnceThereAreSome) {
  show(false);
  EXPECT_EQ(find_widget<ImageButton>(*screen, "continue_button").get_state(), ButtonState::DISABLED);
  ASSERT_NE(find_widget<ImageButton>(*screen, "continue_button").get_image(), nullptr);
  // The image is compared by pointer with the loader's texture for that file. This relies on the
  // loader returning the same texture for a repeated path.
  EXPECT_EQ(find_widget<ImageButton>(*screen, "continue_button").get_image(),
            app->loader.load_texture(data_path(DataFile::CONTINUE_DISABLED_BUTTON)));
  // Hovering a disabled button starts no pulse, and clicking it calls nothing.
  point_to(0.0, -0.42);
  app->step();
  EXPECT_FALSE(app->task_mgr.has(ButtonHover::PULSE_TASK));  // no pulse over a disabled button
  click_at(0.0, -0.42);
  EXPECT_TRUE(calls.log.empty());

  // Stashing and showing again with saves re-enables Continue and puts back its normal image.
  screen->stash();
  show(true);
  EXPECT_EQ(find_widget<ImageButton>(*screen, "continue_button").get_state(), ButtonState::NORMAL);
  EXPECT_EQ(find_widget<ImageButton>(*screen, "continue_button").get_image(),
            app->loader.load_texture(data_path(DataFile::CONTINUE_BUTTON)));
  click_at(0.0, -0.42);
  EXPECT_EQ(calls.log, std::vector<std::string>{"continue"});
}

TEST_F(TitleScreenTest, MenuButtonsPulseButTheTitlePictureDoesNot) {
  show(true);
  // The title picture is a button, but hovering it starts no pulse and leaves its scale at 0.9 by
  // 0.5.
  point_to(0.5, 0.45);
  app->step();
  EXPECT_FALSE(app->task_mgr.has(ButtonHover::PULSE_TASK));
  EXPECT_EQ(find_widget<ImageButton>(*screen, "title_button").get_scale(), Vec3(0.9, 1.0, 0.5));

  // Two steps after pointing at Ranking, exactly one pulse task runs. The button's x scale then
  // lies 10 % to 12 % above its rest 0.4, while y stays at 1.
  point_to(0.0, -0.62);
  app->step();
  app->step();
  EXPECT_EQ(app->task_mgr.count(ButtonHover::PULSE_TASK), 1u);
  const Vec3 pulsing = find_widget<ImageButton>(*screen, "ranking_button").get_scale();
  EXPECT_GE(pulsing.x, 0.4 * 1.10 - 1e-9);
  EXPECT_LE(pulsing.x, 0.4 * 1.12 + 1e-9);
  EXPECT_EQ(pulsing.y, 1.0);
}

TEST_F(TitleScreenTest, AClickThatHidesTheScreenStopsThePulseAndRestoresTheScale) {
  // The New callback stashes the screen from inside its own click.
  screen->unstash(
      true, [&] { screen->stash(); }, [] {}, [] {}, [] {});
  point_to(0.0, -0.22);
  app->step();
  ASSERT_TRUE(app->task_mgr.has(ButtonHover::PULSE_TASK));
  click_at(0.0, -0.22);
  app->step();
  EXPECT_TRUE(screen->is_stashed());
  // Stashing must end the pulse and restore the hovered button's rest scale, 0.4 by 0.09, even
  // though the pointer never left it.
  EXPECT_FALSE(app->task_mgr.has(ButtonHover::PULSE_TASK));
  EXPECT_EQ(find_widget<ImageButton>(*screen, "new_game_button").get_scale(), Vec3(0.4, 1.0, 0.09));
}

class GameModeScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<GameModeScreen>(*app);
    // Each chosen mode is recorded as its hard-mode flag; the return callback only counts.
    screen->unstash([this](bool hard) { selections.push_back(hard); }, [this] { ++returns; });
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<GameModeScreen> screen;
  std::vector<bool> selections;
  int returns = 0;
};

TEST_F(GameModeScreenTest, ModeButtonsPassTheHardModeFlagOncePerClick) {
  // Normal mode answers at z = 0.38 and hard mode at -0.12, both wide enough for x = ±0.5. The
  // return button is at -0.6.
  click_at(0.5, 0.38);
  EXPECT_EQ(selections, std::vector<bool>{false});
  click_at(-0.5, -0.12);
  EXPECT_EQ(selections, (std::vector<bool>{false, true}));
  EXPECT_EQ(returns, 0);
  click_at(0.0, -0.6);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(selections.size(), 2u);
}

// After two steps the first button has left its rest scale of 0.6 by 0.2. Moving to the second
// puts the first back to exactly that scale. Only one pulse task then exists, the second button's.
TEST_F(GameModeScreenTest, MovingBetweenButtonsRestoresTheFirstBeforeTheSecondPulses) {
  point_to(0.0, 0.38);
  app->step();
  app->step();
  EXPECT_NE(find_widget<ImageButton>(*screen, "normal_mode_button").get_scale(), Vec3(0.6, 1.0, 0.2));
  point_to(0.0, -0.12);
  app->step();
  app->step();
  EXPECT_EQ(find_widget<ImageButton>(*screen, "normal_mode_button").get_scale(), Vec3(0.6, 1.0, 0.2));
  EXPECT_NE(find_widget<ImageButton>(*screen, "hard_mode_button").get_scale(), Vec3(0.6, 1.0, 0.2));
  EXPECT_EQ(app->task_mgr.count(ButtonHover::PULSE_TASK), 1u);
}

namespace {

// Local time in these tests is UTC, so the expected dates do not depend on the machine.
class UtcTime {
 public:
  UtcTime() {
    // The previous TZ, or its absence, is kept so the destructor can restore the process
    // environment.
    if (const char* tz = std::getenv("TZ")) _saved = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~UtcTime() {
    // Restoring TZ and calling tzset again keeps the UTC setting from reaching later tests.
    _saved ? ::setenv("TZ", _saved->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> _saved;
};

// Builds a save from a clear time in seconds since the Unix epoch, a stage and the mode flag.
std::shared_ptr<Status> save(double saved_at, int stage, bool hard) {
  auto s = std::make_shared<Status>(false);
  s->last_cleared_datetime = saved_at;
  s->last_cleared_stage = stage;
  s->is_hard_mode = hard;
  return s;
}

}  // namespace

// Fractional seconds are rounded, not truncated, so .9999996 carries into the next second. A time
// too large to convert prints dashes for date and time, and stage and mode still show.
TEST(SavedDataButtonText, ShowsLocalDateStageAndMode) {
  UtcTime utc;
  const struct {
    double saved_at;
    int stage;
    bool hard;
    const char* text;
  } cases[] = {
      {1765443903.0, 4, false, "2025/12/11 09:05:03 - ステージ 4 クリア [ノーマルモード]"},
      {1765443903.9999996, 19, true, "2025/12/11 09:05:04 - ステージ 19 クリア [いじわるモード]"},
      {0.0, 1, false, "1970/01/01 00:00:00 - ステージ 1 クリア [ノーマルモード]"},
      {1e300, 2, false, "----/--/-- --:--:-- - ステージ 2 クリア [ノーマルモード]"},  // a hand-edited file
  };
  for (const auto& c : cases) EXPECT_EQ(saved_data_button_text(*save(c.saved_at, c.stage, c.hard)), c.text);
}

// The saved games' buttons of the latest showing, top to bottom, as the screen names them.
std::vector<TextButton> saved_data_buttons(const engine::NodePath& screen) {
  // Looks up saved_data_button_0, _1, … in turn and stops at the first name not found. A gap in
  // the numbering would therefore hide every later button.
  std::vector<TextButton> buttons;
  for (;;) {
    const TextButton button =
        TextButton::of(screen.find("saved_data_button_" + std::to_string(buttons.size())));
    if (button.is_empty()) return buttons;
    buttons.push_back(button);
  }
}

class DataSelectionScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<DataSelectionScreen>(*app);
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<DataSelectionScreen> screen;
  std::vector<size_t> chosen;
  int returns = 0;
};

// The first showing makes three buttons and the second one. The old buttons must leave the scene
// graph, only one child may carry the new button's name, and a click where an old button stood
// must do nothing.
TEST_F(DataSelectionScreenTest, ASecondShowingReplacesTheButtons) {
  UtcTime utc;
  const auto on_selected = [this](size_t i) { chosen.push_back(i); };
  screen->unstash({save(1.0e9, 3, false), save(2.0e9, 5, true), save(1.5e9, 7, false)}, on_selected, [] {});
  const auto first_buttons = saved_data_buttons(*screen);
  ASSERT_EQ(first_buttons.size(), 3u);
  screen->stash();
  screen->unstash({save(1.7e9, 12, true)}, on_selected, [this] { ++returns; });

  const auto buttons = saved_data_buttons(*screen);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].get_text(), "2023/11/14 22:13:20 - ステージ 12 クリア [いじわるモード]");
  // Each old handle is either empty or no longer attached to a parent.
  for (const auto& old : first_buttons) EXPECT_TRUE(old.is_empty() || !old.has_parent());
  size_t text_buttons = 0;
  for (const auto& child : screen->get_children())
    if (child.get_name() == buttons[0].get_name()) ++text_buttons;
  EXPECT_EQ(text_buttons, 1u);

  // Buttons stand 0.13 apart from 0.6 downward, so this is where index 1 of the first showing
  // stood.
  click_at(0.5, 0.6 - 0.13);  // where the second button of the first showing stood
  EXPECT_TRUE(chosen.empty());
  click_at(0.5, 0.6);
  EXPECT_EQ(chosen, std::vector<size_t>{0});
  click_at(0.0, -0.8);
  EXPECT_EQ(returns, 1);
}

TEST_F(DataSelectionScreenTest, TenSavesNeitherOverlapNorReachTheReturnButton) {
  std::vector<std::shared_ptr<Status>> saves;
  for (int i = 0; i < 10; ++i) saves.push_back(save(1.7e9 - i * 1000.0, i + 1, i % 2 == 1));
  screen->unstash(
      saves, [this](size_t i) { chosen.push_back(i); }, [] {});
  ASSERT_EQ(saved_data_buttons(*screen).size(), 10u);

  // Starting from the window top at 1.0, each button's top must lie under the previous bottom. The
  // return button's top must then lie under the last save's bottom.
  double previous_bottom = 1.0;
  for (const auto& button : saved_data_buttons(*screen)) {
    const auto box = button.get_tight_bounds();
    ASSERT_TRUE(box.has_value());
    EXPECT_LT(box->max.z, previous_bottom);
    previous_bottom = box->min.z;
  }
  const auto return_box = find_widget<ImageButton>(*screen, "return_to_title_button").get_tight_bounds();
  ASSERT_TRUE(return_box.has_value());
  EXPECT_LT(return_box->max.z, previous_bottom);

  // Each button answers with its own index.
  for (size_t i = 0; i < 10; ++i) click_at(-0.5, 0.6 - 0.13 * static_cast<double>(i));
  EXPECT_EQ(chosen, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Only a file written by something else holds more saves than the game keeps; the screen lists
// as many as it has room for, and the return button stays free.
TEST_F(DataSelectionScreenTest, MoreThanTenSavesShowTheFirstTen) {
  std::vector<std::shared_ptr<Status>> saves;
  for (int i = 0; i < 25; ++i) saves.push_back(save(1.7e9 - i * 1000.0, i % 20, false));
  screen->unstash(
      saves, [this](size_t i) { chosen.push_back(i); }, [this] { ++returns; });
  // Twenty-five saves still give ten buttons. The click at -0.8 reaches the return button, not an
  // eleventh save.
  EXPECT_EQ(saved_data_buttons(*screen).size(), 10u);
  click_at(0.0, -0.8);
  EXPECT_EQ(returns, 1);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(DataSelectionScreenTest, TheReturnButtonGrowsWhileHovered) {
  screen->unstash(
      {save(1.0e9, 1, false)}, [](size_t) {}, [] {});
  point_to(0.0, -0.8);
  app->step();
  const Vec3 hovered = find_widget<ImageButton>(*screen, "return_to_title_button").get_scale();
  // Hovered, the button is 1.1 times its rest scale of 0.3 by 0.15, that is 0.33 by 0.165. Moving
  // away restores the rest scale exactly.
  EXPECT_NEAR(hovered.x, 0.33, 1e-12);
  EXPECT_NEAR(hovered.z, 0.165, 1e-12);
  point_to(0.0, 0.0);
  app->step();
  EXPECT_EQ(find_widget<ImageButton>(*screen, "return_to_title_button").get_scale(), Vec3(0.3, 1.0, 0.15));
}
