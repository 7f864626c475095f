// Game mode screen: two mode buttons with their explanations and the return button, all pulsing
// under the pointer.
#include "screens/game_mode_screen.h"

#include <string>

#include "engine/gui/label.h"
#include "scene/data_files.h"

using engine::Vec3;
using engine::Vec4;
using engine::gui::ImageButton;

GameModeScreen::GameModeScreen(engine::AppBase& base)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.6)),
      _base(base),
      _hover(base) {
  // Each explanation sits 0.23 below its button: the normal one at 0.15 under the button at 0.38,
  // the hard one at -0.35 under the button at -0.12.
  centred_label(*this, "ゲームモードを選択してください", {0.07, Vec4(0.8, 0.8, 1.0, 1.0), nullptr, false},
                0.7);
  centred_label(*this, "普通のブロック崩しです。", {0.05, Vec4(1.0, 1.0, 1.0, 1.0), nullptr, false}, 0.15);
  centred_label(*this, "プレイを邪魔する「いじわるアイテム」が登場します。",
                {0.05, Vec4(1.0, 1.0, 1.0, 1.0), nullptr, false}, -0.35);

  // Loads the texture and places the button on the centre line at height z; base is captured by
  // reference and used only during construction.
  const auto image_button = [&](const std::string& image, const Vec3& scale, double z) {
    return ImageButton(context(), *this,
                       {.image = base.loader.load_texture(image), .scale = scale, .pos = Vec3(0.0, 0.0, z)});
  };
  _normal_mode_button = image_button(data_path(DataFile::NORMAL_MODE_BUTTON), Vec3(0.6, 1.0, 0.2), 0.38);
  _hard_mode_button = image_button(data_path(DataFile::HARD_MODE_BUTTON), Vec3(0.6, 1.0, 0.2), -0.12);
  _return_to_title_button =
      image_button(data_path(DataFile::RETURN_TO_TITLE_BUTTON), Vec3(0.3, 1.0, 0.15), -0.6);
  // One ButtonHover serves all three, so at most one pulse task runs: entering another button
  // removes the running task before starting its own.
  for (const ImageButton* button : {&_normal_mode_button, &_hard_mode_button, &_return_to_title_button})
    _hover.attach(*button, HoverStyle::PULSE);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _normal_mode_button.set_name("normal_mode_button");
  _hard_mode_button.set_name("hard_mode_button");
  _return_to_title_button.set_name("return_to_title_button");
  stash();
}

// The commands are set at every showing, replacing the previous callbacks; the normal button
// passes false and the hard one true.
void GameModeScreen::unstash(std::function<void(bool)> on_selected, std::function<void()> return_to_title) {
  _normal_mode_button.set_command([on_selected] { on_selected(false); });
  _hard_mode_button.set_command([on_selected] { on_selected(true); });
  _return_to_title_button.set_command(std::move(return_to_title));
  ScreenNodePath::unstash();
}
