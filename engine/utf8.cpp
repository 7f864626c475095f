// UTF-8 decoding and encoding; the rule for broken bytes is in utf8.h.
#include "engine/utf8.h"

namespace engine {

namespace {

bool is_scalar(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

}  // namespace

Utf8Char decode_utf8_char(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return {lead, true};
  }
  // How many continuation bytes follow the lead, and the range its first one must fall in: the
  // narrower ranges after E0, ED, F0 and F4 are what rule out overlongs, surrogates and values
  // above U+10FFFF before a single extra byte is taken.
  size_t extra = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++pos;  // a continuation byte, C0, C1 or F5..FF: starts nothing
    return {REPLACEMENT_CHARACTER, false};
  }
  char32_t code = lead & (0x3F >> extra);
  size_t k = pos + 1;
  for (size_t n = 0; n < extra; ++n, ++k) {
    if (k >= text.size() || byte(k) < low || byte(k) > high) {
      // The maximal subpart ends before this byte, which is decoded afresh.
      pos = k;
      return {REPLACEMENT_CHARACTER, false};
    }
    code = (code << 6) | (byte(k) & 0x3F);
    low = 0x80, high = 0xBF;
  }
  pos = k;
  return {code, true};
}

std::u32string utf8_to_u32(std::string_view text) {
  std::u32string out;
  utf8_to_u32(text, out);
  return out;
}

void utf8_to_u32(std::string_view text, std::u32string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(decode_utf8_char(text, pos).code);
}

bool is_valid_utf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (!decode_utf8_char(text, pos).valid) return false;
  return true;
}

void append_utf8(std::string& out, char32_t c) {
  if (!is_scalar(c)) c = REPLACEMENT_CHARACTER;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

std::string u32_to_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

}  // namespace engine
