// One-line text entries: a frame, the text on its baseline and a caret while focused.
#include "engine/gui/text_entry.h"

#include "engine/context.h"
#include "engine/gui/gui_geom.h"
#include "engine/utf8.h"

namespace engine::gui {
namespace {

// Frame around the line, in ems: a little room left and right, the descenders below, the
// ascenders above.
constexpr double FRAME_PAD_X = 0.1;
constexpr double FRAME_BOTTOM = -0.3;
constexpr double FRAME_TOP = 1.0;
// All in ems; the caret is drawn 0.1 em short of the frame at each end.
constexpr double CARET_WIDTH = 0.06;

// Refuses the C0 controls below 0x20, DEL (0x7f) and the C1 controls 0x80..0x9f. Tab (0x09) is
// refused; 'é' (0xe9) is taken.
bool is_typable(char32_t c) { return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0); }

class TextEntryCore : public WidgetCore {
 public:
  explicit TextEntryCore(EngineContext& context) : text_node(context, "text") {}
  TextEntryOptions opts;
  std::string text;
  NodePath frame, caret;
  TextNode text_node;

  // For width 10 this is x -0.1..10.1, z -0.3..1.0. The same box is the pointer region.
  Vec4 frame_size() const override {
    return Vec4(-FRAME_PAD_X, opts.width + FRAME_PAD_X, FRAME_BOTTOM, FRAME_TOP);
  }
  std::optional<Vec4> pointer_region() const override { return frame_size(); }

  // Compares the focus holder with this core by address; false once the application's context is
  // gone.
  bool has_focus() const {
    auto c = context();
    return c && c->focus().focused().get() == this;
  }
  // Gives the keyboard focus of the entry's application to `w` (nullptr: nobody).
  void focus_on(const std::shared_ptr<WidgetCore>& w) const {
    if (auto c = context()) c->focus().set(w);
  }

  void show_text() {
    text_node.set_text(text);
    // The caret sits at the end of the text, at its measured width; empty text skips the
    // measurement and puts it at 0.
    caret.set_x(text.empty() ? 0.0 : text_node.measure_width(text));
    if (has_focus())
      caret.unstash();
    else
      caret.stash();
  }

  // Each character is tried on its own copy of the text, so one that doesn't fit doesn't stop
  // later, narrower ones. If "W" no longer fits but "i" does, typing "Wi" takes only the i and
  // returns 1.
  size_t type(const std::string& utf8) {
    size_t taken = 0;
    for (char32_t c : utf8_to_u32(utf8)) {
      if (!is_typable(c)) continue;
      std::string candidate = text;
      append_utf8(candidate, c);
      if (text_node.measure_width(candidate) > opts.width) continue;  // would not fit: refused
      text = std::move(candidate);
      ++taken;
    }
    // Redrawn even when nothing was taken.
    show_text();
    return taken;
  }

  // Decodes to code points so that a multi-byte character is removed whole, not just its last
  // byte.
  void backspace() {
    if (text.empty()) return;
    std::u32string u = utf8_to_u32(text);
    u.pop_back();
    text = u32_to_utf8(u);
    show_text();
  }

  // A press on the entry gives it the focus.
  void press(const std::string& button, const Vec2& local) override {
    (void)local;
    if (button == key_name(Key::MOUSE1)) focus_on(shared_from_this());
  }

  // Text events are always claimed, but those typed with control held add nothing.
  bool key(const InputEvent& ev) override {
    if (ev.kind == InputEvent::Kind::TEXT) {
      if (!ev.control) type(ev.text);
      return true;
    }
    if (ev.kind != InputEvent::Kind::KEY_DOWN) return false;
    if (ev.key == key_name(Key::BACKSPACE)) {
      backspace();
      return true;
    }
    // Repeats are ignored, so holding Enter runs the command once.
    if (ev.key == key_name(Key::ENTER) && !ev.repeat) {
      // The focus goes first, so a command that refuses the text can give it straight back.
      focus_on(nullptr);
      // Copied first, so a command that calls set_command doesn't destroy the function while it
      // runs.
      EntryCommand cmd = opts.command;
      if (cmd) cmd(text);
      return true;
    }
    return false;
  }

  // Only the caret is hidden; the text stays.
  void focus_lost() override { caret.stash(); }
};

// Unchecked cast: only valid for a handle that really holds a text entry.
TextEntryCore& entry_core(const TextEntry& e) {
  return *static_cast<TextEntryCore*>(widget_core_of(e.node()));
}

}  // namespace

TextEntry TextEntry::of(const NodePath& node) {
  TextEntry handle;
  if (dynamic_cast<const TextEntryCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

TextEntry::TextEntry(EngineContext& context, const NodePath& parent, const TextEntryOptions& options) {
  auto core = std::make_shared<TextEntryCore>(context);
  core->opts = options;
  core->text = options.initial_text;
  NodePath::operator=(make_widget_node(context, "text_entry", core, parent));
  core->frame = attach_new_node("frame");
  set_shape(core->frame, make_rect_geom(core->frame_size(), options.frame_color), options.frame_color.a);
  // The text hangs straight off the entry node, so the entry's origin is the left end of the
  // baseline.
  core->text_node.reparent_to(*this);
  core->text_node.set_font(options.font);
  core->text_node.set_align(TextAlign::LEFT);
  core->text_node.set_text_scale(1.0);
  core->text_node.set_text_color(options.text_fg);
  core->text_node.clear_shadow();
  core->caret = attach_new_node("caret");
  set_shape(core->caret,
            make_rect_geom(Vec4(0.0, CARET_WIDTH, FRAME_BOTTOM + 0.1, FRAME_TOP - 0.1), options.text_fg),
            options.text_fg.a);
  set_scale(options.scale);
  set_pos(options.pos);
  // The focus is taken before show_text, so the caret shows at once.
  if (options.focus) core->focus_on(core);
  core->show_text();
}

void TextEntry::set_text(const std::string& utf8) const {
  auto& c = entry_core(*this);
  c.text = utf8;
  c.show_text();
}

const std::string& TextEntry::get_text() const { return entry_core(*this).text; }
size_t TextEntry::type_text(const std::string& utf8) const { return entry_core(*this).type(utf8); }

void TextEntry::set_focus() const {
  auto& c = entry_core(*this);
  c.focus_on(c.shared_from_this());
  c.show_text();
}

void TextEntry::clear_focus() const {
  // Drops the focus only while this entry holds it, so it never takes the focus from another
  // widget.
  if (has_focus()) entry_core(*this).focus_on(nullptr);
}

bool TextEntry::has_focus() const { return entry_core(*this).has_focus(); }
void TextEntry::set_command(EntryCommand command) const {
  entry_core(*this).opts.command = std::move(command);
}
double TextEntry::get_width() const { return entry_core(*this).opts.width; }

}  // namespace engine::gui
