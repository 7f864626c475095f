// Copying the fonts beside the game.
#include "fonts.h"

#include "src/scene/data_files.h"

bool copy_fonts(OutputDir& out) {
  bool ok = out.copy_from(REGULAR_FONT_SOURCE, data_path(DataFile::REGULAR_FONT));
  ok = out.copy_from(BOLD_FONT_SOURCE, data_path(DataFile::BOLD_FONT)) && ok;
  return ok;
}
