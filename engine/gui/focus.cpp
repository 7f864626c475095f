// The one keyboard focus of the program.
#include "engine/gui/focus.h"

namespace engine::gui {
namespace {
std::weak_ptr<WidgetCore>& focus() {
  static std::weak_ptr<WidgetCore> f;
  return f;
}
}  // namespace

std::shared_ptr<WidgetCore> focused_widget() { return focus().lock(); }

void set_focused_widget(const std::shared_ptr<WidgetCore>& w) {
  auto old = focus().lock();
  focus() = w;
  if (old && old != w) old->focus_lost();
}

}  // namespace engine::gui
