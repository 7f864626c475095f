// Orvanel's licence notice and the third-party notices.
#include "licences.h"

#include "src/scene/data_files.h"

// Builds the notice by joining fixed raw-text pieces with paths from data_path, in reading order:
// the notice sentence ends "is in ", then the full licence's path, then " and follows"; later the
// two font paths, then the font licence. Reordering the appends would break those sentences.
std::string license_notice_text() {
  std::string text = R"TEXT(Orvanel
Copyright 2026 Orvanel developers

Licensed under the Apache License, Version 2.0 (the "License");
you may not use this software except in compliance with the License.
You may obtain a copy of the License at

    http://www.apache.org/licenses/LICENSE-2.0

Unless required by applicable law or agreed to in writing, software
distributed under the License is distributed on an "AS IS" BASIS,
WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.
See the License for the specific language governing permissions and
limitations under the License.

The full text of the License is in )TEXT";
  // The path is spliced mid-sentence; the spaces on both sides come from the neighbouring
  // literals, not from the path.
  text += data_path(DataFile::APACHE_LICENSE_TEXT);
  text += R"TEXT( and follows
this notice on the version screen.

The models, textures, images, music and sound effects shipped with
Orvanel are made from source code by its asset tool when the game is
built. They are part of Orvanel and are under the same License. The
music and sound effects are original stand-ins: the game's credits
name the free tracks its sound table was designed around, which are
the work of their authors on the sites named there and are not
included with Orvanel.

------------------------------------------------------------------------
Third-party files
------------------------------------------------------------------------

)TEXT";
  // Making the first path a std::string means every following + appends to a string. Each path
  // then sits on its own line, above the paragraph that describes the two files.
  text += std::string(data_path(DataFile::REGULAR_FONT)) + "\n" + data_path(DataFile::BOLD_FONT) + "\n";
  text += R"TEXT(
These two files are unmodified copies of the fonts "MigMix 1P" Regular
and Bold (migmix-1p-regular.ttf and migmix-1p-bold.ttf), stored under
the file names the game loads. The fonts inside, and their names, are
unchanged: they are MigMix 1P, not the Koruri fonts.

MigMix combines M+ FONTS and IPA Gothic.
  MigMix:     Copyright (C) 2011-2013 Itou Hiroki
  M+ FONTS:   Copyright (C) 2002-2013 M+ FONTS PROJECT
  IPA Gothic: Copyright (C) 2003-2011 Information-technology
              Promotion Agency, Japan (IPA)

MigMix is distributed under the IPA Font License Agreement v1.0,
reproduced in full below.

The M+ FONTS that MigMix is built from carry this licence:

  M+ FONTS LICENSE

  These fonts are free software.
  Unlimited permission is granted to use, copy, and distribute them,
  with or without modification, either commercially or noncommercially.
  THESE FONTS ARE PROVIDED "AS IS" WITHOUT WARRANTY.

------------------------------------------------------------------------
IPA Font License Agreement v1.0
------------------------------------------------------------------------

)TEXT";
  // The font licence goes last, directly after its heading, so the returned text ends with it.
  text += ipa_font_license_text();
  return text;
}

// Writes both licence files. Each later write sits on the left of `&& ok`, so it still runs after
// an earlier failure, and the result is false if either write failed.
bool generate_licences(OutputDir& out) {
  bool ok = out.write(data_path(DataFile::LICENSE_TEXT), license_notice_text());
  // Putting the write first in `&&` keeps short-circuiting from skipping it when ok is already
  // false.
  ok = out.write(data_path(DataFile::APACHE_LICENSE_TEXT), apache_license_text()) && ok;
  return ok;
}
