// The keyboard focus: at most one widget (a text entry) receives typed text at a time.
#pragma once

#include <memory>

#include "engine/gui/widget.h"

namespace engine::gui {

// The focused widget, or nullptr.
std::shared_ptr<WidgetCore> focused_widget();
// Gives the focus to w (nullptr: nobody); the widget that had it is told it lost it.
void set_focused_widget(const std::shared_ptr<WidgetCore>& w);

}  // namespace engine::gui
