// Status panel: four lines that the play loop rewrites, and a fixed pause hint.
#include "screens/status_panel.h"

#include <algorithm>
#include <string>

#include "play/helper.h"

using engine::Vec3;
using engine::Vec4;
using engine::gui::Label;
using engine::gui::LabelOptions;

namespace {
const Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const Vec4 BLACK(0.0, 0.0, 0.0, 1.0);
const Vec4 YELLOW(1.0, 1.0, 0.0, 1.0);
const Vec4 NORMAL_MODE_COLOR(1.0, 0.6, 0.0, 1.0);
const Vec4 HARD_MODE_COLOR(0.6, 0.6, 1.0, 1.0);

Label line(const ScreenNodePath& panel, const std::string& text, double text_scale, const Vec4& color,
           std::shared_ptr<engine::Font> font, bool shadow, const Vec3& pos) {
  return Label(panel.context(), panel,
               LabelOptions{.text = text,
                            .text_scale = text_scale,
                            .text_fg = color,
                            .text_shadow = shadow ? std::optional<Vec4>(BLACK) : std::nullopt,
                            .text_align = engine::TextAlign::LEFT,
                            .scale = Vec3(0.1),
                            .pos = pos,
                            .font = std::move(font)});
}
}  // namespace

StatusPanel::StatusPanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.a2dpTopRight,
                     Vec4(-STATUS_PANEL_WIDTH, 0.0, -STATUS_PANEL_HEIGHT, 0.0), Vec4(0.0, 0.0, 0.0, 0.4)) {
  _stage_label = line(*this, "", 0.7, YELLOW, bold_font, true, Vec3(-0.53, 0.0, -0.12));
  _game_mode_label = line(*this, "", 0.5, WHITE, bold_font, true, Vec3(-0.49, 0.0, -0.2));
  _elapsed_time_label = line(*this, "", 0.5, WHITE, nullptr, false, Vec3(-0.56, 0.0, -0.3));
  _balls_left_label = line(*this, "", 0.5, WHITE, nullptr, false, Vec3(-0.56, 0.0, -0.38));
  line(*this, "<右クリック>： 一時停止", 0.4, WHITE, nullptr, false, Vec3(-0.56, 0.0, -0.48));
  set_pos(-STATUS_PANEL_INSET, 0.0, -STATUS_PANEL_INSET);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _stage_label.set_name("stage_label");
  _game_mode_label.set_name("game_mode_label");
  _elapsed_time_label.set_name("elapsed_time_label");
  _balls_left_label.set_name("balls_left_label");
  stash();
}

void StatusPanel::set_stage(int stage) { _stage_label.set_text("< STAGE " + std::to_string(stage) + " >"); }

void StatusPanel::set_game_mode(bool is_hard_mode) {
  _game_mode_label.set_text(is_hard_mode ? "いじわるモード" : "ノーマルモード");
  _game_mode_label.set_text_color(is_hard_mode ? HARD_MODE_COLOR : NORMAL_MODE_COLOR);
}

void StatusPanel::set_elapsed_time(double elapsed_time) {
  // The clock changes every second of play: its text reuses one buffer (the time itself fits in
  // a short string's own storage), and the label copies it into storage of the same size.
  _elapsed_text.assign("タイム： ");
  _elapsed_text += timespan_to_string(elapsed_time, true, 0);
  _elapsed_time_label.set_text(_elapsed_text);
}

void StatusPanel::set_balls_left(int balls_left) {
  // The frame that loses the last ball takes the count below zero; the panel never shows that.
  _balls_left_label.set_text("残りのボール： " + std::to_string(std::max(0, balls_left)));
}
