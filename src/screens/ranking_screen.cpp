// Ranking screen. Rows are only ever written, never cleared: a mode's ranking never shrinks while
// the program runs, so a row once filled stays valid.
// The column of rows starts at x = -1.0, which leaves room for the longest row (a name of 15 wide
// characters) in a 16:9 window but not in a 4:3 or square one. There the rows' text is made just
// small enough for the widest row shown to end inside the window, and in a window narrower than
// the column's start (under 1.05:1) the column moves in from the left edge as well.
#include "screens/ranking_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "play/helper.h"
#include "records/shown_name.h"
#include "screens/button_hover.h"

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr double COLUMN_X = -1.0;
constexpr double ROW_TEXT_SCALE = 0.08;
// Kept free between the column and the window's left edge, and between the end of a row and its
// right edge: at 16:9 the longest row (a name of 15 wide characters after 9999 hours) ends 0.018
// before it.
constexpr double LEFT_MARGIN = 0.05;
constexpr double RIGHT_MARGIN = 0.01;
constexpr const char* FIT_TASK = "ranking_screen_fit";

double window_aspect(const engine::AppBase& base) { return 1.0 / base.aspect2d.get_scale().x; }

}  // namespace

std::string ranking_row_text(size_t row, const RankingEntry& entry) {
  return "<" + std::to_string(row + 1) + ">　ステージ " + std::to_string(entry.last_cleared_stage) +
         " クリア - " + timespan_to_string(entry.total_clear_time, true, 0) + "　" + shown_name(entry.name);
}

RankingScreen::RankingScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.6)),
      _base(base) {
  const auto centre = engine::TextAlign::CENTER;
  const auto left = engine::TextAlign::LEFT;
  screen_label(*this, "ランキング", {0.16, Vec4(1.0, 1.0, 0.0, 1.0), bold_font, true}, centre,
               Vec3(0.0, 0.0, 0.7));
  _normal_mode_caption =
      screen_label(*this, "ノーマルモード", {0.1, Vec4(1.0, 0.6, 0.0, 1.0), bold_font, true}, left,
                   Vec3(COLUMN_X, 0.0, 0.5));
  _hard_mode_caption = screen_label(*this, "いじわるモード", {0.1, Vec4(0.6, 0.6, 1.0, 1.0), bold_font, true},
                                    left, Vec3(COLUMN_X, 0.0, -0.2));
  screen_label(*this, "画面をクリックしてください", {0.06, Vec4(0.2, 1.0, 1.0, 1.0), bold_font, false},
               centre, Vec3(0.0, 0.0, -0.85));
  // Above the caption; both failures fit on one line of a 4:3 screen.
  _notice_label = screen_label(*this, "", {0.05, Vec4(1.0, 0.4, 0.0, 1.0), bold_font, true}, centre,
                               Vec3(0.0, 0.0, 0.88));
  for (size_t i = 0; i < ROWS; ++i) {
    const double step = 0.15 * static_cast<double>(i);
    const Vec4 white(1.0, 1.0, 1.0, 1.0);
    _normal_mode_labels[i] = screen_label(*this, "", {ROW_TEXT_SCALE, white, nullptr, false}, left,
                                          Vec3(COLUMN_X, 0.0, 0.35 - step));
    _hard_mode_labels[i] = screen_label(*this, "", {ROW_TEXT_SCALE, white, nullptr, false}, left,
                                        Vec3(COLUMN_X, 0.0, -0.35 - step));
  }
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _normal_mode_caption.set_name("normal_mode_caption");
  _hard_mode_caption.set_name("hard_mode_caption");
  _notice_label.set_name("notice_label");
  for (size_t i = 0; i < ROWS; ++i) {
    _normal_mode_labels[i].set_name("normal_mode_label_" + std::to_string(i));
    _hard_mode_labels[i].set_name("hard_mode_label_" + std::to_string(i));
  }
  stash();
}

void RankingScreen::unstash(const std::vector<std::shared_ptr<RankingEntry>>& data,
                            std::function<void()> on_clicked) {
  bind_click_anywhere(_base, std::move(on_clicked));
  _fill_rows(data, false);
  _fill_rows(data, true);
  _fit_to_window();
  ScreenNodePath::unstash();
  _base.task_mgr.remove(FIT_TASK);
  _base.task_mgr.add(FIT_TASK, [this](engine::Task&) {
    if (window_aspect(_base) != _fitted_aspect) _fit_to_window();
    return engine::TaskResult::CONTINUE;
  });
}

void RankingScreen::stash() {
  _base.task_mgr.remove(FIT_TASK);
  release_click_anywhere(_base);
  _notice_label.set_text("");
  ScreenNodePath::stash();
}

void RankingScreen::_fit_to_window() {
  const double r = window_aspect(_base);
  _fitted_aspect = r;
  const double x = std::max(COLUMN_X, -r + LEFT_MARGIN);
  // The widest row in ems (the text's width at a text scale of 1).
  double widest = 0.0;
  for (const auto* rows : {&_normal_mode_labels, &_hard_mode_labels})
    for (const auto& row : *rows)
      widest = std::max(widest, row.get_text_node().get_width() / row.get_text_scale());
  const double room = r - RIGHT_MARGIN - x;
  const double scale = widest * ROW_TEXT_SCALE > room ? room / widest : ROW_TEXT_SCALE;
  for (const auto* caption : {&_normal_mode_caption, &_hard_mode_caption}) caption->set_x(x);
  for (const auto* rows : {&_normal_mode_labels, &_hard_mode_labels}) {
    for (const auto& row : *rows) {
      row.set_x(x);
      row.set_text_scale(scale);
    }
  }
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
