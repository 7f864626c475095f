// Writes images/: the sizes follow the on-screen sizes of the widgets that show them (menu
// buttons 0.8 x 0.18, mode buttons 1.2 x 0.4, the return button 0.6 x 0.3, the title 1.8 x 1.0,
// the completed screen's picture 1.5 x 1.0), at about twice the pixels they take at 1080 rows.
#include "images.h"

#include "fonts.h"
#include "image_files.h"
#include "src/scene/data_files.h"

bool generate_images(OutputDir& out) {
  auto bold = FontFace::open(BOLD_FONT_SOURCE);
  if (!bold) return false;

  struct Button {
    DataFile file;
    int width, height;
    const char* caption;
    ButtonLook look;
  };
  const Button buttons[] = {
      {DataFile::NEW_GAME_BUTTON, 720, 162, "はじめから", looks::menu()},
      {DataFile::CONTINUE_BUTTON, 720, 162, "つづきから", looks::menu()},
      {DataFile::CONTINUE_DISABLED_BUTTON, 720, 162, "つづきから", looks::menu_disabled()},
      {DataFile::RANKING_BUTTON, 720, 162, "ランキング", looks::menu()},
      {DataFile::QUIT_BUTTON, 720, 162, "おわる", looks::menu()},
      {DataFile::NORMAL_MODE_BUTTON, 600, 200, "ノーマルモード", looks::normal_mode()},
      {DataFile::HARD_MODE_BUTTON, 600, 200, "いじわるモード", looks::hard_mode()},
      {DataFile::RETURN_TO_TITLE_BUTTON, 400, 200, "タイトルへ", looks::back()},
  };
  bool ok = true;
  for (const auto& b : buttons)
    ok = out.write(data_path(b.file),
                   encode_png(button_picture(b.width, b.height, b.caption, b.look, *bold))) &&
         ok;

  ok = out.write(data_path(DataFile::TITLE_IMAGE), encode_png(title_picture(1080, 600, *bold))) && ok;
  ok = out.write(data_path(DataFile::EMBLEM_IMAGE), encode_png(emblem_picture(256))) && ok;
  const Canvas icon = emblem_picture(64);
  ok = out.write(data_path(DataFile::WINDOW_ICON), encode_ico({&icon})) && ok;
  const Canvas cursor = cursor_picture(32);
  ok = out.write(data_path(DataFile::HOVER_CURSOR), encode_ico({&cursor})) && ok;
  ok = out.write(data_path(DataFile::COMPLETED_PICTURE), encode_jpeg(fireworks_picture(1200, 800), 90)) && ok;
  return ok;
}
