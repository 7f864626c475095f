// The number and string forms of the save files, and their layout.
#include "records/json_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/utf8.h"

TEST(JsonFormat, RealsAreShortestRoundTripWithPythonStyleNotation) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {0.3, "0.3"},
      {270.0, "270.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {-12.5, "-12.5"},
      {1234.5678, "1234.5678"},
      {0.0001, "0.0001"},  // exponent -4: still fixed
      {1e-05, "1e-05"},    // below -4: exponent form, two-digit exponent
      {2.5e-05, "2.5e-05"},
      {1.5e-07, "1.5e-07"},
      {1e15, "1000000000000000.0"},  // exponent 15: still fixed
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},  // from 16 on: exponent form
      {123456789012345680.0, "1.2345678901234568e+17"},
      {1e100, "1e+100"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {1765432109.123456, "1765432109.123456"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_json_real(c.value), c.text) << c.text;
    EXPECT_EQ(std::strtod(format_json_real(c.value).c_str(), nullptr), c.value) << c.text;
  }
}

TEST(JsonFormat, NonFiniteRealsHaveNoText) {
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()})
    EXPECT_THROW(format_json_real(v), JsonFormatError);
}

TEST(JsonFormat, StringsArePureAsciiWithLowerCaseEscapes) {
  const struct {
    const char* utf8;
    const char* text;
  } cases[] = {
      {"Taro 15", R"("Taro 15")"},
      {"", R"("")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
      {"太郎", R"("\u592a\u90ce")"},
      {"é~", R"("\u00e9~")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},  // beyond the BMP: a surrogate pair
      {"\xEF\xBF\xBF", R"("\uffff")"},
      // Broken UTF-8, by the engine's rule (engine/utf8.h): a lone continuation byte, a sequence
      // cut short (its good prefix is one replacement), an overlong slash, an encoded surrogate.
      // The good text around them survives.
      {"a\x80z", R"("a\ufffdz")"},
      {"a\xE5\xA4", R"("a\ufffd")"},
      {"a\xE5\xA4z", R"("a\ufffdz")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_json_string(c.utf8), c.text) << c.text;
}

TEST(JsonFormat, StringsReadBackAsTheTextTheGameDecodes) {
  // Well-formed text (any name the game can store) reads back byte for byte; broken bytes read
  // back as the same replacements the screens show for them.
  const std::string cases[] = {
      "Taro 15",
      "",
      "a\"b\\c/\n\r\t\b\f",
      std::string("\0\x01\x1f\x7f", 4),
      "太郎 é ～",
      "\xEF\xBF\xBD\xEF\xBF\xBF",
      "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF",
      "a\x80z",
      "a\xE5\xA4",
      "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
      "\xF0\x9F\x98"
      "A",
  };
  for (const std::string& text : cases) {
    const std::string decoded = engine::u32_to_utf8(engine::utf8_to_u32(text));
    const auto read = nlohmann::json::parse(format_json_string(text));
    ASSERT_TRUE(read.is_string()) << text;
    EXPECT_EQ(read.get<std::string>(), decoded) << text;
    if (engine::is_valid_utf8(text)) {
      EXPECT_EQ(decoded, text);
    }
  }
}

TEST(JsonFormat, LayoutIndentsTwoSpacesAndWritesEmptyContainersInPlace) {
  nlohmann::ordered_json value = nlohmann::ordered_json::array();
  value.push_back(nlohmann::ordered_json{{"b", 1},
                                         {"a", true},
                                         {"e", nlohmann::ordered_json::object()},
                                         {"l", nlohmann::ordered_json::array()},
                                         {"n", nullptr},
                                         {"x", nlohmann::ordered_json::array({1.0, -2})}});
  value.push_back(nlohmann::ordered_json::object());
  EXPECT_EQ(format_json(value),
            "[\n"
            "  {\n"
            "    \"b\": 1,\n"
            "    \"a\": true,\n"
            "    \"e\": {},\n"
            "    \"l\": [],\n"
            "    \"n\": null,\n"
            "    \"x\": [\n"
            "      1.0,\n"
            "      -2\n"
            "    ]\n"
            "  },\n"
            "  {}\n"
            "]");
  EXPECT_EQ(format_json(nlohmann::ordered_json::array()), "[]");
}
