// PNG and JPEG decoding to RGBA through stb_image (its implementation is compiled here).
#include <climits>

#include "engine/loader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb_image refuses any side above 16384, which bounds the pixel buffer at 16384 × 16384 × 4
// bytes.
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace engine {

std::shared_ptr<Texture> decode_image(const std::string& bytes, const std::string& name) {
  // stb_image takes the length as an int, so larger inputs are refused before the cast; empty
  // input is refused too.
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return nullptr;
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels (RGBA) whatever the file holds.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                                        &h, &channels, 4);
  if (data == nullptr || w <= 0 || h <= 0) {
    stbi_image_free(data);
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  // The upload then drops these pixels from memory once they are on the GPU.
  tex->keep_pixels = false;
  tex->width = w;
  tex->height = h;
  tex->pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  // Checks every fourth byte (alpha), stopping at the first one below fully opaque.
  for (size_t i = 3; i < tex->pixels.size(); i += 4) {
    if (tex->pixels[i] < 255) {
      tex->has_alpha = true;
      break;
    }
  }
  return tex;
}

}  // namespace engine
