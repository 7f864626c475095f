// A button with a text on a raised, bevelled frame (border 0.1 button units) that is drawn
// sunken while pressed. The frame reacts to the pointer; when no frame size is given it hugs the
// text with a small margin.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gui/button.h"
#include "engine/text.h"

namespace engine::gui {

struct TextButtonOptions {
  std::string text{};
  double text_scale = 1.0;
  Vec4 text_fg{0.0, 0.0, 0.0, 1.0};  // black unless given
  std::optional<Vec4> text_shadow{};
  TextAlign text_align = TextAlign::CENTER;
  Vec2 text_pos{0.0, 0.0};
  Vec3 scale{1.0};
  Vec3 pos{0.0};
  Vec4 frame_color{0.8, 0.8, 0.8, 1.0};
  std::optional<Vec4> frame_size{};  // (left, right, bottom, top) in button units
  std::shared_ptr<Font> font{};      // nullptr: the default font
  double border_width = 0.1;         // of the bevel, in button units
  Command command{};
  ButtonState state = ButtonState::NORMAL;
};

class TextButton : public Button {
 public:
  TextButton() = default;
  TextButton(EngineContext& context, const NodePath& parent, const TextButtonOptions& options);
  // The text button a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static TextButton of(const NodePath& node);
  void set_text(const std::string& utf8) const;
  const std::string& get_text() const;
  void set_text_color(const Vec4& c) const;
};

}  // namespace engine::gui
