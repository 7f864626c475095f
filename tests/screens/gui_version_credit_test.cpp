// The version screen's licence text and bindings, and the credit panel's address button.
#include <filesystem>
#include <fstream>

#include "screens/credit_panel.h"
#include "screens/version_screen.h"
#include "support/gui_test_support.h"

using namespace engine;
using namespace engine::gui;

namespace {

class LicenseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("orvanel_license_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string read() { return read_license_text(dir.string() + "/"); }
  std::filesystem::path dir;
};

const std::string HYPHENS(100, '-');

TEST_F(LicenseFiles, BothFilesAreJoinedByALineOfHyphens) {
  write("LICENSE.TXT", "MIT\r\nline two\rend");
  write("APACHE_LICENSE.TXT", "Apache\n\nLicense");
  EXPECT_EQ(read(), "MIT\nline two\nend\n" + HYPHENS + "\nApache\n\nLicense");
}

TEST_F(LicenseFiles, MissingOrBrokenFilesAreLeftOut) {
  write("APACHE_LICENSE.TXT", "Apache");
  EXPECT_EQ(read(), "\n" + HYPHENS + "\nApache");
  write("LICENSE.TXT", "bad \xff\xfe bytes");
  EXPECT_EQ(read(), "\n" + HYPHENS + "\nApache");
  std::filesystem::remove(dir / "APACHE_LICENSE.TXT");
  write("LICENSE.TXT", "日本語のライセンス");
  EXPECT_EQ(read(), "日本語のライセンス");
  std::filesystem::remove(dir / "LICENSE.TXT");
  EXPECT_EQ(read(), "");
}

class VersionScreenTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    screen = std::make_unique<VersionScreen>(*app, "Orvanel", "1.0.3.0", "© test", "images/image_256.png");
  }
  void TearDown() override {
    screen.reset();
    GuiTest::TearDown();
  }
  void send(const char* e) { context().messenger().send(e); }
  std::unique_ptr<VersionScreen> screen;
};

// The canvas is sized to the text as laid out, whatever the font's line height: at the end of the
// scroll range the last line stands at the bottom of the frame, as far from it as the first line
// stands from the top at the start.
TEST_F(VersionScreenTest, AtTheEndOfTheScrollRangeTheLastLineIsAtTheBottom) {
  EXPECT_TRUE(screen->is_stashed());
  screen->unstash([] {});
  const ScrolledFrame scroller = find_widget<ScrolledFrame>(*screen, "scrolled_frame");
  ASSERT_TRUE(scroller.has_vertical_scroll_bar());
  // The frame's size (-1.2, 1.2, -0.8, 0.0) at its place 0.13 up: (left, right, bottom, top).
  const Vec4 frame(-1.2, 1.2, -0.8 + 0.13, 0.0 + 0.13);
  const Label licence = find_widget<Label>(*screen, "license_label");
  const auto text = [&] { return licence.get_tight_bounds(*screen).value(); };
  const double top_margin = frame.w - text().max.z;
  ASSERT_GT(top_margin, 0.0);
  scroller.set_vertical_value(1.0);
  const double bottom_margin = text().min.z - frame.z;
  EXPECT_NEAR(bottom_margin, top_margin, 1e-9);
  // Within a line of the bottom: the last line is in view, not scrolled past.
  EXPECT_LT(bottom_margin, 0.04 * 2.0);
  EXPECT_GT(bottom_margin, 0.0);
}

TEST_F(VersionScreenTest, ScrollsWhileShownAndLeavesOnClickOrEnter) {
  int left = 0;
  screen->unstash([&] { ++left; });
  const ScrolledFrame scroller = find_widget<ScrolledFrame>(*screen, "scrolled_frame");
  // The licence beside the program is many frames long: the canvas ends far below the frame.
  const double canvas_end = scroller.get_canvas_size().z;
  ASSERT_LT(canvas_end, -2.0);
  const double step = 0.068 / -canvas_end;

  send("wheel_up");  // already at the top
  EXPECT_EQ(scroller.get_vertical_value(), 0.0);
  send("wheel_down");
  send("arrow_down-repeat");
  EXPECT_NEAR(scroller.get_vertical_value(), 2 * step, 1e-12);
  scroller.set_vertical_value(1.0);
  send("arrow_down");
  EXPECT_EQ(scroller.get_vertical_value(), 1.0);
  send("arrow_up");
  EXPECT_NEAR(scroller.get_vertical_value(), 1.0 - step, 1e-12);

  click_at(0.0, -0.2);  // inside the frame: the frame's
  EXPECT_EQ(left, 0);
  click_at(0.0, -0.9);
  key("enter");
  EXPECT_EQ(left, 2);

  // Someone else's arrow binding survives the screen's stash, and the screen's are gone.
  EventLog camera{context()};
  camera.listen("arrow_up");
  screen->stash();
  const double value = scroller.get_vertical_value();
  send("arrow_up");
  send("wheel_down");
  key("enter");
  click_at(0.0, -0.9);
  EXPECT_EQ(scroller.get_vertical_value(), value);
  EXPECT_EQ(left, 2);
  EXPECT_EQ(camera.log, "arrow_up;");
}

TEST_F(GuiTest, CreditPanelOpensTheAddressOfTheMusicPlayingNow) {
  std::vector<std::string> opened;
  context().set_url_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EventLog app_events{context()};
  app_events.listen("mouse1");
  CreditPanel panel(*app);
  const Label title = find_widget<Label>(panel, "title_label");
  EXPECT_FALSE(panel.is_stashed());
  EXPECT_EQ(title.get_text(), "");

  panel.set_info(SoundScene::BGM_TITLE);
  panel.set_info(SoundScene::BGM_RANKING);
  const SoundInfo& info = sound_info(SoundScene::BGM_RANKING);
  EXPECT_EQ(title.get_text(), std::string("BGM: 『") + info.title + "』");
  EXPECT_EQ(find_widget<Label>(panel, "web_site_name_label").get_text(),
            std::string("「") + info.web_site_name + "」より");
  EXPECT_EQ(find_widget<TextButton>(panel, "web_site_url_button").get_text(), info.web_site_url);

  // The button's area: 0.6 wide and 0.05 high from (0.09, 0.05) above the bottom-left corner.
  click_at(-aspect() + 0.09 + 0.3, -1.0 + 0.05 + 0.025);
  EXPECT_EQ(opened, std::vector<std::string>{info.web_site_url});
  EXPECT_EQ(app_events.log, "");
}

TEST(OpenUrl, OnlyWebAddressesArePassedOn) {
  const auto context = EngineContext::create();
  std::vector<std::string> opened;
  context->set_url_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const struct {
    const char* url;
    bool ok;
  } cases[] = {{"https://example.com/a?b=c", true},
               {"http://example.com", true},
               {"file:///etc/passwd", false},
               {"https://", false},
               {"javascript:alert(1)", false},
               {"https://a b", false},
               {"https://a\nb", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(context->open_url(c.url), c.ok) << c.url;
  EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
