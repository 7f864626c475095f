// Routes pointer and keyboard input to the widgets. The application base makes the one it needs
// (AppBase::gui()); it registers itself as an input sink and removes itself when destroyed.
// A press over a widget that reacts to the pointer is the widget's and never becomes "mouse1"
// or "mouse3"; the overlay layer's widgets are tested before aspect2d's, and within a layer the
// widget drawn last (later in scene-graph order) is on top. Each frame it compares the hovered
// widget with the one under the pointer and reports leave and enter; a widget whose subtree was
// stashed under the pointer gets its leave.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/widget.h"

namespace engine::gui {

class GuiManager : public InputSink {
 public:
  explicit GuiManager(AppBase& app);
  ~GuiManager() override;
  GuiManager(const GuiManager&) = delete;
  GuiManager& operator=(const GuiManager&) = delete;

  bool on_input(const InputEvent& ev) override;
  void on_frame() override;

  // The topmost widget under the pointer that reacts to it, or an empty NodePath.
  NodePath widget_under_pointer() const;
  // The widget that was last reported as entered (empty when none).
  NodePath get_hovered() const;
  // Runs the enter/leave comparison now instead of at the next frame.
  void update_hover();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::gui
