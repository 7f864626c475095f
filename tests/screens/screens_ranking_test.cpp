// Name input and the ranking screen.
#include <string>
#include <vector>

#include "play/constants.h"
#include "screens/name_input_screen.h"
#include "screens/ranking_screen.h"
#include "support/gui_test_support.h"

using engine::Vec4;
using engine::gui::Label;
using engine::gui::TextEntry;

namespace {
const Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const Vec4 ORANGE(1.0, 0.4, 0.0, 1.0);

// The rows of one mode's ranking, top to bottom, as the screen names them.
std::vector<Label> row_labels(const engine::NodePath& screen, bool hard) {
  std::vector<Label> rows;
  for (size_t i = 0; i < RankingScreen::ROWS; ++i)
    rows.push_back(
        find_widget<Label>(screen, (hard ? "hard_mode_label_" : "normal_mode_label_") + std::to_string(i)));
  return rows;
}
}  // namespace

class NameInputScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<NameInputScreen>(*app, font);
    screen->unstash(2, [this](const std::string& name) { names.push_back(name); });
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  // As typed: the entry holds the text and has the focus when Enter comes.
  void enter_name(const std::string& name) {
    const TextEntry entry = find_widget<TextEntry>(*screen, "entry_box");
    entry.set_text(name);
    entry.set_focus();
    key("enter");
    app->step();
  }
  Label notice() const { return find_widget<Label>(*screen, "notice_label"); }
  std::unique_ptr<NameInputScreen> screen;
  std::vector<std::string> names;
};

TEST_F(NameInputScreenTest, NamesOfOneToFifteenCharactersAreAcceptedUnchanged) {
  EXPECT_EQ(find_widget<Label>(*screen, "caption_label").get_text(), "2 位にランクインしました!!");
  const struct {
    std::string name;
    const char* notice;  // nullptr: accepted
  } cases[] = {
      {"", "※ 何か入力してください"},
      {"ABCDEFGHIJKLMNOP", "※ 15 文字以内で入力してください"},  // 16
      {"ABCDEFGHIJKLMNO", nullptr},                             // 15
      {"   ", nullptr},                                         // spaces are a name too
      {"太郎", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    names.clear();
    notice().set_text_color(WHITE);
    enter_name(c.name);
    if (c.notice) {
      EXPECT_TRUE(names.empty());
      EXPECT_EQ(notice().get_text(), c.notice);
      EXPECT_EQ(notice().get_text_color(), ORANGE);
      EXPECT_TRUE(
          find_widget<TextEntry>(*screen, "entry_box").has_focus());  // the player can type on at once
    } else {
      EXPECT_EQ(names, std::vector<std::string>{c.name});
    }
  }
}

TEST_F(NameInputScreenTest, TypedTextReachesTheCallbackAndAShowingResetsTheScreen) {
  type("Hanako");
  key("enter");
  app->step();
  EXPECT_EQ(names, std::vector<std::string>{"Hanako"});

  enter_name("");
  screen->stash();
  screen->unstash(3, [this](const std::string& name) { names.push_back("again:" + name); });
  EXPECT_EQ(find_widget<Label>(*screen, "caption_label").get_text(), "3 位にランクインしました!!");
  EXPECT_EQ(notice().get_text(), "※ 15 文字以内で入力してください");
  EXPECT_EQ(notice().get_text_color(), WHITE);
  EXPECT_EQ(find_widget<TextEntry>(*screen, "entry_box").get_text(), "");
  EXPECT_TRUE(find_widget<TextEntry>(*screen, "entry_box").has_focus());
  type("Jiro");
  key("enter");
  app->step();
  EXPECT_EQ(names.back(), "again:Jiro");
}

TEST(RankingRowText, NumbersTheRowAndEndsWithTheName) {
  EXPECT_EQ(ranking_row_text(0, RankingEntry(1.0, 13, 900.0, false, "太郎")),
            "<1>　ステージ 13 クリア - 00:15:00　太郎");
  EXPECT_EQ(ranking_row_text(2, RankingEntry(1.0, 4, 3725.9, true)), "<3>　ステージ 4 クリア - 01:02:05　");
  // A name edited into ranking.json with a line break still makes one row.
  EXPECT_EQ(ranking_row_text(1, RankingEntry(1.0, 2, 61.0, false, "太\n郎\x1b")),
            "<2>　ステージ 2 クリア - 00:01:01　太郎");
}

TEST(RankingRowText, ANameLongerThanTheEntryTakesShowsItsStartAndAnEllipsis) {
  const std::string fifteen = "一二三四五六七八九十壱弐参四五";
  EXPECT_EQ(ranking_row_text(0, RankingEntry(1.0, 1, 1.0, false, fifteen)),
            "<1>　ステージ 1 クリア - 00:00:01　" + fifteen);
  std::string long_name;
  for (int i = 0; i < 20000; ++i) long_name += "名";
  EXPECT_EQ(ranking_row_text(0, RankingEntry(1.0, 1, 1.0, false, long_name)),
            "<1>　ステージ 1 クリア - 00:00:01　名名名名名名名名名名名名名名…");
  // Controls left out first: they take no place.
  EXPECT_EQ(
      ranking_row_text(0, RankingEntry(1.0, 1, 1.0, false, std::string(40, '\n') + "ABCDEFGHIJKLMNOPQ")),
      "<1>　ステージ 1 クリア - 00:00:01　ABCDEFGHIJKLMN…");
}

class RankingScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<RankingScreen>(*app, font);
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  std::vector<std::string> rows(bool hard) const {
    std::vector<std::string> texts;
    for (const Label& label : row_labels(*screen, hard)) texts.push_back(label.get_text());
    return texts;
  }
  std::unique_ptr<RankingScreen> screen;
};

TEST_F(RankingScreenTest, RowsShowTheFirstThreeOfEachModeOrSayThereIsNone) {
  std::vector<std::shared_ptr<RankingEntry>> data;
  for (int i = 0; i < 4; ++i) data.push_back(std::make_shared<RankingEntry>(i, 10 - i, 60.0 * i, false, "N"));
  int clicks = 0;
  screen->unstash(data, [&] { ++clicks; });
  EXPECT_EQ(rows(false), (std::vector<std::string>{"<1>　ステージ 10 クリア - 00:00:00　N",
                                                   "<2>　ステージ 9 クリア - 00:01:00　N",
                                                   "<3>　ステージ 8 クリア - 00:02:00　N"}));
  EXPECT_EQ(rows(true), (std::vector<std::string>{"< データがありません >", "", ""}));

  click_at(1.2, 0.9);
  EXPECT_EQ(clicks, 1);
  screen->stash();
  EXPECT_FALSE(app->is_accepting("mouse1"));
  click_at(1.2, 0.9);
  EXPECT_EQ(clicks, 1);

  // Hard-mode entries count per mode, wherever they stand in the sequence.
  data.insert(data.begin() + 1, std::make_shared<RankingEntry>(9.0, 20, 4000.0, true, "H"));
  screen->unstash(data, [] {});
  EXPECT_EQ(rows(true)[0], "<1>　ステージ 20 クリア - 01:06:40　H");
  EXPECT_EQ(rows(false)[1], "<2>　ステージ 9 クリア - 00:01:00　N");
}

// A name of hundreds of thousands of characters once froze the screen and then overran the text
// mesh. Its row now shows as much as a name the game writes, and stays inside the window, even
// with the longest time the rows show.
TEST_F(RankingScreenTest, AHugeNameKeepsItsRowInsideTheWindow) {
  std::string wide;
  for (int i = 0; i < 200000; ++i) wide += "長";
  const std::vector<std::shared_ptr<RankingEntry>> data = {
      std::make_shared<RankingEntry>(1.0, 20, constants::MAX_CLEAR_TIME, false, wide),
      std::make_shared<RankingEntry>(2.0, 20, constants::MAX_CLEAR_TIME, true, std::string(600000, 'W')),
  };
  screen->unstash(data, [] {});
  for (const Label& label : {row_labels(*screen, false)[0], row_labels(*screen, true)[0]}) {
    EXPECT_LE(label.get_text().size(), 200u);
    const auto box = label.get_tight_bounds(app->aspect2d);
    ASSERT_TRUE(box.has_value());
    EXPECT_LT(box->max.x, aspect());
  }
}

// The longest rows a ranking shows (a name of the 15 characters the entry takes, wide ones, and
// the longest time) end inside the window in every window shape: at 1024x768 such a row once ran
// off the right edge, and a square window is narrower still. A 16:9 window, where they always
// fitted, keeps the layout as it was. A window resized while the screen is shown is followed.
TEST_F(RankingScreenTest, TheLongestRowsStayInsideWindowsOfEveryShape) {
  const std::string wide_name = "ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ";
  const std::vector<std::shared_ptr<RankingEntry>> data = {
      std::make_shared<RankingEntry>(1.0, 20, constants::MAX_CLEAR_TIME, false, wide_name),
      std::make_shared<RankingEntry>(2.0, 20, constants::MAX_CLEAR_TIME, false, "WWWWWWWWWWWWWWW"),
      std::make_shared<RankingEntry>(3.0, 20, constants::MAX_CLEAR_TIME, false,
                                     "一二三四五六七八九十壱弐参四五"),
      std::make_shared<RankingEntry>(4.0, 20, constants::MAX_CLEAR_TIME, true, "@@@@@@@@@@@@@@"),
  };
  screen->unstash(data, [] {});
  const Label first_row = row_labels(*screen, false)[0];
  EXPECT_EQ(first_row.get_x(), -1.0);
  EXPECT_EQ(first_row.get_text_scale(), 0.08);

  const struct {
    int width, height;
  } windows[] = {{1024, 768}, {1000, 1000}, {1920, 1080}, {2560, 1080}, {800, 1000}, {1280, 720}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    app->on_window_resized(w.width, w.height);
    app->step();  // the screen follows the window while it is shown
    const double r = aspect();
    for (const bool hard : {false, true}) {
      for (const Label& row : row_labels(*screen, hard)) {
        const auto box = row.get_tight_bounds(app->aspect2d);
        if (!box) continue;  // an empty row
        EXPECT_GT(box->min.x, -r);
        EXPECT_LT(box->max.x, r);
      }
    }
    for (const char* caption : {"normal_mode_caption", "hard_mode_caption"})
      EXPECT_GT(find_widget<Label>(*screen, caption).get_tight_bounds(app->aspect2d)->min.x, -r);
    // Where they fit, the rows are as they were: their column at -1.0, their text 0.08 high.
    if (w.width * 9 == w.height * 16 || w.width == 2560) {
      EXPECT_EQ(first_row.get_x(), -1.0);
      EXPECT_EQ(first_row.get_text_scale(), 0.08);
    }
  }
  screen->stash();
  EXPECT_FALSE(app->task_mgr.has("ranking_screen_fit"));
}
