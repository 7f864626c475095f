// The sky around the scene: a large sphere seen from inside (.egg), its picture (blue above,
// soft clouds, hazy toward the horizon, a sea of cloud below) and a short description file.
#pragma once

#include <string>

#include "canvas.h"
#include "output_dir.h"

// Equirectangular picture: x is the direction around the vertical axis, rows run from the
// zenith (top) to the nadir (bottom).
Canvas sky_picture(int width, int height);

// The sphere as .egg text: `segments` around, `rings` from pole to pole, texture `texture_file`
// (of `texture_height` rows, for keeping the poles' coordinates off the edge rows).
std::string sky_sphere_egg(double radius, int segments, int rings, const std::string& texture_file,
                           int texture_height);

bool generate_sky(OutputDir& out);
