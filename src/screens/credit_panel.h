// The credit of the music playing now, in the bottom-left corner: title, source site and the
// site's address as a button that opens it in the web browser. Only addresses from the sound
// table are ever shown, because set_info takes a sound, never an address.
#pragma once

#include <string>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/gui/text_button.h"
#include "scene/sound_scene.h"
#include "screens/button_hover.h"
#include "screens/screen_node_path.h"

class CreditPanel : public ScreenNodePath {
 public:
  explicit CreditPanel(engine::AppBase& base);
  CreditPanel(const CreditPanel&) = delete;
  CreditPanel& operator=(const CreditPanel&) = delete;

  void set_info(SoundScene scene);
  // The title line as shown: "BGM: " and the music's title.
  const std::string& title_text() const { return _title_label.get_text(); }

 private:
  engine::AppBase& _base;
  engine::gui::Label _title_label;
  engine::gui::Label _web_site_name_label;
  engine::gui::TextButton _web_site_url_button;

  ButtonHover _hover;
};
