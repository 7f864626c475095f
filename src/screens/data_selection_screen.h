// The list of saved games to continue, one button per save with its date, last cleared stage and
// mode, and a way back to the title.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app_base.h"
#include "engine/gui/image_button.h"
#include "engine/gui/text_button.h"
#include "records/status.h"
#include "screens/button_hover.h"
#include "screens/screen_node_path.h"

// "2025/12/11 09:05:03 - ステージ 4 クリア [ノーマルモード]", the date in the local time zone.
std::string saved_data_button_text(const Status& status);

class DataSelectionScreen : public ScreenNodePath {
 public:
  explicit DataSelectionScreen(engine::AppBase& base);

  // Lists the saves in the order given; on_selected receives the index of the chosen one.
  void unstash(const std::vector<std::shared_ptr<Status>>& save_data, std::function<void(size_t)> on_selected,
               std::function<void()> return_to_title);

 private:
  engine::AppBase& _base;
  std::vector<engine::gui::TextButton> _buttons;  // those of the latest showing
  engine::gui::ImageButton _return_to_title_button;
  ButtonHover _hover;  // the return button's construction scale
};
