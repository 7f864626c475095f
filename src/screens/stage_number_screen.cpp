// Stage number screen.
#include "screens/stage_number_screen.h"

#include <string>

#include "screens/button_hover.h"

using engine::Vec3;
using engine::Vec4;

// Same card as the stage clear screen. The constructor ends in this class's stash, which releases
// the click binding and leaves the screen hidden until unstash.
StageNumberScreen::StageNumberScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.4)),
      _base(base) {
  _stage_num_label = centred_label(*this, "", {0.2, Vec4(1.0, 1.0, 0.0, 1.0), bold_font}, 0.0);
  _last_stage_label = centred_label(*this, "", {0.09, Vec4(1.0, 0.8, 0.0, 1.0), bold_font}, -0.2);
  centred_label(*this, "画面をクリックしてください", {0.06, Vec4(0.2, 1.0, 1.0, 1.0), bold_font}, -0.85);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _stage_num_label.set_name("stage_num_label");
  _last_stage_label.set_name("last_stage_label");
  stash();
}

void StageNumberScreen::unstash(int stage_number, bool is_last_stage, std::function<void()> on_clicked) {
  _stage_num_label.set_text("STAGE " + std::to_string(stage_number));
  // On other stages the label stays in place with empty text, so nothing shows under the stage
  // number.
  _last_stage_label.set_text(is_last_stage ? "～ 最終ステージ ～" : "");
  // Bound before showing and released by stash.
  bind_click_anywhere(_base, std::move(on_clicked));
  ScreenNodePath::unstash();
}

void StageNumberScreen::stash() {
  release_click_anywhere(_base);
  ScreenNodePath::stash();
}
