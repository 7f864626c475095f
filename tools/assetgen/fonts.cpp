// Copying the fonts beside the game.
#include "fonts.h"

#include "src/data_files.h"

bool copy_fonts(OutputDir& out) {
  bool ok = out.copy_from(kRegularFontSource, data_path(DataFile::REGULAR_FONT));
  ok = out.copy_from(kBoldFontSource, data_path(DataFile::BOLD_FONT)) && ok;
  return ok;
}
