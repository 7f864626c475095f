// PNG and JPEG through stb_image_write; ICO written by hand.
#include "image_files.h"

#include <cstdint>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

// stb writes its output in pieces through this callback, and each piece is appended.
void append_to_string(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

void put16(std::string& out, uint32_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char((v >> 8) & 0xff));
}
// Two little-endian halves, low half first.
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// The image data of one icon: BITMAPINFOHEADER, the colour rows bottom-up in BGRA, then the
// one-bit transparency mask (rows padded to 32 bits), which readers without alpha fall back on.
std::string icon_bitmap(const Canvas& c) {
  const auto bytes = c.to_bytes(4);
  const int w = c.width(), h = c.height();
  // One bit per pixel, each row rounded up to 32 bits: a width of 48 gives 8 bytes and a width of
  // 16 gives 4.
  const int mask_row = ((w + 31) / 32) * 4;
  std::string out;
  put32(out, 40);
  put32(out, uint32_t(w));
  // The header height counts the colour rows and the mask rows together, so it is twice the
  // picture's height.
  put32(out, uint32_t(h * 2));  // colour rows and mask rows together
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, uint32_t(w * h * 4 + mask_row * h));
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  // Rows go from the bottom up, and each pixel's red and blue are swapped.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &bytes[(size_t(y) * w + x) * 4];
      out.push_back(char(p[2]));
      out.push_back(char(p[1]));
      out.push_back(char(p[0]));
      out.push_back(char(p[3]));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(size_t(mask_row), '\0');
    for (int x = 0; x < w; ++x) {
      // A set bit marks a fully transparent pixel. The leftmost pixel is the most significant bit.
      if (bytes[(size_t(y) * w + x) * 4 + 3] == 0) row[size_t(x / 8)] |= char(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

}  // namespace

std::string encode_png(const Canvas& canvas, int channels) {
  const auto bytes = canvas.to_bytes(channels);
  std::string out;
  // This is a global stb setting, raised to maximum compression before every PNG.
  stbi_write_png_compression_level = 9;
  stbi_write_png_to_func(append_to_string, &out, canvas.width(), canvas.height(), channels, bytes.data(),
                         canvas.width() * channels);
  return out;
}

std::string encode_jpeg(const Canvas& canvas, int quality) {
  const auto bytes = canvas.to_bytes(3);
  std::string out;
  stbi_write_jpg_to_func(append_to_string, &out, canvas.width(), canvas.height(), 3, bytes.data(), quality);
  return out;
}

std::string encode_ico(const std::vector<const Canvas*>& pictures) {
  std::vector<std::string> images;
  for (const Canvas* c : pictures) images.push_back(icon_bitmap(*c));
  std::string out;
  put16(out, 0);
  put16(out, 1);  // icon, not cursor
  put16(out, uint32_t(pictures.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per picture. For three
  // pictures that is offset 54.
  uint32_t offset = uint32_t(6 + 16 * pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Canvas& c = *pictures[i];
    // The byte holds sizes up to 255. 256 and larger are written as 0.
    out.push_back(char(c.width() >= 256 ? 0 : c.width()));  // 0 stands for 256
    out.push_back(char(c.height() >= 256 ? 0 : c.height()));
    out.push_back(0);  // not a palette image
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, uint32_t(images[i].size()));
    put32(out, offset);
    offset += uint32_t(images[i].size());
  }
  for (const auto& image : images) out += image;
  return out;
}
