// Writes images/: the sizes follow the on-screen sizes of the widgets that show them (menu
// buttons 0.8 x 0.18, mode buttons 1.2 x 0.4, the return button 0.6 x 0.3, the title 1.8 x 1.0,
// the completed screen's picture 1.5 x 1.0), at about twice the pixels they take at 1080 rows.
#include "images.h"

#include "fonts.h"
#include "image_files.h"

bool generate_images(OutputDir& out) {
  auto bold = FontFace::open(kBoldFontSource);
  if (!bold) return false;

  struct Button {
    const char* file;
    int width, height;
    const char* caption;
    ButtonLook look;
  };
  const Button buttons[] = {
      {"images/button_new_game.png", 720, 162, "はじめから", looks::menu()},
      {"images/button_continue.png", 720, 162, "つづきから", looks::menu()},
      {"images/button_continue_disabled.png", 720, 162, "つづきから", looks::menu_disabled()},
      {"images/button_ranking.png", 720, 162, "ランキング", looks::menu()},
      {"images/button_quit.png", 720, 162, "おわる", looks::menu()},
      {"images/button_normal_mode.png", 600, 200, "ノーマルモード", looks::normal_mode()},
      {"images/button_hard_mode.png", 600, 200, "いじわるモード", looks::hard_mode()},
      {"images/button_return_to_title.png", 400, 200, "タイトルへ", looks::back()},
  };
  bool ok = true;
  for (const auto& b : buttons)
    ok = out.write(b.file, encode_png(button_picture(b.width, b.height, b.caption, b.look, *bold))) && ok;

  ok = out.write("images/title.png", encode_png(title_picture(1080, 600, *bold))) && ok;
  ok = out.write("images/image_256.png", encode_png(emblem_picture(256))) && ok;
  const Canvas icon = emblem_picture(64);
  ok = out.write("images/favicon.ico", encode_ico({&icon})) && ok;
  const Canvas cursor = cursor_picture(32);
  ok = out.write("images/mouse_cursor.ico", encode_ico({&cursor})) && ok;
  ok = out.write("images/publicdomainq-0000989bun.jpg", encode_jpeg(fireworks_picture(1200, 800), 90)) && ok;
  return ok;
}
