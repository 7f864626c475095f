// The best three results of each mode, and a click anywhere to leave; above them, a line when the
// game could not write what it should have (the ranking, or a finished game's removal).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/text.h"
#include "play/constants.h"
#include "records/ranking_entry.h"
#include "screens/screen_node_path.h"

// "<1>　ステージ 13 クリア - 00:15:00　太郎" for the entry in row `row` (from 0) of its mode.
std::string ranking_row_text(size_t row, const RankingEntry& entry);

class RankingScreen : public ScreenNodePath {
 public:
  RankingScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  // data: both modes, in ranking order.
  void unstash(const std::vector<std::shared_ptr<RankingEntry>>& data, std::function<void()> on_clicked);
  // Hides the screen and forgets the failures told: they were seen.
  void stash();
  // Adds a failure to the line shown at the top the next time the screen is shown.
  void tell(const std::string& failure);
  const std::string& notice() const { return _notice_label.get_text(); }

  static constexpr size_t ROWS = constants::MAX_RANKING_DATA;

 private:
  engine::AppBase& _base;
  engine::gui::Label _normal_mode_caption;
  engine::gui::Label _hard_mode_caption;
  std::array<engine::gui::Label, ROWS> _normal_mode_labels;
  std::array<engine::gui::Label, ROWS> _hard_mode_labels;
  engine::gui::Label _notice_label;

  void _fill_rows(const std::vector<std::shared_ptr<RankingEntry>>& data, bool is_hard_mode);
  // Fits the column of rows into the window's width; kept so while the screen is shown.
  void _fit_to_window();
  double _fitted_aspect = 0.0;
};
