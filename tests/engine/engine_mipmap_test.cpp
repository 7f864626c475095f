// The mipmap levels the engine makes itself before uploading a texture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mipmap.h"

namespace {

std::vector<uint8_t> grey_image(const std::vector<uint8_t>& values) {
  std::vector<uint8_t> rgba;
  for (uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, v});
  return rgba;
}

TEST(Mipmap, EachTexelIsTheRoundedMeanOfWhatItCovers) {
  const struct {
    const char* name;
    int width, height;
    std::vector<uint8_t> in;
    int out_width, out_height;
    std::vector<uint8_t> out;
  } cases[] = {
      {"2x2 to 1x1", 2, 2, {0, 10, 20, 31}, 1, 1, {15}},  // 61 / 4 = 15.25
      {"rounds half up", 2, 1, {0, 1}, 1, 1, {1}},
      {"4x2 keeps columns apart", 4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
      // An odd last column is folded into the texel before it rather than dropped.
      {"3x1", 3, 1, {0, 0, 90}, 1, 1, {30}},
      {"3x3", 3, 3, {0, 0, 9, 0, 0, 9, 9, 9, 9}, 1, 1, {5}},  // 45 / 9
      {"1x4 column", 1, 4, {0, 2, 4, 8}, 1, 2, {1, 6}},
      {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    engine::next_mip_level(grey_image(c.in).data(), c.width, c.height, out, w, h);
    EXPECT_EQ(w, c.out_width);
    EXPECT_EQ(h, c.out_height);
    EXPECT_EQ(out, grey_image(c.out));
  }
}

TEST(Mipmap, AChainEndsAtOneTexelWithTheImagesMean) {
  // 2048 x 1024, like the sky: eleven smaller levels, the last one the mean of the whole image.
  const int width = 2048, height = 1024;
  std::vector<uint8_t> pixels(size_t(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 4) % 2 ? 200 : 100);
  std::vector<uint8_t> level = pixels, next;
  int w = width, h = height, levels = 0;
  while (w > 1 || h > 1) {
    int nw = 0, nh = 0;
    engine::next_mip_level(level.data(), w, h, next, nw, nh);
    level.swap(next);
    w = nw;
    h = nh;
    ++levels;
  }
  EXPECT_EQ(levels, 11);
  ASSERT_EQ(level.size(), 4u);
  EXPECT_EQ(level[0], 150);
}

}  // namespace
