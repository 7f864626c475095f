// Ranking screen. Rows are only ever written, never cleared: a mode's ranking never shrinks while
// the program runs, so a row once filled stays valid.
#include "screens/ranking_screen.h"

#include <optional>

#include "helper.h"
#include "screens/button_hover.h"
#include "shown_name.h"

using engine::Vec3;
using engine::Vec4;

std::string ranking_row_text(size_t row, const RankingEntry& entry) {
  return "<" + std::to_string(row + 1) + ">　ステージ " + std::to_string(entry.last_cleared_stage) +
         " クリア - " + timespan_to_string(entry.total_clear_time, true, 0) + "　" + shown_name(entry.name);
}

RankingScreen::RankingScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.6)), _base(base) {
  const auto label = [&](const std::string& text, double text_scale, const Vec4& color,
                         std::shared_ptr<engine::Font> font, std::optional<Vec4> shadow,
                         engine::TextAlign align, const Vec3& pos) {
    return engine::gui::Label(*this, {.text = text,
                                      .text_scale = text_scale,
                                      .text_fg = color,
                                      .text_shadow = shadow,
                                      .text_align = align,
                                      .pos = pos,
                                      .font = std::move(font)});
  };
  const Vec4 shadow(0.0, 0.0, 0.0, 1.0);
  const auto centre = engine::TextAlign::Center;
  const auto left = engine::TextAlign::Left;
  label("ランキング", 0.16, Vec4(1.0, 1.0, 0.0, 1.0), bold_font, shadow, centre, Vec3(0.0, 0.0, 0.7));
  label("ノーマルモード", 0.1, Vec4(1.0, 0.6, 0.0, 1.0), bold_font, shadow, left, Vec3(-1.0, 0.0, 0.5));
  label("いじわるモード", 0.1, Vec4(0.6, 0.6, 1.0, 1.0), bold_font, shadow, left, Vec3(-1.0, 0.0, -0.2));
  label("画面をクリックしてください", 0.06, Vec4(0.2, 1.0, 1.0, 1.0), bold_font, std::nullopt, centre,
        Vec3(0.0, 0.0, -0.85));
  // Above the caption; both failures fit on one line of a 4:3 screen.
  _notice_label = label("", 0.05, Vec4(1.0, 0.4, 0.0, 1.0), bold_font, shadow, centre, Vec3(0.0, 0.0, 0.88));
  for (size_t i = 0; i < ROWS; ++i) {
    const double step = 0.15 * static_cast<double>(i);
    const Vec4 white(1.0, 1.0, 1.0, 1.0);
    _normal_mode_labels[i] =
        label("", 0.08, white, nullptr, std::nullopt, left, Vec3(-1.0, 0.0, 0.35 - step));
    _hard_mode_labels[i] = label("", 0.08, white, nullptr, std::nullopt, left, Vec3(-1.0, 0.0, -0.35 - step));
  }
  stash();
}

void RankingScreen::unstash(const std::vector<std::shared_ptr<RankingEntry>>& data,
                            std::function<void()> on_clicked) {
  bind_click_anywhere(_base, std::move(on_clicked));
  _fill_rows(data, false);
  _fill_rows(data, true);
  ScreenNodePath::unstash();
}

void RankingScreen::stash() {
  release_click_anywhere(_base);
  _notice_label.set_text("");
  ScreenNodePath::stash();
}

void RankingScreen::tell(const std::string& failure) {
  const std::string& shown = _notice_label.get_text();
  _notice_label.set_text(shown.empty() ? failure : shown + "　" + failure);
}

void RankingScreen::_fill_rows(const std::vector<std::shared_ptr<RankingEntry>>& data, bool is_hard_mode) {
  auto& rows = is_hard_mode ? _hard_mode_labels : _normal_mode_labels;
  size_t row = 0;
  for (const auto& entry : data) {
    if (entry->is_hard_mode != is_hard_mode) continue;
    if (row == ROWS) break;
    rows[row].set_text(ranking_row_text(row, *entry));
    ++row;
  }
  if (row == 0) rows[0].set_text("< データがありません >");
}
