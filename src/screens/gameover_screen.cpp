// Game over screen.
#include "screens/gameover_screen.h"

#include <string>

#include "engine/gui/label.h"
#include "screens/button_hover.h"

using engine::Vec3;
using engine::Vec4;

// Both lines use the bold font over a black backdrop at 0.4 alpha.
GameOverScreen::GameOverScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.4)),
      _base(base) {
  centred_label(*this, "GAME OVER", {0.2, Vec4(0.5, 0.5, 1.0, 1.0), bold_font}, 0.0);
  centred_label(*this, "画面をクリックしてください", {0.06, Vec4(0.8, 0.8, 0.0, 1.0), bold_font}, -0.85);
  stash();
}

// Binding comes with the showing; stash releases it, which also removes any other mouse1 handler
// bound in between, as the application keeps one per event.
void GameOverScreen::unstash(std::function<void()> on_clicked) {
  bind_click_anywhere(_base, std::move(on_clicked));
  ScreenNodePath::unstash();
}

void GameOverScreen::stash() {
  release_click_anywhere(_base);
  ScreenNodePath::stash();
}
