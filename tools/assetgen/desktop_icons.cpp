// The game's icon for the desktop's menu: the emblem drawn at each of the usual sizes of the icon
// theme (not scaled from one picture, so the small ones stay sharp). Installed under share/icons;
// the game itself never loads them.
#include <string>

#include "image_files.h"
#include "images.h"

bool generate_desktop_icons(OutputDir& out) {
  bool ok = true;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    ok = out.write("desktop/icons/hicolor/" + dim + "/apps/orvanel.png", encode_png(emblem_picture(size))) &&
         ok;
  }
  return ok;
}
