// The keyboard focus: at most one widget (a text entry) of an application receives typed text at
// a time. Each application has its own (EngineContext::focus()).
#pragma once

#include <memory>

#include "engine/gui/widget.h"

namespace engine::gui {

class KeyboardFocus {
 public:
  // The focused widget, or nullptr.
  std::shared_ptr<WidgetCore> focused() const { return _focused.lock(); }
  // Gives the focus to w (nullptr: nobody); the widget that had it is told it lost it.
  void set(const std::shared_ptr<WidgetCore>& w);

 private:
  std::weak_ptr<WidgetCore> _focused;
};

}  // namespace engine::gui
