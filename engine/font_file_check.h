// A cheap check that a TrueType or OpenType file is whole: FreeType opens a face from its first
// tables only and reads the rest when glyphs are asked for, so a file cut short loads fine and
// then draws nothing. Every table the file's directory lists must lie inside the file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when the bytes start with an sfnt table directory (or a collection whose first font has
// one) and every table it lists lies within `file_size` bytes. `head` holds at least the
// directory; a directory that runs past `head` is reported by `needed` (bytes to read) and false.
bool font_tables_fit(std::string_view head, size_t file_size, size_t* needed = nullptr);

// Reads as much of the file as its directory takes and checks it with font_tables_fit.
bool font_file_is_whole(const std::string& path);

}  // namespace engine
