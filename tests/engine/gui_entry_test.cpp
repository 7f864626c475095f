// Text entries: refusal past the width, typing and backspace with the focus, Enter.
#include <vector>

#include "engine/gui/text_entry.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

class EntryTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    entry =
        TextEntry(context(), app->aspect2d,
                  {.width = 3.5, .scale = Vec3(0.1), .focus = true, .command = [this](const std::string& t) {
                     entered.push_back(t);
                   }});
  }
  TextEntry entry;
  std::vector<std::string> entered;
};

TEST_F(EntryTest, ACharacterThatWouldNotFitIsRefused) {
  type("あいう");
  type("え");  // a fourth full-width character needs 4 ems
  EXPECT_EQ(entry.get_text(), "あいう");
  key("backspace");
  EXPECT_EQ(entry.get_text(), "あい");
  EXPECT_EQ(entry.type_text("えおか"), 1u);
  EXPECT_EQ(entry.get_text(), "あいえ");

  // Narrow characters fit by their own width, not by a count.
  entry.clear_text();
  type("iiiiiii");
  EXPECT_EQ(entry.get_text(), "iiiiiii");
  type("\x01\t");  // control characters are never typed
  EXPECT_EQ(entry.get_text(), "iiiiiii");
}

TEST_F(EntryTest, EnterGivesTheTextAndDropsTheFocus) {
  EventLog app_events{context()};
  app_events.listen("enter");
  type("ab");
  key("enter");
  EXPECT_EQ(entered, std::vector<std::string>{"ab"});
  EXPECT_FALSE(entry.has_focus());
  EXPECT_EQ(app_events.log, "");

  // Without the focus typing, backspace and Enter don't reach the entry.
  type("c");
  key("backspace");
  key("enter");
  EXPECT_EQ(entry.get_text(), "ab");
  EXPECT_EQ(entered.size(), 1u);
  EXPECT_EQ(app_events.log, "enter;");

  entry.set_focus();
  type("c");
  key("enter");
  EXPECT_EQ(entered, (std::vector<std::string>{"ab", "abc"}));
}

TEST_F(EntryTest, TheCommandCanGiveTheFocusBack) {
  entry.set_command([this](const std::string& t) {
    entered.push_back(t);
    if (t.empty()) entry.set_focus();
  });
  key("enter");
  EXPECT_TRUE(entry.has_focus());
  type("x");
  EXPECT_EQ(entry.get_text(), "x");
}

TEST_F(EntryTest, OnlyOneEntryHasTheFocusAndAHiddenOneTypesNothing) {
  TextEntry other(context(), app->aspect2d,
                  {.width = 5.0, .scale = Vec3(0.1), .pos = Vec3(0.0, 0.0, -0.5), .focus = true});
  EXPECT_FALSE(entry.has_focus());
  type("a");
  EXPECT_EQ(other.get_text(), "a");
  EXPECT_EQ(entry.get_text(), "");

  other.stash();
  type("b");
  EXPECT_EQ(other.get_text(), "a");

  // A click on an entry gives it the focus.
  click_at(0.05, 0.02);
  EXPECT_TRUE(entry.has_focus());
}

}  // namespace
