// Mipmap levels made on the CPU. Software OpenGL makes them with a shader of its own, which it
// first has to compile: on a machine without a GPU that cost most of the first frame.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Texture;

// The next smaller level of an RGBA8 image (rows in any order, tightly packed): half the width
// and height, at least 1, each texel the mean of the 2 x 2 (or fewer, at an odd edge) texels it
// covers, rounded to nearest.
void next_mip_level(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out, int& out_width,
                    int& out_height);

// Makes every level below the texture's own pixels, down to 1 x 1, into `smaller_levels`, for
// the current revision.
void make_smaller_levels(Texture& tex);

}  // namespace engine
