// A one-line text entry. Its line is `width` ems long (ems of the entry's own units, text scale
// 1); a character that would make the text longer than that is refused. It types through text
// input events while it has the keyboard focus (given at construction or by set_focus), removes
// the last character on backspace, and on Enter calls its command with the text and drops the
// focus. The origin is the left end of the text's baseline.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/gui/widget.h"
#include "engine/text.h"

namespace engine::gui {

using EntryCommand = std::function<void(const std::string&)>;

struct TextEntryOptions {
  std::string initial_text{};
  double width = 10.0;  // in ems
  Vec3 scale{1.0};
  Vec3 pos{0.0};
  Vec4 frame_color{0.8, 0.8, 0.8, 1.0};
  Vec4 text_fg{0.0, 0.0, 0.0, 1.0};
  std::shared_ptr<Font> font{};  // nullptr: the default font
  bool focus = false;            // take the keyboard focus at construction
  EntryCommand command{};
};

class TextEntry : public Widget {
 public:
  TextEntry() = default;
  TextEntry(EngineContext& context, const NodePath& parent, const TextEntryOptions& options);
  // The text entry a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static TextEntry of(const NodePath& node);

  // Sets the text as it is (longer texts are kept, as an owner that sets it knows best).
  void set_text(const std::string& utf8) const;
  const std::string& get_text() const;
  void clear_text() const { set_text(""); }
  // Offers one typed piece of text (UTF-8) character by character; what doesn't fit is refused.
  // Returns how many characters were taken.
  size_t type_text(const std::string& utf8) const;
  void set_focus() const;  // takes the focus from any other entry
  void clear_focus() const;
  bool has_focus() const;
  void set_command(EntryCommand command) const;
  double get_width() const;  // in ems
};

}  // namespace engine::gui
