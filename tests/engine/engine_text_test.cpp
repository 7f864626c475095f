// Fonts and text nodes: widths in node units, alignment on the origin, several lines, drop
// shadows, Japanese glyphs, the atlas growing under existing text, and the UTF-8 helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "engine/font_file_check.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "engine/utf8.h"

using namespace engine;

namespace {

const char* JAPANESE_FONT = "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf";

std::shared_ptr<Font> load_font(FontLibrary& library) {
  std::string bytes;
  if (!read_file_bytes(JAPANESE_FONT, bytes)) return nullptr;
  return Font::from_bytes(library, std::move(bytes), JAPANESE_FONT);
}

Bounds glyph_bounds(const TextNode& text) {
  auto geom = text.find("glyphs").get_geom();
  EXPECT_NE(geom, nullptr);
  return geom ? geom->bounds : Bounds{};
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = load_font(context->fonts());
    ASSERT_NE(font, nullptr) << JAPANESE_FONT;
  }
  std::shared_ptr<EngineContext> context = EngineContext::create();
  std::shared_ptr<Font> font;
};

}  // namespace

TEST_F(TextTest, WidthIsTheSumOfAdvancesTimesTheScale) {
  TextNode text(*context);
  text.set_font(font);
  text.set_text("Orvanel 1.0");
  double ems = 0.0;
  for (char32_t c : utf8_to_u32("Orvanel 1.0")) ems += font->glyph(c).advance;
  ASSERT_GT(ems, 0.0);
  EXPECT_NEAR(text.get_width(), ems, 1e-9);
  text.set_text_scale(0.06);
  EXPECT_NEAR(text.get_width(), ems * 0.06, 1e-9);
  EXPECT_NEAR(text.measure_width("Orvanel 1.0"), text.get_width(), 1e-12);
  // measure_width doesn't change what is shown.
  EXPECT_GT(text.measure_width("Orvanel 1.0 and more"), text.get_width());
  EXPECT_EQ(text.get_text(), "Orvanel 1.0");
  // The glyphs stand on the baseline and an em is as high as the scale.
  const Bounds b = glyph_bounds(text);
  EXPECT_NEAR(b.min.z, 0.0, 0.02 * 0.06 + 0.06 * 0.05);
  EXPECT_GT(b.max.z, 0.06 * 0.6);
  EXPECT_LT(b.max.z, 0.06 * 1.1);
}

TEST_F(TextTest, AlignmentShiftsEachLineAgainstTheOrigin) {
  TextNode text(*context);
  text.set_font(font);
  text.set_text_scale(0.5);
  text.set_text("画面をクリック");
  const double w = text.get_width();
  text.set_align(TextAlign::LEFT);
  const Bounds left = glyph_bounds(text);
  struct Case {
    TextAlign align;
    double shift;
  };
  for (Case c : {Case{TextAlign::CENTER, -w / 2.0}, Case{TextAlign::RIGHT, -w}}) {
    text.set_align(c.align);
    const Bounds b = glyph_bounds(text);
    EXPECT_NEAR(b.min.x - left.min.x, c.shift, 1e-6);
    EXPECT_NEAR(b.max.x - left.max.x, c.shift, 1e-6);
    EXPECT_NEAR(b.min.z, left.min.z, 1e-9);
    EXPECT_NEAR(text.get_width(), w, 1e-12);
  }
  // Centred text is centred: its ink lies about the origin.
  text.set_align(TextAlign::CENTER);
  const Bounds centred = glyph_bounds(text);
  EXPECT_NEAR(centred.min.x + centred.max.x, 0.0, 0.1 * 0.5);
}

TEST_F(TextTest, SeveralLinesGoDownByTheLineHeight) {
  TextNode text(*context);
  text.set_font(font);
  text.set_text_scale(0.1);
  text.set_text("WW");
  const Bounds one = glyph_bounds(text);
  EXPECT_EQ(text.get_num_lines(), 1u);
  text.set_text("W\nWW");
  EXPECT_EQ(text.get_num_lines(), 2u);
  const Bounds two = glyph_bounds(text);
  EXPECT_NEAR(two.min.z, one.min.z - font->line_height() * 0.1, 1e-6);
  EXPECT_NEAR(two.max.z, one.max.z, 1e-6);
  // The width is the widest line's; centring is per line.
  EXPECT_NEAR(text.get_width(), text.measure_width("WW"), 1e-12);
  text.set_align(TextAlign::CENTER);
  const Bounds centred = glyph_bounds(text);
  EXPECT_NEAR(centred.min.x, one.min.x - text.measure_width("WW") / 2.0, 1e-6);
  text.set_text("");
  EXPECT_EQ(text.get_num_lines(), 0u);
  EXPECT_EQ(text.get_width(), 0.0);
  EXPECT_EQ(text.find("glyphs").get_geom(), nullptr);
}

TEST_F(TextTest, ShadowIsDrawnFirstOffsetRightAndDownInEms) {
  TextNode text(*context);
  text.set_font(font);
  text.set_text_scale(0.06);
  text.set_text("ステージ");
  NodePath shadow = text.find("shadow");
  NodePath glyphs = text.find("glyphs");
  ASSERT_FALSE(shadow.is_empty());
  ASSERT_FALSE(glyphs.is_empty());
  EXPECT_EQ(shadow.get_geom(), nullptr);  // no shadow colour yet
  text.set_shadow_color(Vec4(0.0, 0.0, 0.0, 1.0));
  text.set_text_color(Vec4(1.0, 1.0, 0.0, 1.0));
  ASSERT_NE(shadow.get_geom(), nullptr);
  EXPECT_EQ(shadow.get_geom(), glyphs.get_geom());
  const auto children = text.get_children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0], shadow);  // drawn beneath the text
  EXPECT_NEAR(shadow.get_x(), 0.04 * 0.06, 1e-12);
  EXPECT_NEAR(shadow.get_z(), -0.04 * 0.06, 1e-12);
  EXPECT_EQ(shadow.get_color(), Vec4(0.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(glyphs.get_color(), Vec4(1.0, 1.0, 0.0, 1.0));
  text.set_shadow_offset(Vec2(0.1, 0.2));
  EXPECT_NEAR(shadow.get_x(), 0.1 * 0.06, 1e-12);
  EXPECT_NEAR(shadow.get_z(), -0.2 * 0.06, 1e-12);
  text.clear_shadow();
  EXPECT_EQ(shadow.get_geom(), nullptr);
}

TEST_F(TextTest, JapaneseHasGlyphsAndEveryCharacterGetsAQuad) {
  const std::string prompt = "画面をクリックしてください";
  for (char32_t c : utf8_to_u32(prompt)) {
    EXPECT_TRUE(font->has_glyph(c)) << uint32_t(c);
    const Glyph& g = font->glyph(c);
    EXPECT_TRUE(g.present);
    EXPECT_GT(g.width, 0.0f);
    EXPECT_GT(g.advance, 0.5f);  // full-width characters
  }
  TextNode text(*context);
  text.set_font(font);
  text.set_text(prompt);
  EXPECT_EQ(text.find("glyphs").get_geom()->indices.size(), utf8_to_u32(prompt).size() * 6);
  // The atlas holds coverage in alpha on white.
  const Texture& atlas = *font->atlas();
  EXPECT_EQ(atlas.pixels.size(), size_t(atlas.width) * atlas.height * 4);
  EXPECT_TRUE(
      std::any_of(atlas.pixels.begin(), atlas.pixels.end(), [](uint8_t v) { return v != 0 && v != 255; }));
  // A character the font lacks still has an advance (the missing-glyph box).
  EXPECT_FALSE(font->has_glyph(U'\U0001F9FF'));
  EXPECT_FALSE(font->glyph(U'\U0001F9FF').present);
}

TEST_F(TextTest, TextBuiltBeforeTheAtlasGrowsFollowsItsNewCoordinates) {
  TextNode early(*context);
  early.set_font(font);
  early.set_text("あ");
  ASSERT_GT(early.get_width(), 0.0);  // measuring lays it out
  const int height_before = font->atlas()->height;
  const uint64_t generation = font->atlas_generation();
  // Enough distinct kanji to need more rows.
  std::u32string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 1500; ++c) many.push_back(c);
  TextNode late(*context);
  late.set_font(font);
  late.set_text(u32_to_utf8(many));
  // Nothing is laid out, and no glyph drawn, before the text is needed.
  EXPECT_EQ(font->atlas()->height, height_before);
  EXPECT_EQ(late.find("glyphs").node()->geom, nullptr);
  EXPECT_EQ(late.get_num_lines(), 1u);
  ASSERT_GT(font->atlas()->height, height_before);
  EXPECT_GT(font->atlas_generation(), generation);
  const Glyph& a = font->glyph(U'あ');
  const auto geom = early.find("glyphs").get_geom();
  ASSERT_NE(geom, nullptr);
  ASSERT_EQ(geom->vertices.size(), 4u);
  EXPECT_FLOAT_EQ(geom->vertices[0].v, a.v0);
  EXPECT_FLOAT_EQ(geom->vertices[2].v, a.v1);
  EXPECT_FLOAT_EQ(geom->vertices[2].u, a.u1);
}

TEST(Fonts, BytesThatAreNoFontGiveNothing) {
  FontLibrary fonts;
  EXPECT_EQ(Font::from_bytes(fonts, "", "empty"), nullptr);
  EXPECT_EQ(Font::from_bytes(fonts, std::string(4096, '\x17'), "noise"), nullptr);
  EXPECT_EQ(Font::from_bytes(fonts, std::string("\x00\x01\x00\x00\x00\x0c\x00\x80", 8), "truncated"),
            nullptr);
}

// The table directory of a real font against its size: whole, cut anywhere, or wrapped in a
// collection header.
TEST(Fonts, EveryTableTheDirectoryListsMustLieInsideTheFile) {
  FontLibrary fonts;
  std::string font;
  ASSERT_TRUE(read_file_bytes(JAPANESE_FONT, font));
  EXPECT_TRUE(font_tables_fit(font, font.size()));
  EXPECT_TRUE(font_file_is_whole(JAPANESE_FONT));
  for (const size_t kept :
       {size_t(0), size_t(11), size_t(40), font.size() / 3, font.size() / 2, font.size() - 4}) {
    SCOPED_TRACE(kept);
    EXPECT_FALSE(font_tables_fit(std::string_view(font).substr(0, kept), kept));
    EXPECT_EQ(Font::from_bytes(fonts, font.substr(0, kept), "cut"), nullptr);
  }
  // A collection of one font: tag, version, count, the offset of the font's directory (16).
  std::string collection = std::string("ttcf") + std::string("\x00\x01\x00\x00", 4) +
                           std::string("\x00\x00\x00\x01", 4) + std::string("\x00\x00\x00\x10", 4);
  ASSERT_EQ(collection.size(), 16u);
  // Its tables keep their offsets from the start of the file, so they move by the 16 bytes.
  std::string moved = font;
  const size_t tables = (uint8_t(font[4]) << 8) | uint8_t(font[5]);
  for (size_t i = 0; i < tables; ++i) {
    const size_t at = 12 + i * 16 + 8;
    uint32_t offset = uint32_t(uint8_t(font[at])) << 24 | uint32_t(uint8_t(font[at + 1])) << 16 |
                      uint32_t(uint8_t(font[at + 2])) << 8 | uint32_t(uint8_t(font[at + 3]));
    offset += 16;
    for (int b = 0; b < 4; ++b) moved[at + b] = char(offset >> (24 - 8 * b));
  }
  collection += moved;
  EXPECT_TRUE(font_tables_fit(collection, collection.size()));
  EXPECT_FALSE(font_tables_fit(collection, collection.size() - 4));
  EXPECT_FALSE(font_tables_fit(std::string_view(collection).substr(0, 20), collection.size()));
}

TEST(Fonts, TextWithoutAGivenFontUsesTheDefault) {
  const auto context = EngineContext::create();
  std::string bytes;
  ASSERT_TRUE(read_file_bytes(JAPANESE_FONT, bytes));
  auto font = Font::from_bytes(context->fonts(), bytes, "default");
  context->fonts().set_default_font(font);
  EXPECT_EQ(context->fonts().get_default_font(), font);
  TextNode text(*context);
  text.set_text("abc");
  EXPECT_GT(text.get_width(), 0.0);
  EXPECT_EQ(text.find("glyphs").get_texture(), font->atlas());
}
