// Textures laid into the 3D scene: the soft shadows of the ball and the blocks, and the marker
// of where the ball will reach the paddle's plane.
#pragma once

#include "canvas.h"
#include "output_dir.h"

Canvas ball_shadow_picture(int size);
Canvas block_shadow_picture(int size);
Canvas reach_marker_picture(int size);

bool generate_textures(OutputDir& out);
