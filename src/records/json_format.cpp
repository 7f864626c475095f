// Our own JSON writer for the save files (see json_format.h for why).
#include "records/json_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "engine/utf8.h"

namespace {

void append_hex4(std::string& out, unsigned value) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(value >> shift) & 0xF];
}

// Writes one value at nesting depth `level`. A nested container opens on the same line as its key
// or its slot, and its closing bracket lines up with that line's indent. For example, {"a":[1]}
// becomes "{\n  \"a\": [\n    1\n  ]\n}".
void write_value(std::string& out, const nlohmann::ordered_json& value, int level) {
  using value_t = nlohmann::ordered_json::value_t;
  const auto indent = [&out](int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); };
  switch (value.type()) {
    case value_t::null:
      out += "null";
      return;
    case value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    // Integers go through to_string, which keeps every digit of an int64 or uint64; they never
    // pass through a double.
    case value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case value_t::number_float:
      out += format_json_real(value.get<double>());
      return;
    case value_t::string:
      out += format_json_string(value.get_ref<const std::string&>());
      return;
    case value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      size_t left = value.size();
      for (const auto& element : value) {
        indent(level + 1);
        write_value(out, element, level + 1);
        // The pre-decrement reaches zero only at the last element, so that element alone gets no
        // comma.
        out += --left ? ",\n" : "\n";
      }
      indent(level);
      out += ']';
      return;
    }
    case value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      size_t left = value.size();
      // The ordered_json items come out in stored order, so keys keep the order they were inserted
      // in.
      for (const auto& [key, member] : value.items()) {
        indent(level + 1);
        out += format_json_string(key);
        out += ": ";
        write_value(out, member, level + 1);
        out += --left ? ",\n" : "\n";
      }
      indent(level);
      out += '}';
      return;
    }
    case value_t::binary:
    case value_t::discarded:
      break;
  }
  // A binary or discarded value breaks out of the switch and ends up here.
  throw JsonFormatError("value has no JSON text");
}

}  // namespace

std::string format_json_real(double value) {
  if (!std::isfinite(value)) throw JsonFormatError("a real that is not finite has no JSON text");
  // Shortest round-trip digits in scientific form, e.g. "-3.0000000000000004e-01" or "1e+16".
  char buffer[64];
  // Scientific form puts the shortest digits in one place, so the mantissa digits and the exponent
  // can be split apart below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (result.ec != std::errc()) throw JsonFormatError("real could not be converted");
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));

  const bool negative = text.front() == '-';
  const size_t e_pos = text.find('e');
  std::string digits;
  // The mantissa digits without the sign or the point. For example, "-2.7e+02" gives "27".
  for (char c : text.substr(negative ? 1 : 0, e_pos - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(text.substr(e_pos + 1)).c_str());
  const int count = static_cast<int>(digits.size());

  std::string out = negative ? "-" : "";
  // A worked case is 270.0. It arrives as "2.7e+02", so digits is "27" and the exponent is 2. Then
  // count 2 <= 3, which pads one zero and gives "270.0".
  if (exponent >= -4 && exponent < 16) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    } else if (count <= exponent + 1) {
      out += digits;
      out.append(static_cast<size_t>(exponent + 1 - count), '0');
      out += ".0";
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent + 1));
      out += '.';
      out += digits.substr(static_cast<size_t>(exponent + 1));
    }
    return out;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(exponent);
  // The exponent always has at least two digits: -5 is written "e-05".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

std::string format_json_string(std::string_view utf8) {
  std::string out = "\"";
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = engine::decode_utf8_char(utf8, i).code;
    switch (cp) {
      case U'"':
        out += "\\\"";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\b':
        out += "\\b";
        break;
      case U'\f':
        out += "\\f";
        break;
      default:
        if (cp >= 0x20 && cp <= 0x7E) {
          out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
          append_hex4(out, static_cast<unsigned>(cp));
        } else {
          const char32_t v = cp - 0x10000;
          append_hex4(out, static_cast<unsigned>(0xD800 + (v >> 10)));
          append_hex4(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        }
    }
  }
  out += '"';
  return out;
}

// No newline is added after the closing bracket.
std::string format_json(const nlohmann::ordered_json& value) {
  std::string out;
  write_value(out, value, 0);
  return out;
}
