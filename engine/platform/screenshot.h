// Writing frames read back from OpenGL (bottom row first) as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgb` holds height rows of width RGB pixels, the bottom row first. False when it can't write.
bool write_png_bottom_up(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace engine
