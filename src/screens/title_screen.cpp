// Title screen: picture, copyright line, the four menu buttons and the notice of files set aside.
#include "screens/title_screen.h"

#include <string>

#include "play/constants.h"
#include "scene/data_files.h"

using engine::Vec3;
using engine::Vec4;
using engine::gui::ButtonState;
using engine::gui::ImageButton;

TitleScreen::TitleScreen(engine::AppBase& base)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.6)),
      _base(base),
      _hover(base) {
  _copyright_label = engine::gui::Label(context(), *this,
                                        {.text = constants::COPYRIGHT,
                                         .text_scale = 0.05,
                                         .text_fg = Vec4(1.0, 1.0, 1.0, 1.0),
                                         .text_align = engine::TextAlign::CENTER,
                                         .pos = Vec3(0.45, 0.0, -0.01)});
  const auto image_button = [&](const std::string& image, const Vec3& scale, const Vec3& pos) {
    return ImageButton(context(), *this,
                       {.image = base.loader.load_texture(image), .scale = scale, .pos = pos});
  };
  const Vec3 menu_scale(0.4, 1.0, 0.09);
  _title_button = image_button(data_path(DataFile::TITLE_IMAGE), Vec3(0.9, 1.0, 0.5), Vec3(0.0, 0.0, 0.45));
  _new_game_button = image_button(data_path(DataFile::NEW_GAME_BUTTON), menu_scale, Vec3(0.0, 0.0, -0.22));
  _continue_button = image_button(data_path(DataFile::CONTINUE_BUTTON), menu_scale, Vec3(0.0, 0.0, -0.42));
  _ranking_button = image_button(data_path(DataFile::RANKING_BUTTON), menu_scale, Vec3(0.0, 0.0, -0.62));
  _quit_button = image_button(data_path(DataFile::QUIT_BUTTON), menu_scale, Vec3(0.0, 0.0, -0.82));
  _quit_button.set_command([&base] { base.user_exit(); });
  // In the band of sky above the picture, where nothing else is: at most two lines (one per save
  // file), small enough that a line naming both a file and its new name fits a 4:3 screen.
  _notice_label = engine::gui::Label(context(), *this,
                                     {.text = "",
                                      .text_scale = 0.036,
                                      .text_fg = Vec4(1.0, 0.85, 0.3, 1.0),
                                      .text_shadow = Vec4(0.0, 0.0, 0.0, 1.0),
                                      .text_align = engine::TextAlign::CENTER,
                                      .pos = Vec3(0.0, 0.0, 0.955)});

  // The handlers reach the buttons through the screen's own fields: a handle captured inside its
  // own button's callback would keep the button alive forever.
  const std::pair<ImageButton*, bool> hover_kinds[] = {{&_title_button, false},
                                                       {&_new_game_button, true},
                                                       {&_continue_button, true},
                                                       {&_ranking_button, true},
                                                       {&_quit_button, true}};
  for (const auto& kind : hover_kinds) {
    ImageButton* const button = kind.first;
    const bool is_scaling = kind.second;
    _hover.attach(*button, is_scaling ? HoverStyle::PULSE : HoverStyle::CURSOR_ONLY, /*wire=*/false);
    button->set_on_enter([this, button, is_scaling] { _on_mouse_enter(*button, is_scaling); });
    button->set_on_leave([this, button, is_scaling] { _on_mouse_leave(*button, is_scaling); });
  }
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _copyright_label.set_name("copyright_label");
  _title_button.set_name("title_button");
  _new_game_button.set_name("new_game_button");
  _continue_button.set_name("continue_button");
  _ranking_button.set_name("ranking_button");
  _quit_button.set_name("quit_button");
  _notice_label.set_name("notice_label");
  stash();
}

void TitleScreen::unstash(bool is_continue_button_enabled, std::function<void()> start_new_game,
                          std::function<void()> continue_game, std::function<void()> display_ranking,
                          std::function<void()> display_copyright) {
  _continue_button.set_state(is_continue_button_enabled ? ButtonState::NORMAL : ButtonState::DISABLED);
  _continue_button.set_image(_base.loader.load_texture(data_path(
      is_continue_button_enabled ? DataFile::CONTINUE_BUTTON : DataFile::CONTINUE_DISABLED_BUTTON)));
  _new_game_button.set_command(std::move(start_new_game));
  _continue_button.set_command(std::move(continue_game));
  _ranking_button.set_command(std::move(display_ranking));
  _title_button.set_command(std::move(display_copyright));
  ScreenNodePath::unstash();
}

void TitleScreen::stash() {
  _notice_label.set_text("");
  ScreenNodePath::stash();
}

void TitleScreen::set_notice(const std::string& lines) { _notice_label.set_text(lines); }

void TitleScreen::_on_mouse_enter(const ImageButton& button, bool is_scaling) {
  // A disabled button reports no pointer events, but it must stay inert even if one arrives.
  if (button.get_state() == ButtonState::DISABLED) return;
  _hover.on_enter(button, is_scaling ? HoverStyle::PULSE : HoverStyle::CURSOR_ONLY);
}

void TitleScreen::_on_mouse_leave(const ImageButton& button, bool is_scaling) {
  _hover.on_leave(button, is_scaling ? HoverStyle::PULSE : HoverStyle::CURSOR_ONLY);
}
