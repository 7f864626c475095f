/*
 * Builds a texture's mipmap chain on the CPU: make_smaller_levels feeds each level that
 * next_mip_level writes back in as the source of the next, halving until 1 x 1, and stamps the
 * chain with the revision of the pixels it was made from.
 */
#include "engine/mipmap.h"

#include <algorithm>

#include "engine/geom.h"

namespace engine {

void next_mip_level(const uint8_t* pixels, int width, int height, std::vector<uint8_t>& out, int& out_width,
                    int& out_height) {
  out_width = std::max(1, width / 2);
  out_height = std::max(1, height / 2);
  out.resize(size_t(out_width) * size_t(out_height) * 4);
  for (int y = 0; y < out_height; ++y) {
    // Source rows and columns covered by this texel; an odd last row or column is folded into
    // the texel before it, so nothing is dropped.
    const int y0 = std::min(2 * y, height - 1);
    // The last output row takes every source row that is left. With height 5, row 0 averages rows
    // 0-1 and row 1 averages rows 2-4; with height 1 there is one row, over row 0 alone.
    const int y1 = (y == out_height - 1) ? height : std::min(2 * y + 2, height);
    for (int x = 0; x < out_width; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      const int x1 = (x == out_width - 1) ? width : std::min(2 * x + 2, width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const uint8_t* row = pixels + (size_t(sy) * size_t(width) + size_t(x0)) * 4;
        for (int sx = x0; sx < x1; ++sx, row += 4) {
          sum[0] += row[0];
          sum[1] += row[1];
          sum[2] += row[2];
          sum[3] += row[3];
        }
      }
      const unsigned n = unsigned((y1 - y0) * (x1 - x0));
      uint8_t* dst = out.data() + (size_t(y) * size_t(out_width) + size_t(x)) * 4;
      // Adding n / 2 rounds to nearest: 0 and 255 with n = 2 give (255 + 1) / 2 = 128.
      for (int c = 0; c < 4; ++c) dst[c] = uint8_t((sum[c] + n / 2) / n);
    }
  }
}

void make_smaller_levels(Texture& tex) {
  tex.smaller_levels.clear();
  tex.levels_revision = tex.revision;
  // With no size, or fewer pixels than width x height x 4 bytes, the chain stays empty but is
  // still stamped with the current revision.
  if (tex.width <= 0 || tex.height <= 0 || tex.pixels.size() < size_t(tex.width) * size_t(tex.height) * 4) return;
  const uint8_t* src = tex.pixels.data();
  int w = tex.width, h = tex.height;
  while (w > 1 || h > 1) {
    tex.smaller_levels.emplace_back();
    int nw = 0, nh = 0;
    next_mip_level(src, w, h, tex.smaller_levels.back(), nw, nh);
    src = tex.smaller_levels.back().data();
    w = nw;
    h = nh;
  }
}

}  // namespace engine
