// UTF-8 decoding and encoding: the one decoder for every text the game and its tools read (text
// on screen, typed names, the save files' strings, the asset tool's captions). Plain standard C++
// with no other engine header, so a tool can compile engine/utf8.cpp on its own.
//
// Broken bytes. Well-formed UTF-8 is exactly the byte sequences of the Unicode standard's table
// of well-formed sequences (Unicode 15, table 3-7):
//   U+0000..U+007F     00..7F
//   U+0080..U+07FF     C2..DF  80..BF
//   U+0800..U+0FFF     E0      A0..BF  80..BF
//   U+1000..U+CFFF     E1..EC  80..BF  80..BF
//   U+D000..U+D7FF     ED      80..9F  80..BF
//   U+E000..U+FFFF     EE..EF  80..BF  80..BF
//   U+10000..U+3FFFF   F0      90..BF  80..BF  80..BF
//   U+40000..U+FFFFF   F1..F3  80..BF  80..BF  80..BF
//   U+100000..U+10FFFF F4      80..8F  80..BF  80..BF
// So overlong forms (C0, C1, E0 80..9F, F0 80..8F), encoded surrogates (ED A0..BF), values above
// U+10FFFF (F4 90..BF, F5..FF) and stray continuation bytes (80..BF) are never well-formed.
// Anything else is replaced by the "maximal subpart" practice of Unicode (section 3.9) and the
// WHATWG Encoding standard: each maximal subpart - the longest run of bytes at the current
// position that starts a well-formed sequence but does not finish it, or else the single byte
// there - becomes ONE U+FFFD, and decoding resumes at the byte right after it. Examples:
//   E3 81 41        -> U+FFFD 'A'      (a three-byte sequence cut short: one replacement)
//   E3 81 <end>     -> U+FFFD          (truncated at the end: one replacement)
//   C0 AF           -> U+FFFD U+FFFD   (C0 starts nothing; AF is a stray continuation byte)
//   ED A0 80        -> U+FFFD x3       (ED admits only 80..9F next: ED alone, then two strays)
//   F4 90 80 80     -> U+FFFD x4
// Decoding never fails and never drops a well-formed character; a byte is never read twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Utf8Char {
  char32_t code = 0;   // the character, or U+FFFD for broken bytes
  bool valid = false;  // false when `code` stands in for broken bytes
};

// Decodes the character at text[pos] (pos < text.size()) and moves pos past it: past the whole
// character, or past the maximal subpart it replaces.
Utf8Char decode_utf8_char(std::string_view text, size_t& pos);

// The whole text, broken bytes replaced as above.
std::u32string utf8_to_u32(std::string_view text);
// The same into `out`, reusing its storage.
void utf8_to_u32(std::string_view text, std::u32string& out);

// True when the text holds no broken bytes at all.
bool is_valid_utf8(std::string_view text);

// Appends the shortest encoding of `c`; a value that is not a Unicode scalar value (a surrogate,
// above U+10FFFF) is written as U+FFFD, so the result is always well-formed.
void append_utf8(std::string& out, char32_t c);
std::string u32_to_utf8(std::u32string_view text);

}  // namespace engine
