// The game's 3D models: the play box, the paddle, the ball, the block and the three item shapes.
// The game reads every size from the models' bounds, so the numbers here set the play: the box
// holds the block grid (centres from -12 to 12 across, 4.8 to 28.8 deep) with room for the ball
// around it and a long stretch in front of the first layer for the player to react.
#pragma once

#include <string>

#include "mesh.h"
#include "output_dir.h"

namespace models {

Mesh field();
Mesh paddle();
Mesh ball();
Mesh block();
Mesh ball_item();
Mesh paddle_item();
Mesh speed_item();

}  // namespace models

// Writes models/*.glb. False when a file cannot be written.
bool generate_models(OutputDir& out);
