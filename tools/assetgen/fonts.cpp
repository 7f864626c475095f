// Copying the fonts beside the game.
#include "fonts.h"

bool copy_fonts(OutputDir& out) {
  bool ok = out.copy_from(kRegularFontSource, kRegularFontFile);
  ok = out.copy_from(kBoldFontSource, kBoldFontFile) && ok;
  return ok;
}
