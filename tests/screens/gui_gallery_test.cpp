// Every widget and panel with Japanese text in a real window, saved as a picture to look at.
// Not part of the suite: scripts/gallery.sh runs it with ORVANEL_SCREENSHOT_DIR naming a folder,
// under a display. It asserts only that the frame could be drawn and saved, the picture itself is
// for human eyes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/image.h"
#include "engine/gui/image_button.h"
#include "engine/gui/label.h"
#include "engine/gui/scrolled_frame.h"
#include "engine/gui/slider.h"
#include "engine/gui/text_button.h"
#include "engine/gui/text_entry.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "play/constants.h"
#include "screens/credit_panel.h"
#include "screens/hint_panel.h"
#include "screens/pause_panel.h"
#include "screens/screen_node_path.h"
#include "screens/slider_panel.h"
#include "screens/status_panel.h"
#include "screens/version_screen.h"

using namespace engine;
using namespace engine::gui;

namespace {

// Holds the output folder, the windowed app and a bold font for the panels that take one.
struct Gallery {
  std::string dir;
  std::unique_ptr<AppBase> app;
  std::shared_ptr<Font> bold;

  // Returns false, so the test skips, when the screenshot folder variable is unset or empty, or
  // when no window can be opened. Fonts are loaded only after that, with the regular face made the
  // context's default.
  bool open() {
    const char* d = std::getenv("ORVANEL_SCREENSHOT_DIR");
    if (d == nullptr || *d == '\0') return false;
    dir = d;
    try {
      app = std::make_unique<AppBase>(WindowMode::WINDOW);
    } catch (const WindowError&) {
      return false;
    }
    app->context().fonts().set_default_font(app->loader.load_font("Koruri-20210720/Koruri-Regular.ttf"));
    bold = app->loader.load_font("Koruri-20210720/Koruri-Bold.ttf");
    return true;
  }

  // Three steps give the widgets and panels built before the call a chance to be drawn; the result
  // is whether the PNG was written.
  bool shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) app->step();
    return app->save_screenshot(dir + "/" + name + ".png");
  }
};

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for.
TEST(GuiGallery, DISABLED_WidgetsAndPanels) {
  Gallery g;
  if (!g.open()) GTEST_SKIP() << "set ORVANEL_SCREENSHOT_DIR and run under a display";
  AppBase& app = *g.app;

  // Every loose widget below hangs from this node, so stashing it later hides them all at once.
  ScreenNodePath screen(app.context(), app.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.1, 0.2, 0.3, 1.0));
  Label(app.context(), screen,
        {.text = "ラベル：漢字とかな ABC 123",
         .text_scale = 0.08,
         .text_fg = Vec4(1.0, 1.0, 0.0, 1.0),
         .text_shadow = Vec4(0.0, 0.0, 0.0, 1.0),
         .pos = Vec3(0.0, 0.0, 0.85)});
  // The multi-line text with descenders shows line spacing; the half-transparent frame shows the
  // label's extent.
  Label(app.context(), screen,
        {.text = "複数行のラベル\n二行目：gjpqy\n三行目",
         .text_scale = 0.5,
         .text_fg = Vec4(1.0, 1.0, 1.0, 1.0),
         .text_align = TextAlign::LEFT,
         .text_pos = Vec2(0.3, -0.8),
         .scale = Vec3(0.1),
         .pos = Vec3(-1.7, 0.0, 0.75),
         .frame_color = Vec4(0.0, 0.0, 0.0, 0.6),
         .frame_size = Vec4(0.0, 6.0, -3.2, 0.0)});
  Image(app.context(), screen,
        {.image = app.loader.load_texture("images/image_256.png"),
         .scale = Vec3(0.2),
         .pos = Vec3(-1.4, 0.0, 0.1)});
  ImageButton(app.context(), screen,
              {.image = app.loader.load_texture("images/button_new_game.png"),
               .scale = Vec3(0.4, 1.0, 0.09),
               .pos = Vec3(-0.6, 0.0, 0.5)});
  // Placed under the enabled button so both button states appear in one picture.
  ImageButton(app.context(), screen,
              {.image = app.loader.load_texture("images/button_continue_disabled.png"),
               .scale = Vec3(0.4, 1.0, 0.09),
               .pos = Vec3(-0.6, 0.0, 0.3),
               .state = ButtonState::DISABLED});
  // A long left-aligned line of mixed text shows whether it fits its frame.
  TextButton(app.context(), screen,
             {.text = "2026/01/02 03:04:05 - ステージ 12 クリア [いじわるモード]",
              .text_scale = 0.6,
              .text_align = TextAlign::LEFT,
              .text_pos = Vec2(-8.2, -0.2),
              .scale = Vec3(0.1),
              .pos = Vec3(0.3, 0.0, 0.6),
              .frame_size = Vec4(-9.5, 9.5, -0.5, 0.5)});
  // This button sits at x 0.3, z 0.4, which is where the pointer is placed before the shot.
  TextButton(app.context(), screen,
             {.text = "押されたボタン",
              .text_scale = 0.6,
              .scale = Vec3(0.1),
              .pos = Vec3(0.3, 0.0, 0.4),
              .frame_size = Vec4(-3.0, 3.0, -0.5, 0.5)});
  Slider(app.context(), screen,
         {.range_min = 0,
          .range_max = 100,
          .value = 20,
          .page_size = 5,
          .trough_color = Vec4(0.7, 0.7, 1.0, 1.0),
          .thumb_color = Vec4(0.3, 0.3, 1.0, 1.0),
          .scale = Vec3(0.3),
          .pos = Vec3(0.3, 0.0, 0.2)});
  TextEntry entry(app.context(), screen,
                  {.width = 14.0,
                   .scale = Vec3(0.1),
                   .pos = Vec3(-0.71, 0.0, 0.0),
                   .frame_color = Vec4(0.9, 0.9, 0.9, 1.0),
                   .focus = true});
  entry.type_text("名前 Name_123");
  // The canvas runs down to -1.2 while the frame is only 0.4 tall, so a scroll bar appears.
  // Setting the vertical value to 0.3 shows a middle part of the text.
  ScrolledFrame frame(app.context(), screen,
                      {.frame_size = Vec4(-0.8, 0.8, -0.4, 0.0),
                       .canvas_size = Vec4(0.0, 0.0, -1.2, 0.0),
                       .frame_color = Vec4(0.1, 0.1, 0.1, 1.0),
                       .scroll_bar_width = 0.05,
                       .pos = Vec3(0.6, 0.0, -0.15)});
  Label(
      app.context(), frame.get_canvas(),
      {.text = "スクロールする文章\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\n最後の行",
       .text_scale = 0.04,
       .text_fg = Vec4(1.0),
       .text_align = TextAlign::LEFT,
       .text_pos = Vec2(0.05, -0.1)});
  frame.set_vertical_value(0.3);

  StatusPanel status(app, g.bold);
  status.set_stage(12);
  status.set_game_mode(true);
  // 3725 seconds is 1 hour 2 minutes 5 seconds, so the hours field gets drawn.
  status.set_elapsed_time(3725.0);
  status.set_balls_left(-1);
  status.unstash();
  HintPanel hint(app);
  hint.unstash();
  PausePanel pause(app, g.bold);
  pause.unstash();
  SliderPanel sliders(app);
  sliders.unstash();
  CreditPanel credit(app);
  // Built and given the title music's info but never unstashed.
  credit.set_info(SoundScene::BGM_TITLE);

  // Hold the left button on the text button to show its sunken frame and press effect.
  app.mouse_watcher()->set_pointer(Vec2(0.3 / app.win()->get_aspect_ratio(), 0.4), true);
  InputEvent press;
  press.kind = InputEvent::Kind::MOUSE_DOWN;
  press.key = "mouse1";
  // A mouse1 down with no up leaves the button held, so the shot shows it pressed.
  app.gui().on_input(press);
  EXPECT_TRUE(g.shoot("gui_gallery"));

  VersionScreen version(app, constants::PRODUCT_NAME, constants::VERSION, constants::COPYRIGHT,
                        "images/image_256.png");
  // The widget screen, hint and pause panels are hidden so the version screen is seen clearly.
  screen.stash();
  hint.stash();
  pause.stash();
  // The callback given to unstash does nothing here.
  version.unstash([] {});
  EXPECT_TRUE(g.shoot("gui_version_screen"));
  version.stash();
}

}  // namespace
