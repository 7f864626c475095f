// Pause panel: one bold, shadowed caption. The hint panel (top left) and the status panel (top
// right) are shown with it, and in a window much narrower than 16:9 the caption at its place near
// the top would lie across both. There it is made smaller, as far as MIN_SHRINK, to fit between
// them; in a window narrower still it goes below the hint panel, the lower of the two.
#include "screens/pause_panel.h"

#include <algorithm>

#include "screens/hint_panel.h"
#include "screens/status_panel.h"

namespace {

constexpr double CAPTION_Z = 0.8;
constexpr double GAP = 0.03;          // kept free between the caption and a panel
constexpr double EDGE_MARGIN = 0.05;  // and between the caption and the window's edge
constexpr double MIN_SHRINK = 0.6;    // smaller than this the caption no longer reads as the pause
constexpr const char* FIT_TASK = "pause_panel_fit";

double window_aspect(const engine::AppBase& base) { return 1.0 / base.aspect2d.get_scale().x; }

}  // namespace

PausePanel::PausePanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : engine::NodePath("pause_panel"), _base(base) {
  reparent_to(base.aspect2d);
  _label = engine::gui::Label(base.context(), *this,
                              {.text = "一時停止中",
                               .text_scale = 1.6,
                               .text_fg = engine::Vec4(1.0, 0.3, 0.0, 1.0),
                               .text_shadow = engine::Vec4(0.0, 0.0, 0.0, 1.0),
                               .text_align = engine::TextAlign::CENTER,
                               .scale = engine::Vec3(0.1),
                               .font = std::move(bold_font)});
  set_pos(0.0, 0.0, CAPTION_Z);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _label.set_name("label");
  stash();
}

void PausePanel::unstash() {
  _fit_to_window();
  engine::NodePath::unstash();
  _base.task_mgr.remove(FIT_TASK);
  _base.task_mgr.add(FIT_TASK, [this](engine::Task&) {
    if (window_aspect(_base) != _fitted_aspect) _fit_to_window();
    return engine::TaskResult::CONTINUE;
  });
}

void PausePanel::stash() {
  _base.task_mgr.remove(FIT_TASK);
  engine::NodePath::stash();
}

void PausePanel::_fit_to_window() {
  const double r = window_aspect(_base);
  _fitted_aspect = r;
  set_scale(1.0);
  set_pos(0.0, 0.0, 0.0);
  // The caption's own extent (its shadow included) about the panel's origin, at full size.
  const std::optional<engine::Bounds> box = _label.get_tight_bounds(*this);
  if (!box) {
    set_pos(0.0, 0.0, CAPTION_Z);
    return;
  }
  const double half_width = std::max(-box->min.x, box->max.x);
  // Room on either side of the window's centre before the nearer panel's inner edge.
  const double hint_right = -r + HINT_PANEL_INSET + HINT_PANEL_WIDTH;
  const double status_left = r - STATUS_PANEL_INSET - STATUS_PANEL_WIDTH;
  const double room = std::min(-hint_right, status_left) - GAP;
  const double between = room / half_width;
  if (between >= 1.0) {
    set_pos(0.0, 0.0, CAPTION_Z);
  } else if (between >= MIN_SHRINK) {
    set_scale(between);
    set_pos(0.0, 0.0, CAPTION_Z);
  } else {
    const double lowest =
        1.0 - std::max(HINT_PANEL_INSET + HINT_PANEL_HEIGHT, STATUS_PANEL_INSET + STATUS_PANEL_HEIGHT);
    const double scale = std::min(1.0, (r - EDGE_MARGIN) / half_width);
    set_scale(scale);
    set_pos(0.0, 0.0, lowest - GAP - box->max.z * scale);
  }
}
