// The data files the game cannot do without: the screens' images and the two fonts, and the models
// the play world is measured from (the field, paddle, ball, block and the three item shapes). The
// game checks them before it builds anything, so a missing or damaged one stops it with a one-line
// message naming the file rather than with blank screens, a missing ball or a game that quietly
// plays by other rules later on.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loader.h"

struct RequiredFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The required pictures, fonts and models of the table of data files (data_files.h), in its order.
const std::vector<std::string>& required_image_files();
const std::vector<std::string>& required_font_files();
const std::vector<std::string>& required_model_files();

// The largest extent a required model may have along any axis, in world units. The play box, the
// largest, is 58 deep; a model thousands of units across is damaged (noise read as vertices).
inline constexpr double MAX_MODEL_EXTENT = 1000.0;

// Every picture the game shows, in the order start-up needs them: decoded on a helper thread while
// the window opens (see EngineContext::preload_textures).
const std::vector<std::string>& start_up_images();

// Throws RequiredFileError naming the first file the table of data files marks required (in its
// order) that the loader cannot load, and why. A model counts as loaded only when it has geometry
// whose bounds are finite, with an extent above 0 and at most MAX_MODEL_EXTENT along each axis:
// the play world takes the sizes of the bodies from them. The loaded files stay in the loader's
// cache, so the screens and the world find them there. Without screens (a replay checked without
// a window) only what the play world needs is checked: the models.
void check_required_files(engine::Loader& loader, bool with_screens = true);

// Why a loaded model can't stand for a body of the play world ("" when it can): no geometry, or
// bounds that are not finite or not of a size between 0 and MAX_MODEL_EXTENT along each axis.
std::string model_size_fault(const engine::NodePath& model);
