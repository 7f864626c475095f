// What the renderer puts on screen, read back from a real window: texture orientation, colours,
// blending, clipping, layer order, depth, culling and lighting. These need a display, so they run
// only when ORVANEL_RENDER_CHECKS is set (tests/e2e/render_check.sh runs them under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/loader.h"
#include "engine/platform/screenshot.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "support/box_model.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

class RenderCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ORVANEL_RENDER_CHECKS")) GTEST_SKIP() << "needs a display: set ORVANEL_RENDER_CHECKS";
    try {
      app = std::make_unique<AppBase>(WindowMode::WINDOW);
    } catch (const WindowError& e) {
      GTEST_SKIP() << e.what();
    }
  }

  // Draws a frame and reads it back.
  void capture() {
    app->step();
    shoot();
  }

  // Draws the frame again and reads it, without a step in between.
  void shoot() {
    const std::string path = ::testing::TempDir() + "render_check.png";
    ASSERT_TRUE(app->save_screenshot(path));
    std::string bytes;
    ASSERT_TRUE(read_file_bytes(path, bytes));
    image = decode_image(bytes, path);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, app->win()->get_width());
  }

  // The pixel at render2d coordinates (x, z), both from -1 to +1.
  Rgb at(double x, double z) const {
    const int px = std::min(image->width - 1, int((x + 1.0) / 2.0 * image->width));
    const int py = std::min(image->height - 1, int((1.0 - z) / 2.0 * image->height));
    const uint8_t* p = &image->pixels[(size_t(py) * image->width + px) * 4];
    return {p[0], p[1], p[2]};
  }

  NodePath card(const NodePath& parent, double l, double r, double b, double t, const Vec4& color) {
    CardMaker cm("card");
    cm.set_frame(l, r, b, t);
    cm.set_color(color);
    NodePath np = cm.generate();
    np.reparent_to(parent);
    return np;
  }

  std::unique_ptr<AppBase> app;
  std::shared_ptr<Texture> image;
};

void expect_near(Rgb got, Rgb want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

}  // namespace

TEST_F(RenderCheck, TwoDimensionalLayers) {
  const NodePath& r2d = app->render2d;
  // Texture whose top row is red and bottom row blue: the top of the card must be red.
  auto tex = std::make_shared<Texture>();
  tex->width = 1;
  tex->height = 2;
  tex->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
  tex->mipmaps = false;
  card(r2d, -0.9, -0.6, -0.2, 0.6, Vec4(1.0)).set_texture(tex);

  // A 50% black card over white gives mid grey.
  card(r2d, -0.5, -0.2, -0.2, 0.6, Vec4(1.0));
  NodePath shade = card(r2d, -0.5, -0.2, -0.2, 0.6, Vec4(0.0, 0.0, 0.0, 0.5));
  shade.set_transparency(true);

  // The node's colour replaces the vertex colour and multiplies the texture; colour scale multiplies.
  NodePath tinted = card(r2d, -0.1, 0.2, -0.2, 0.6, Vec4(1.0, 0.0, 0.0, 1.0));
  tinted.set_color(0.0, 1.0, 0.0);
  tinted.set_color_scale(0.5, 0.5, 1.0);
  NodePath hidden = card(r2d, 0.3, 0.6, -0.2, 0.6, Vec4(1.0));
  hidden.stash();

  // A clipped subtree: a wide white card seen only through its parent's rectangle.
  NodePath clip = r2d.attach_new_node("clip");
  clip.node()->clip_rect = Vec4(0.7, 0.9, -0.2, 0.6);
  card(clip, 0.65, 0.95, -0.9, 0.9, Vec4(1.0));

  // The overlay is drawn after aspect2d even when the aspect2d card comes later in time.
  card(app->overlay2d, -1.0, 1.0, -0.9, -0.5, Vec4(0.0, 0.0, 1.0, 1.0));
  card(app->aspect2d, -0.5, 0.5, -0.9, -0.5, Vec4(1.0, 1.0, 0.0, 1.0));

  capture();
  expect_near(at(-0.75, 0.5), {255, 0, 0}, 4, "texture top");
  expect_near(at(-0.75, -0.1), {0, 0, 255}, 4, "texture bottom");
  expect_near(at(-0.35, 0.2), {128, 128, 128}, 6, "half-transparent black over white");
  expect_near(at(0.05, 0.2), {0, 128, 0}, 4, "node colour, then colour scale");
  expect_near(at(0.45, 0.2), {0, 0, 0}, 4, "stashed card");
  expect_near(at(0.8, 0.2), {255, 255, 255}, 4, "inside the clip rectangle");
  expect_near(at(0.8, -0.6), {0, 0, 0}, 4, "below the clip rectangle");
  expect_near(at(0.0, -0.7), {0, 0, 255}, 4, "overlay over aspect2d");
}

TEST_F(RenderCheck, DepthCullingBlendingAndLight) {
  const NodePath& render = app->render;
  app->camera.set_pos(0.0, 0.0, 0.0);
  app->camera.set_hpr(0.0, 0.0, 0.0);
  // Nearer green is drawn first in scene order, farther red after: depth decides, not order.
  card(render, -1.0, 1.0, -1.0, 1.0, Vec4(0.0, 1.0, 0.0, 1.0)).set_y(10.0);
  card(render, -3.0, 3.0, -3.0, 3.0, Vec4(1.0, 0.0, 0.0, 1.0)).set_y(20.0);
  // A half-transparent white card in front of both lightens them.
  NodePath veil = card(render, -0.5, 0.0, -0.5, 0.0, Vec4(1.0, 1.0, 1.0, 0.5));
  veil.set_y(5.0);
  veil.set_transparency(true);
  // Turned away from the camera: culled, unless two-sided.
  NodePath back = card(render, 1.5, 2.5, -0.5, 0.5, Vec4(0.0, 0.0, 1.0, 1.0));
  back.set_y(15.0);
  back.set_h(180.0);
  back.set_x(4.0);  // its frame is mirrored by the turn: bring it back to x from 1.5 to 2.5
  NodePath back2 = card(render, -2.5, -1.5, -0.5, 0.5, Vec4(0.0, 0.0, 1.0, 1.0));
  back2.set_y(15.0);
  back2.set_h(180.0);
  back2.set_x(-4.0);
  back2.set_two_sided(true);

  capture();
  // The 30 degree vertical field of view: at distance y the half height is y tan 15.
  const double aspect = double(image->width) / image->height;
  auto screen = [&](double x, double z, double y) {
    const double hh = y * std::tan(glm::radians(15.0));
    return std::pair<double, double>(x / (hh * aspect), z / hh);
  };
  auto [gx, gz] = screen(0.5, 0.5, 10.0);
  expect_near(at(gx, gz), {0, 255, 0}, 4, "nearer green over farther red");
  auto [rx, rz] = screen(2.5, 2.5, 20.0);
  expect_near(at(rx, rz), {255, 0, 0}, 4, "red around the green");
  auto [vx, vz] = screen(-0.25, -0.25, 5.0);
  expect_near(at(vx, vz), {128, 255, 128}, 6, "veil over green");
  auto [bx, bz] = screen(2.0, 0.0, 15.0);
  expect_near(at(bx, bz), {255, 0, 0}, 4, "back face culled");
  auto [tx, tz] = screen(-2.0, 0.0, 15.0);
  expect_near(at(tx, tz), {0, 0, 255}, 4, "two-sided back face drawn");
}

TEST_F(RenderCheck, AmbientAndDirectionalLightWithMaterial) {
  const NodePath& render = app->render;
  AmbientLight ambient("ambient");
  ambient.set_color(Vec4(0.2, 0.2, 0.2, 1.0));
  ambient.reparent_to(render);
  DirectionalLight sun("sun");
  sun.set_color(Vec4(0.6, 0.6, 0.6, 1.0));
  sun.reparent_to(render);
  render.set_light(ambient);
  render.set_light(sun);
  auto material = std::make_shared<Material>();
  material->ambient = Vec4(1.0, 0.0, 0.0, 1.0);
  material->diffuse = Vec4(0.0, 1.0, 0.0, 1.0);
  material->emission = Vec4(0.0, 0.0, 0.5, 1.0);
  NodePath lit = card(render, -1.0, 1.0, -1.0, 1.0, Vec4(1.0));
  lit.set_y(10.0);
  lit.set_material(material, 1);
  NodePath plain = card(render, -1.0, 1.0, -1.0, 1.0, Vec4(1.0, 1.0, 1.0, 1.0));
  plain.set_pos(3.0, 10.0, 0.0);
  NodePath unlit = card(render, -1.0, 1.0, -1.0, 1.0, Vec4(1.0, 1.0, 1.0, 1.0));
  unlit.set_pos(-3.0, 10.0, 0.0);
  unlit.set_light_off(true);

  const double aspect = double(app->win()->get_width()) / app->win()->get_height();
  const double hh = 10.0 * std::tan(glm::radians(15.0));
  struct Case {
    const char* what;
    double sun_heading;  // 0: shines along +y, onto the cards' faces; 180: onto their backs
    Rgb centre, right, left;
  };
  const Case cases[] = {
      {"light on the faces", 0.0, {51, 153, 128}, {204, 204, 204}, {255, 255, 255}},
      {"light behind", 180.0, {51, 0, 128}, {51, 51, 51}, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    sun.set_hpr(c.sun_heading, 0.0, 0.0);
    capture();
    expect_near(at(0.0, 0.0), c.centre, 5, c.what);
    expect_near(at(3.0 / (hh * aspect), 0.0), c.right, 5, c.what);
    expect_near(at(-3.0 / (hh * aspect), 0.0), c.left, 5, c.what);
  }
}

// A box around the camera, red on its +x half and blue on its -x half and greener at the top,
// stands for the sky.
NodePath make_test_sky(const NodePath& render) {
  NodePath sky = make_box_model(Vec3(50.0), "sky");
  auto geom = std::make_shared<Geom>();  // not drawn yet: nothing on the GPU to share
  geom->vertices = sky.node()->geom->vertices;
  geom->indices = sky.node()->geom->indices;
  for (Vertex& v : geom->vertices) {
    v.r = v.px > 0.0f ? 1.0f : 0.0f;
    v.g = v.pz > 0.0f ? 0.5f : 0.0f;  // so that a copy upside down shows
    v.b = v.px > 0.0f ? 0.0f : 1.0f;
  }
  geom->compute_bounds();
  sky.set_geom(geom);
  sky.set_two_sided(true);
  sky.reparent_to(render);
  return sky;
}

TEST_F(RenderCheck, TheSkyFollowsTheCameraAndItsColour) {
  // The sky is kept between frames, so a turn or a new colour must still show.
  NodePath sky = make_test_sky(app->render);
  card(app->render, -1.0, 1.0, -1.0, 1.0, Vec4(0.0, 1.0, 0.0, 1.0)).set_y(10.0);
  app->camera.set_pos(0.0, 0.0, 0.0);

  app->camera.set_hpr(0.0, 0.0, 0.0);
  // A new look is drawn directly the first time, then kept once it stays the same: the kept
  // picture is exactly the one drawn directly.
  shoot();
  const std::vector<uint8_t> direct = image->pixels;
  shoot();
  EXPECT_TRUE(image->pixels == direct) << "kept sky differs from the sky drawn directly";
  shoot();
  EXPECT_TRUE(image->pixels == direct) << "copy of the kept sky differs";
  capture();
  const Rgb left = at(-0.95, 0.0), right = at(0.95, 0.0);
  EXPECT_GT(left.b, left.r + 40) << "blue half on the left";
  EXPECT_GT(right.r, right.b + 40) << "red half on the right";
  expect_near(at(0.0, 0.0), {0, 255, 0}, 4, "the card in front of the sky");

  app->camera.set_hpr(90.0, 0.0, 0.0);  // facing one end of the box: one colour across
  capture();
  const Rgb turned_left = at(-0.95, 0.0), turned_right = at(0.95, 0.0);
  expect_near(turned_left, turned_right, 2, "turned: the same colour across");
  EXPECT_TRUE(turned_left.r > 250 || turned_left.b > 250);

  app->camera.set_hpr(0.0, 0.0, 0.0);  // back again: the first picture
  capture();
  expect_near(at(-0.95, 0.0), left, 0, "back: left");
  expect_near(at(0.95, 0.0), right, 0, "back: right");

  sky.set_color_scale(0.0, 1.0, 1.0, 1.0);  // the camera stays; the sky's red goes
  capture();
  EXPECT_LT(at(0.95, 0.0).r, 5);
  EXPECT_LT(at(-0.95, 0.0).r, 5);

  sky.stash();  // no sky: the screen is cleared as usual
  capture();
  expect_near(at(0.95, 0.0), {0, 0, 0}, 0, "nothing behind");
}

TEST_F(RenderCheck, TextLaidOutWhileDrawingFollowsTheGrownAtlas) {
  std::string bytes;
  const char* path = "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf";
  ASSERT_TRUE(read_file_bytes(path, bytes)) << path;
  auto font = Font::from_bytes(app->context().fonts(), std::move(bytes), path);
  ASSERT_NE(font, nullptr);
  // The first text is laid out before the frame; the second, met later in the same frame, needs
  // so many new glyphs that the atlas grows under the first one's texture coordinates.
  TextNode early(app->context());
  early.set_font(font);
  early.set_text("あ");
  early.set_text_scale(0.1);
  early.reparent_to(app->aspect2d);
  ASSERT_GT(early.get_width(), 0.0);
  std::u32string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 1500; ++c) many.push_back(c);
  TextNode late(app->context());
  late.set_font(font);
  late.set_text(u32_to_utf8(many));
  late.set_text_scale(0.001);
  late.reparent_to(app->aspect2d);
  const int height_before = font->atlas()->height;
  shoot();  // one frame
  ASSERT_GT(font->atlas()->height, height_before);
  // Both were drawn from meshes made for the grown atlas: nothing is left waiting for a layout,
  // and the first text's mesh points at where its glyph now is.
  for (const TextNode* t : {&early, &late}) EXPECT_FALSE(t->find("glyphs").node()->make_geom);
  const auto& geom = early.find("glyphs").node()->geom;
  ASSERT_NE(geom, nullptr);
  ASSERT_EQ(geom->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(geom->vertices[2].v, font->glyph(U'あ').v1);
}

TEST_F(RenderCheck, WhatMovesOverTheKeptSkyLeavesNoTrail) {
  // Frame after frame only what is drawn over the kept sky may be laid again: a card that moves,
  // in 3D or in 2D, must leave the sky as it was where it has been.
  make_test_sky(app->render);
  app->camera.set_pos(0.0, 0.0, 0.0);
  app->camera.set_hpr(0.0, 0.0, 0.0);
  capture();
  const double lx = 0.8 / app->win()->get_aspect_ratio();  // the label's x on screen
  const Rgb sky_left = at(-0.5, 0.5), sky_right = at(0.5, 0.5);
  const Rgb sky_low_left = at(-lx, -0.8), sky_low_right = at(lx, -0.8);

  NodePath thing = card(app->render, -0.5, 0.5, -0.5, 0.5, Vec4(1.0, 1.0, 1.0, 1.0));
  // At (-0.5, 0.5) on screen: 10 ahead, the view's half height is 10 tan 15 degrees.
  const double half_height = 10.0 * std::tan(glm::radians(15.0));
  const double card_x = 0.5 * half_height * app->win()->get_aspect_ratio();
  thing.set_pos(-card_x, 10.0, 0.5 * half_height);
  NodePath label = card(app->aspect2d, -0.1, 0.1, -0.1, 0.1, Vec4(0.0, 1.0, 0.0, 1.0));
  label.set_pos(-0.8, 0.0, -0.8);
  for (int frame = 0; frame < 4; ++frame) capture();  // kept by now, and shown a few times
  expect_near(at(-0.5, 0.5), {255, 255, 255}, 2, "the card on the left");
  expect_near(at(-lx, -0.8), {0, 255, 0}, 2, "the label low on the left");

  label.set_color(1.0, 0.0, 0.0, 1.0);  // a panel that changes where it stands
  capture();
  expect_near(at(-lx, -0.8), {255, 0, 0}, 2, "the label turned red");

  thing.set_x(card_x);
  label.set_x(0.8);
  capture();
  expect_near(at(0.5, 0.5), {255, 255, 255}, 2, "the card moved right");
  expect_near(at(-0.5, 0.5), sky_left, 0, "the sky where the card was");
  expect_near(at(-lx, -0.8), sky_low_left, 0, "the sky where the label was");
  capture();  // and once more, now that the last frame had them elsewhere
  expect_near(at(-0.5, 0.5), sky_left, 0, "the sky where the card was, a frame later");
  expect_near(at(-lx, -0.8), sky_low_left, 0, "where the label was, later");

  thing.stash();
  label.stash();
  capture();
  expect_near(at(0.5, 0.5), sky_right, 0, "the sky where the card went");
  expect_near(at(lx, -0.8), sky_low_right, 0, "the sky where the label went");
}

TEST_F(RenderCheck, APictureLetGoBeforeItIsDrawnIsReadAgainFromItsFile) {
  // A picture file, red above green (rows are written bottom first).
  const std::string path = ::testing::TempDir() + "render_check_let_go.png";
  const std::vector<uint8_t> rgb = {0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0};
  ASSERT_TRUE(write_png_bottom_up(path, 2, 2, rgb));
  const std::shared_ptr<Texture> shown = app->loader.load_texture(path);
  ASSERT_NE(shown, nullptr);
  card(app->render2d, -0.9, -0.1, -0.5, 0.5, Vec4(1.0)).set_texture(shown);
  capture();  // drawn: on the GPU, nothing to let go

  const std::string later_path = ::testing::TempDir() + "render_check_later.png";
  ASSERT_TRUE(write_png_bottom_up(later_path, 2, 2, rgb));
  const std::shared_ptr<Texture> later = app->loader.load_texture(later_path);
  ASSERT_NE(later, nullptr);
  app->loader.release_undrawn_pixels();
  EXPECT_TRUE(later->pixels.empty()) << "a picture not drawn yet lets its pixels go";
  EXPECT_EQ(later->width, 2);

  card(app->render2d, 0.1, 0.9, -0.5, 0.5, Vec4(1.0)).set_texture(later);
  capture();
  expect_near(at(-0.5, 0.3), {255, 0, 0}, 4, "the picture drawn at once, top");
  expect_near(at(0.5, 0.3), {255, 0, 0}, 4, "the picture read again, top");
  expect_near(at(0.5, -0.3), {0, 255, 0}, 4, "the picture read again, bottom");
}
