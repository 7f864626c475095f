// The 2D pictures of the screens: title logo, menu buttons, emblem, icons and the picture of the
// completed screen. Each button's picture has the aspect ratio of its size on screen.
#pragma once

#include <string>

#include "canvas.h"
#include "output_dir.h"
#include "text_render.h"

struct ButtonLook {
  Rgba top, bottom;  // body gradient
  Rgba rim;          // bright edge
  Rgba text_outline;
  bool disabled = false;
};

namespace looks {
ButtonLook menu();
ButtonLook menu_disabled();
ButtonLook normal_mode();
ButtonLook hard_mode();
ButtonLook back();
}  // namespace looks

Canvas button_picture(int width, int height, const std::string& caption, const ButtonLook& look,
                      FontFace& bold);
Canvas title_picture(int width, int height, FontFace& bold);
// The game's emblem: the box seen from the front with blocks, the ball and the paddle.
Canvas emblem_picture(int size);
Canvas cursor_picture(int size);
Canvas fireworks_picture(int width, int height);

bool generate_images(OutputDir& out);
// The menu entry's icon at the icon theme's usual sizes, under desktop/icons/.
bool generate_desktop_icons(OutputDir& out);
