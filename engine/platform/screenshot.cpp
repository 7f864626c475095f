// PNG output of read-back frames through stb_image_write (compiled here, private to this file).
#include "engine/platform/screenshot.h"

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool write_png_bottom_up(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  const size_t row = size_t(width) * 3;
  // Rows are packed at three bytes per pixel with no padding, so width 5 gives 15 bytes; extra
  // trailing bytes are ignored.
  if (width <= 0 || height <= 0 || rgb.size() < row * size_t(height)) return false;
  std::vector<uint8_t> flipped(row * size_t(height));
  for (int y = 0; y < height; ++y) {
    // Output row y takes input row height-1-y, because the PNG writer expects the top row first.
    std::memcpy(flipped.data() + size_t(y) * row, rgb.data() + size_t(height - 1 - y) * row, row);
  }
  // The stride is one packed row; a zero result from the writer means failure.
  return stbi_write_png(path.c_str(), width, height, 3, flipped.data(), int(row)) != 0;
}

}  // namespace engine
