// A text label: one or several lines of text (lines split at "\n") with scale, colour, optional
// drop shadow, alignment and an offset of the text inside the label, on an optional frame.
// The text's height in the parent's units is text_scale times the widget's scale.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gui/widget.h"
#include "engine/text.h"

namespace engine::gui {

// Settings of a label, in the order screens usually give them (designated initialisers).
struct LabelOptions {
  std::string text{};
  double text_scale = 1.0;            // em height in the label's units
  Vec4 text_fg{0.0, 0.0, 0.0, 1.0};   // text colour
  std::optional<Vec4> text_shadow{};  // drop shadow colour; none when not given
  TextAlign text_align = TextAlign::CENTER;
  Vec2 text_pos{0.0, 0.0};               // where the text's baseline origin lies (x, z)
  Vec3 scale{1.0};                       // widget scale
  Vec3 pos{0.0};                         // position in the parent
  Vec4 frame_color{0.0, 0.0, 0.0, 0.0};  // transparent: only the text shows
  // Frame (left, right, bottom, top) in the label's units; when not given the frame hugs the text.
  std::optional<Vec4> frame_size{};
  std::shared_ptr<Font> font{};  // nullptr: the default font
};

class Label : public Widget {
 public:
  Label() = default;
  Label(EngineContext& context, const NodePath& parent, const LabelOptions& options);
  // The label a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static Label of(const NodePath& node);

  void set_text(const std::string& utf8) const;
  const std::string& get_text() const;
  void set_text_color(const Vec4& c) const;
  Vec4 get_text_color() const;
  void set_text_shadow(const std::optional<Vec4>& c) const;
  void set_text_scale(double s) const;
  double get_text_scale() const;
  void set_font(std::shared_ptr<Font> font) const;
  void set_frame_color(const Vec4& c) const;
  Vec4 get_frame_color() const;
  void set_frame_size(const std::optional<Vec4>& frame) const;
  // The text node (for measuring; its settings belong to the label).
  TextNode get_text_node() const;
};

}  // namespace engine::gui
