// Tells the player the rank reached and takes a name of 1 to 15 characters for the ranking.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/gui/text_entry.h"
#include "engine/text.h"
#include "screens/screen_node_path.h"

class NameInputScreen : public ScreenNodePath {
 public:
  NameInputScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  // on_entry receives the accepted name, unchanged.
  void unstash(int rank, std::function<void(const std::string&)> on_entry);

  static constexpr size_t MAX_NAME_LENGTH = 15;

  std::function<void(const std::string&)> _on_entry;

 private:
  engine::gui::Label _caption_label;
  engine::gui::Label _notice_label;
  engine::gui::TextEntry _entry_box;

  void _on_name_entered(const std::string& name);
};
