// Where the game's data files are. A game run from its build folder has them beside the binary;
// an installed one in ../share/orvanel from the binary's folder, wherever the installation was
// put or moved (no path is built into the program); the player can also name the folder.
#pragma once

#include <optional>
#include <string>

#include "engine/context.h"

// The folder holding the data files, given the binary's folder: the binary's own folder when the
// data is there, else ../share/orvanel from it when the data is there, else nothing.
std::optional<std::string> find_data_folder(const std::string& binary_dir);

// Points the context (its loader, sounds and window) at the data: `asked` (the --data folder)
// when given, else the folder found from the binary's. Returns a one-line error when the folder
// asked for is not a folder. When nothing is found the loader keeps looking beside the binary and
// in the working folder, and start-up names the first required file it can't find.
std::optional<std::string> use_data_folder(engine::EngineContext& context,
                                           const std::optional<std::string>& asked);
