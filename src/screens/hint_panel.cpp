// Hint panel: eleven lines of controls.
#include "screens/hint_panel.h"

namespace {
constexpr const char* HINT_TEXT =
    "<左クリック>： ボールを射出\n"
    "<右クリック>： 一時停止 / 解除\n"
    "\n"
    "[↑] [↓] [←] [→]： 視点の移動\n"
    "[<] [>]： 視点のズーム変更\n"
    "[Ctrl] + [1]～[9]： 視点の登録\n"
    "[1]～[9]： 登録された視点で表示\n"
    "[0]： 視点を元に戻す\n"
    "\n"
    "[Space]： タイトル画面に戻る\n"
    "[ESC]： アプリを終了";
}  // namespace

HintPanel::HintPanel(engine::AppBase& base) : engine::NodePath("hint_panel") {
  reparent_to(base.a2dpTopLeft);
  _label = engine::gui::Label(
      base.context(), *this,
      {.text = HINT_TEXT,
       .text_scale = 0.4,
       .text_fg = engine::Vec4(1.0, 1.0, 1.0, 1.0),
       .text_align = engine::TextAlign::LEFT,
       .text_pos = engine::Vec2(0.5, -1.0),
       .scale = engine::Vec3(0.1),
       .frame_color = engine::Vec4(0.0, 0.0, 0.0, 0.5),
       .frame_size = engine::Vec4(0.0, HINT_PANEL_WIDTH * 10.0, -HINT_PANEL_HEIGHT * 10.0, 0.0)});
  set_pos(HINT_PANEL_INSET, 0.0, -HINT_PANEL_INSET);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _label.set_name("label");
  stash();
}
