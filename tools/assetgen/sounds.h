// The game's music, jingles and sound effects: synthesised here and written as MP3 files.
#pragma once

#include <string>

// Writes every sound the game loads into `out_dir`, under the names of the game's table of data
// files (folders are created when missing).
// The files come out byte for byte the same on every run. Returns false and prints the reason on
// stderr when a file cannot be made.
bool generate_sounds(const std::string& out_dir);
