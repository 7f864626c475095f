// The one UTF-8 decoder: well-formed text at every length boundary, and each kind of broken
// bytes replaced by the maximal-subpart rule of engine/utf8.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/utf8.h"

namespace {

using engine::is_valid_utf8;
using engine::u32_to_utf8;
using engine::utf8_to_u32;

constexpr char32_t R = engine::REPLACEMENT_CHARACTER;

TEST(Utf8, WellFormedTextDecodesAndEncodesBackToTheSameBytes) {
  const struct {
    const char* what;
    std::string bytes;
    std::u32string chars;
  } cases[] = {
      {"empty", "", U""},
      {"ascii", "abc", U"abc"},
      {"nul", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"last one-byte", "\x7F", U"\x7F"},
      {"first two-byte", "\xC2\x80", U"\u0080"},
      {"last two-byte", "\xDF\xBF", U"\u07FF"},
      {"first three-byte", "\xE0\xA0\x80", U"\u0800"},
      {"last before the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
      {"first after the surrogates", "\xEE\x80\x80", U"\uE000"},
      {"a real replacement character", "\xEF\xBF\xBD", U"\uFFFD"},
      {"last three-byte", "\xEF\xBF\xBF", U"\uFFFF"},
      {"first four-byte", "\xF0\x90\x80\x80", U"\U00010000"},
      {"emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"japanese", "画面を", U"画面を"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8_to_u32(c.bytes), c.chars);
    EXPECT_TRUE(is_valid_utf8(c.bytes));
    EXPECT_EQ(u32_to_utf8(c.chars), c.bytes);
  }
}

TEST(Utf8, EachMaximalInvalidSubsequenceBecomesOneReplacement) {
  const struct {
    const char* what;
    std::string bytes;
    std::u32string chars;
  } cases[] = {
      // Bytes that start nothing: one replacement each.
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"two stray continuations", "\x80\xBF", {R, R}},
      {"C0 and C1 leads", "\xC0\xC1", {R, R}},
      {"F5 to FF leads", "\xF5\xF8\xFE\xFF", {R, R, R, R}},
      // Overlong forms: the lead admits no such second byte, so the lead goes alone.
      {"overlong slash, two bytes", "\xC0\xAF", {R, R}},
      {"overlong slash, three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"overlong slash, four bytes", "\xF0\x80\x80\xAF", {R, R, R, R}},
      // Encoded surrogates and values beyond U+10FFFF, the same way.
      {"high surrogate", "\xED\xA0\x80", {R, R, R}},
      {"low surrogate", "\xED\xBF\xBF", {R, R, R}},
      {"just beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"F7 lead", "\xF7\xBF\xBF\xBF", {R, R, R, R}},
      // A sequence cut short: its good prefix is one replacement, the breaking byte decodes afresh.
      {"three-byte cut by ascii",
       "\xE3\x81"
       "A",
       {R, U'A'}},
      {"four-byte cut by a two-byte", "\xF0\x9F\x98\xC3\xA9", {R, U'\u00E9'}},
      {"lead cut by a lead", "\xC3\xE3\x81\x82", {R, U'あ'}},
      // The example of the practice in the Unicode standard (table 3-8).
      {"mixed",
       "a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
      // Truncation at the very end of the text, at each length.
      {"two-byte at the end", "ab\xC3", {U'a', U'b', R}},
      {"three-byte at the end", "\xE3\x81", {R}},
      {"four-byte at the end", "\xF0\x9F\x98", {R}},
      {"four-byte lead alone at the end", "\xF0", {R}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8_to_u32(c.bytes), c.chars);
    EXPECT_FALSE(is_valid_utf8(c.bytes));
    // The decoder walks by the same rule, one character at a time, and says which were replaced.
    size_t pos = 0, replaced = 0, decoded = 0;
    while (pos < c.bytes.size()) {
      const size_t before = pos;
      const engine::Utf8Char one = engine::decode_utf8_char(c.bytes, pos);
      ASSERT_GT(pos, before);
      replaced += one.valid ? 0 : 1;
      EXPECT_TRUE(one.valid || one.code == R);
      ++decoded;
    }
    EXPECT_EQ(pos, c.bytes.size());
    EXPECT_EQ(decoded, c.chars.size());
    EXPECT_EQ(replaced, size_t(std::count(c.chars.begin(), c.chars.end(), R)));
    // Replaced text is well-formed and decodes to itself.
    EXPECT_EQ(utf8_to_u32(u32_to_utf8(c.chars)), c.chars);
  }
}

TEST(Utf8, ValuesThatAreNotCharactersAreEncodedAsReplacements) {
  std::string out;
  for (char32_t c : {char32_t(0xD800), char32_t(0xDFFF), U'x', char32_t(0x110000), char32_t(0xFFFFFFFF)})
    engine::append_utf8(out, c);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(u32_to_utf8(std::u32string{char32_t(0xD800), U'x'}), "\xEF\xBF\xBDx");
}

TEST(Utf8, DecodingIntoAUsedStringReplacesItsContents) {
  std::u32string out = U"left over from before";
  utf8_to_u32("ab", out);
  EXPECT_EQ(out, U"ab");
}

}  // namespace
