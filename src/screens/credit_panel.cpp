// Credit panel: three texts rewritten whenever a piece of music starts.
#include "screens/credit_panel.h"

#include "engine/open_url.h"

using engine::Vec3;
using engine::Vec4;

// Anchored to the bottom-left corner, a frame 0.8 wide and 0.23 high behind the three lines, black
// at 0.4 alpha.
CreditPanel::CreditPanel(engine::AppBase& base)
    : ScreenNodePath(base.context(), base.a2dpBottomLeft, Vec4(0.0, 0.8, 0.0, 0.23),
                     Vec4(0.0, 0.0, 0.0, 0.4)),
      _base(base),
      _hover(base) {
  const Vec4 white(1.0, 1.0, 1.0, 1.0);
  // The three lines stack downwards at z 0.15, 0.09 and 0.03, 0.06 apart, all inside the frame's
  // 0.23 height; only the title carries a black text shadow.
  _title_label = engine::gui::Label(context(), *this,
                                    {.text = "",
                                     .text_scale = 0.4,
                                     .text_fg = white,
                                     .text_shadow = Vec4(0.0, 0.0, 0.0, 1.0),
                                     .text_align = engine::TextAlign::LEFT,
                                     .scale = Vec3(0.1),
                                     .pos = Vec3(0.05, 0.0, 0.15)});
  _web_site_name_label = engine::gui::Label(context(), *this,
                                            {.text = "",
                                             .text_scale = 0.35,
                                             .text_fg = white,
                                             .text_align = engine::TextAlign::LEFT,
                                             .scale = Vec3(0.1),
                                             .pos = Vec3(0.05, 0.0, 0.09)});
  // The frame colour has alpha 0, so only the light-blue text of the address shows; it starts 0.02
  // further right than the two labels above it.
  _web_site_url_button = engine::gui::TextButton(context(), *this,
                                                 {.text = "",
                                                  .text_scale = 0.35,
                                                  .text_fg = Vec4(0.7, 0.7, 1.0, 1.0),
                                                  .text_align = engine::TextAlign::LEFT,
                                                  .text_pos = engine::Vec2(0.0, 0.1),
                                                  .scale = Vec3(0.1),
                                                  .pos = Vec3(0.07, 0.0, 0.03),
                                                  .frame_color = Vec4(0.0, 0.0, 0.0, 0.0),
                                                  .frame_size = Vec4(0.0, 6.0, 0.0, 0.5)});
  // Cursor only: the address keeps its size under the pointer and just shows the hover cursor.
  _hover.attach(_web_site_url_button, HoverStyle::CURSOR_ONLY);
  set_pos(0.02, 0.0, 0.02);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _title_label.set_name("title_label");
  _web_site_name_label.set_name("web_site_name_label");
  _web_site_url_button.set_name("web_site_url_button");
}

// Each call rewrites all three texts and replaces the button's command, so the panel describes the
// last sound passed.
void CreditPanel::set_info(SoundScene scene) {
  const SoundInfo& info = sound_info(scene);
  _title_label.set_text(std::string("BGM: 『") + info.title + "』");
  _web_site_name_label.set_text(std::string("「") + info.web_site_name + "」より");
  // The address is copied into the command by value, so the command does not refer back to the
  // sound table's entry.
  const std::string url = info.web_site_url;
  _web_site_url_button.set_text(url);
  _web_site_url_button.set_command([this, url] { context().open_url(url); });
}
