// Name input screen: a refused name leaves the screen as it is, with an orange notice and the
// keyboard focus given back, since Enter took it from the entry.
#include "screens/name_input_screen.h"

#include "engine/utf8.h"

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const Vec4 WARNING(1.0, 0.4, 0.0, 1.0);
const char* const LENGTH_NOTICE = "※ 15 文字以内で入力してください";
}  // namespace

NameInputScreen::NameInputScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.4)) {
  _caption_label = centred_label(*this, "", {0.15, Vec4(1.0, 1.0, 0.0, 1.0), bold_font}, 0.4);
  centred_label(*this, "名前を入力して [Enter] キーを押してください",
                {0.07, Vec4(1.0, 0.7, 0.0, 1.0), nullptr}, 0.18);
  _notice_label = centred_label(*this, LENGTH_NOTICE, {0.08, WHITE, nullptr}, -0.3);
  centred_label(*this, "※ 日本語は入力できません", {0.08, WHITE, nullptr}, -0.45);

  _entry_box = engine::gui::TextEntry(
      context(), *this,
      {.width = 14.0, .scale = Vec3(0.1, 1.0, 0.1), .frame_color = Vec4(0.9, 0.9, 0.9, 1.0), .focus = true});
  // Centred on its frame as the entry made it; the origin is the left end of the text line.
  const Vec4 frame = _entry_box.get_frame_size();
  const double width = (frame[1] - frame[0]) * 0.1;
  _entry_box.set_pos(-width / 2.0, 0.0, -0.1);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _caption_label.set_name("caption_label");
  _notice_label.set_name("notice_label");
  _entry_box.set_name("entry_box");
  stash();
}

void NameInputScreen::unstash(int rank, std::function<void(const std::string&)> on_entry) {
  _on_entry = std::move(on_entry);
  _caption_label.set_text(std::to_string(rank) + " 位にランクインしました!!");
  _notice_label.set_text(LENGTH_NOTICE);
  _notice_label.set_text_color(WHITE);
  _entry_box.clear_text();
  _entry_box.set_focus();
  _entry_box.set_command([this](const std::string& name) { _on_name_entered(name); });
  ScreenNodePath::unstash();
}

void NameInputScreen::_on_name_entered(const std::string& name) {
  const size_t length = engine::utf8_to_u32(name).size();
  if (length < 1) {
    _notice_label.set_text("※ 何か入力してください");
    _notice_label.set_text_color(WARNING);
    _entry_box.set_focus();
  } else if (length > MAX_NAME_LENGTH) {
    _notice_label.set_text(LENGTH_NOTICE);
    _notice_label.set_text_color(WARNING);
    _entry_box.set_focus();
  } else if (_on_entry) {
    _on_entry(name);
  }
}
