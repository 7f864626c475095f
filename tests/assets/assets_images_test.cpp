// The pictures the asset tool makes: sizes in the proportions of the widgets that show them,
// transparency where things behind must show through, icons that SDL2_image reads, and a
// disabled button that looks disabled.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/loader.h"

namespace {

struct PictureCase {
  const char* path;
  int width, height;
  double screen_width, screen_height;  // the widget's size on screen, in 2D units
  bool alpha;
};

const PictureCase PICTURES[] = {
    {"images/title.png", 1080, 600, 1.8, 1.0, true},
    {"images/button_new_game.png", 720, 162, 0.8, 0.18, true},
    {"images/button_continue.png", 720, 162, 0.8, 0.18, true},
    {"images/button_continue_disabled.png", 720, 162, 0.8, 0.18, true},
    {"images/button_ranking.png", 720, 162, 0.8, 0.18, true},
    {"images/button_quit.png", 720, 162, 0.8, 0.18, true},
    {"images/button_normal_mode.png", 600, 200, 1.2, 0.4, true},
    {"images/button_hard_mode.png", 600, 200, 1.2, 0.4, true},
    {"images/button_return_to_title.png", 400, 200, 0.6, 0.3, true},
    {"images/publicdomainq-0000989bun.jpg", 1200, 800, 1.5, 1.0, false},
    {"images/image_256.png", 256, 256, 0.64, 0.64, true},
    {"textures/ball_shadow.png", 128, 128, 1.0, 1.0, true},
    {"textures/block_shadow.png", 128, 128, 1.0, 1.0, true},
    {"textures/ball_reach_marker.png", 128, 128, 3.0, 3.0, true},
    {"models/alice-skies--blue-sky-sphere/sky-material-24-cl.png", 2048, 1024, 2.0, 1.0, false},
};

std::shared_ptr<engine::Texture> load(const char* path) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  std::string error;
  auto t = loader.load_texture(path, &error);
  EXPECT_TRUE(t) << path << ": " << error;
  return t;
}

struct Pixel {
  double r, g, b, a;
  double luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
  double saturation() const {
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi > 0 ? (hi - lo) / hi : 0.0;
  }
};

Pixel at(const engine::Texture& t, int x, int y) {
  const uint8_t* p = &t.pixels[(size_t(y) * t.width + x) * 4];
  return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

double mean_saturation_of_opaque(const engine::Texture& t) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Pixel p = at(t, x, y);
      if (p.a > 0.9) sum += p.saturation(), ++n;
    }
  return n ? sum / n : 0.0;
}

}  // namespace

TEST(AssetImages, SizesFollowTheirWidgetsAndAlphaIsWhereItIsNeeded) {
  for (const auto& c : PICTURES) {
    const auto t = load(c.path);
    if (!t) continue;
    EXPECT_EQ(t->width, c.width) << c.path;
    EXPECT_EQ(t->height, c.height) << c.path;
    EXPECT_NEAR(double(t->width) / t->height, c.screen_width / c.screen_height, 0.01) << c.path;
    EXPECT_EQ(t->has_alpha, c.alpha) << c.path;
    if (c.alpha) {
      // Corners clear: a card or button shows its shape, not a rectangle.
      EXPECT_EQ(at(*t, 0, 0).a, 0.0) << c.path;
      EXPECT_EQ(at(*t, t->width - 1, t->height - 1).a, 0.0) << c.path;
    }
  }
}

TEST(AssetImages, ButtonsAreSolidInTheMiddleAndTheDisabledOneIsGrey) {
  for (const char* path : {"images/button_new_game.png", "images/button_normal_mode.png",
                           "images/button_return_to_title.png", "images/button_continue_disabled.png"}) {
    const auto t = load(path);
    if (t) {
      EXPECT_EQ(at(*t, t->width / 2, t->height / 2).a, 1.0) << path;
    }
  }
  const auto enabled = load("images/button_continue.png");
  const auto disabled = load("images/button_continue_disabled.png");
  ASSERT_TRUE(enabled && disabled);
  EXPECT_LT(mean_saturation_of_opaque(*disabled), 0.4 * mean_saturation_of_opaque(*enabled));
}

TEST(AssetImages, TitleLeavesRoomForTheCopyrightLine) {
  // The title screen writes the copyright line centred at three quarters of the picture's width,
  // its baseline 0.04 of the height above the bottom edge.
  const auto t = load("images/title.png");
  ASSERT_TRUE(t);
  int busy = 0, total = 0;
  for (int y = int(t->height * 0.9); y < t->height; ++y)
    for (int x = int(t->width * 0.55); x < int(t->width * 0.95); ++x, ++total)
      if (at(*t, x, y).a > 0.1) ++busy;
  EXPECT_LT(busy, total / 50);
}

TEST(AssetImages, ShadowsAreSoftDarkShapes) {
  for (const char* path : {"textures/ball_shadow.png", "textures/block_shadow.png"}) {
    const auto t = load(path);
    if (!t) continue;
    const Pixel middle = at(*t, t->width / 2, t->height / 2);
    EXPECT_LT(middle.luma(), 0.15) << path;
    EXPECT_GT(middle.a, 0.4) << path;
    // Soft: alpha falls off through many levels between the middle and the edge.
    int levels = 0;
    double last = -1;
    for (int x = t->width / 2; x < t->width; ++x) {
      const double a = at(*t, x, t->height / 2).a;
      if (std::abs(a - last) > 1e-9) ++levels, last = a;
    }
    EXPECT_GT(levels, 8) << path;
  }
}

TEST(AssetImages, ReachMarkerHasBrightAndDarkParts) {
  // Bright for the dark sky behind the box, dark edges for the pale walls: readable on both.
  const auto t = load("textures/ball_reach_marker.png");
  ASSERT_TRUE(t);
  int bright = 0, dark = 0;
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      const Pixel p = at(*t, x, y);
      if (p.a > 0.95 && p.luma() > 0.7) ++bright;
      if (p.a > 0.6 && p.luma() < 0.15) ++dark;
    }
  EXPECT_GT(bright, t->width * t->height / 40);
  EXPECT_GT(dark, t->width * t->height / 60);
}

TEST(AssetImages, IconsLoadThroughSdlImageWithTransparency) {
  const auto context = engine::EngineContext::create();
  struct IconCase {
    const char* path;
    int size;
  };
  for (const IconCase& c : {IconCase{"images/favicon.ico", 64}, IconCase{"images/mouse_cursor.ico", 32}}) {
    const std::string path = context->resolve_data_path(c.path);
    ASSERT_FALSE(path.empty()) << c.path;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << c.path << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, c.size) << c.path;
    EXPECT_EQ(s->h, c.size) << c.path;
    int clear = 0, solid = 0;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const uint8_t a = px[y * s->pitch + x * 4 + 3];
        clear += a == 0;
        solid += a == 255;
      }
    EXPECT_GT(clear, s->w * s->h / 20) << c.path;
    EXPECT_GT(solid, s->w * s->h / 10) << c.path;
    if (std::string(c.path) == "images/mouse_cursor.ico") {
      // The cursor's hot spot is its top-left pixel: the arrow's tip must be there.
      EXPECT_EQ(px[3], 255);
    }
    SDL_FreeSurface(s);
  }
}
