// Replay panel: one shadowed caption on a translucent band.
#include "screens/replay_panel.h"

namespace {
constexpr const char* PLAYING_TEXT = "リプレイ再生中";
constexpr const char* ENDED_TEXT = "リプレイはここまでです　[ESC]： 終了";
}  // namespace

ReplayPanel::ReplayPanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : engine::NodePath("replay_panel") {
  reparent_to(base.aspect2d);
  _label = engine::gui::Label(base.context(), *this,
                              {.text = PLAYING_TEXT,
                               .text_scale = 0.5,
                               .text_fg = engine::Vec4(1.0, 1.0, 1.0, 1.0),
                               .text_shadow = engine::Vec4(0.0, 0.0, 0.0, 1.0),
                               .text_align = engine::TextAlign::CENTER,
                               .scale = engine::Vec3(0.1),
                               .font = std::move(bold_font)});
  set_pos(0.0, 0.0, -0.9);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _label.set_name("label");
  stash();
}

void ReplayPanel::show(bool has_ended) {
  _label.set_text(has_ended ? ENDED_TEXT : PLAYING_TEXT);
  unstash();
}
