// The game's two fonts: MigMix 1P (M+ 1P with IPA Gothic for the kanji), regular and bold,
// taken from Debian's fonts-migmix and shipped under the file names the game loads (its table of
// data files names them).
#pragma once

#include "output_dir.h"

inline constexpr const char* REGULAR_FONT_SOURCE = "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf";
inline constexpr const char* BOLD_FONT_SOURCE = "/usr/share/fonts/truetype/migmix/migmix-1p-bold.ttf";

bool copy_fonts(OutputDir& out);
