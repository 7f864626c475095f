// The exact text of our save files. The JSON library's own dump differs in number and escape
// style, and the files are meant to stay byte-for-byte stable between versions of the game, so the
// layout, the reals and the strings are written here.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised for a value the save files cannot hold (a real that is not finite, a binary value).
struct JsonFormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The shortest decimal text that reads back as the same double: "270.0", "0.30000000000000004",
// "1e+16", "1e-05". Fixed notation for decimal exponents from -4 up to 15, exponent form outside.
std::string format_json_real(double value);

// A quoted JSON string holding only printable ASCII: everything else becomes a lower-case \uXXXX
// escape (a surrogate pair beyond the BMP). Bytes that are not valid UTF-8 are written as U+FFFD,
// by the engine's one rule for broken bytes (engine/utf8.h), rather than failing the whole save
// over one broken character.
std::string format_json_string(std::string_view utf8);

// The whole value with an indent of two spaces per level, "key": value, [] and {} for empty
// containers and no newline at the end.
std::string format_json(const nlohmann::ordered_json& value);
