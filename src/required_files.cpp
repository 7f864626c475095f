// Which data files are required, and the check that they load.
#include "required_files.h"


const std::vector<std::string>& required_image_files() {
  static const std::vector<std::string> files = {
      "images/title.png",
      "images/button_new_game.png",
      "images/button_continue.png",
      "images/button_continue_disabled.png",
      "images/button_ranking.png",
      "images/button_quit.png",
      "images/button_normal_mode.png",
      "images/button_hard_mode.png",
      "images/button_return_to_title.png",
      "images/publicdomainq-0000989bun.jpg",
      "images/image_256.png",
  };
  return files;
}

const std::vector<std::string>& required_font_files() {
  static const std::vector<std::string> files = {
      "Koruri-20210720/Koruri-Regular.ttf",
      "Koruri-20210720/Koruri-Bold.ttf",
  };
  return files;
}

const std::vector<std::string>& start_up_images() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> all = required_image_files();
    for (const char* more : {"models/alice-skies--blue-sky-sphere/sky-material-24-cl.png", "textures/ball_shadow.png",
                             "textures/block_shadow.png", "textures/ball_reach_marker.png"})
      all.emplace_back(more);
    return all;
  }();
  return files;
}

void check_required_files(engine::Loader& loader) {
  for (const std::string& path : required_image_files())
    if (!loader.load_texture(path)) throw RequiredFileError("cannot load the required data file " + path);
  for (const std::string& path : required_font_files())
    if (!loader.load_font(path)) throw RequiredFileError("cannot load the required data file " + path);
}
