// The keyboard focus of one application.
#include "engine/gui/focus.h"

namespace engine::gui {

void KeyboardFocus::set(const std::shared_ptr<WidgetCore>& w) {
  auto old = _focused.lock();
  _focused = w;
  if (old && old != w) old->focus_lost();
}

}  // namespace engine::gui
