// Shown when the last ball is lost; a click anywhere goes on.
#pragma once

#include <functional>
#include <memory>

#include "engine/app_base.h"
#include "engine/text.h"
#include "screens/screen_node_path.h"

class GameOverScreen : public ScreenNodePath {
 public:
  GameOverScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  void unstash(std::function<void()> on_clicked);
  void stash();

 private:
  engine::AppBase& _base;
};
