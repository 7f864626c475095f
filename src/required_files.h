// The data files the screens cannot do without (their images and the two fonts). The game checks
// them before it builds anything, so a missing or damaged one stops it with a one-line message
// naming the file rather than with blank screens or a crash later on.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loader.h"

struct RequiredFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The required pictures and fonts of the table of data files (data_files.h), in its order.
const std::vector<std::string>& required_image_files();
const std::vector<std::string>& required_font_files();

// Every picture the game shows, in the order start-up needs them: decoded on a helper thread while
// the window opens (see engine/preload.h).
const std::vector<std::string>& start_up_images();

// Throws RequiredFileError naming the first file the table of data files marks required (in its
// order) that the loader cannot load. The loaded files stay in the loader's cache, so the screens
// find them there.
void check_required_files(engine::Loader& loader);
