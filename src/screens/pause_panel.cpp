// Pause panel: one bold, shadowed caption.
#include "screens/pause_panel.h"

PausePanel::PausePanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : engine::NodePath("pause_panel") {
  reparent_to(base.aspect2d);
  _label = engine::gui::Label(*this, {.text = "一時停止中",
                                      .text_scale = 1.6,
                                      .text_fg = engine::Vec4(1.0, 0.3, 0.0, 1.0),
                                      .text_shadow = engine::Vec4(0.0, 0.0, 0.0, 1.0),
                                      .text_align = engine::TextAlign::Center,
                                      .scale = engine::Vec3(0.1),
                                      .font = std::move(bold_font)});
  set_pos(0.0, 0.0, 0.8);
  stash();
}
