// Leaves out (names) or writes out (paths) C0 and C1 controls, DEL and the Unicode line and
// paragraph separators; broken UTF-8 shows as replacement characters in a name and as the bytes'
// values in a path; a name longer than MAX_SHOWN_NAME_LENGTH characters shows its first ones and
// an ellipsis in the last place.
#include "records/shown_name.h"

#include <cstdio>

#include "engine/utf8.h"

namespace {

bool breaks_a_line(char32_t c) {
  return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

void append_escape(std::string& out, const char* format, unsigned value) {
  char escape[16];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

}  // namespace

std::string shown_name(const std::string& name) {
  std::u32string shown;
  for (char32_t c : engine::utf8_to_u32(name)) {
    if (breaks_a_line(c)) continue;
    if (shown.size() == MAX_SHOWN_NAME_LENGTH) {
      // One character more than fits: the last place shows that the name goes on.
      shown.back() = U'…';
      break;
    }
    shown.push_back(c);
  }
  return engine::u32_to_utf8(shown);
}

std::string shown_path(const std::string& path) {
  std::string shown;
  shown.reserve(path.size());
  for (size_t at = 0; at < path.size();) {
    const size_t start = at;
    const engine::Utf8Char c = engine::decode_utf8_char(path, at);
    if (!c.valid) {
      for (size_t i = start; i < at; ++i)
        append_escape(shown, "\\x%02x", static_cast<unsigned char>(path[i]));
    } else if (c.code == '\\') {
      shown += "\\\\";
    } else if (c.code == '\n') {
      shown += "\\n";
    } else if (c.code == '\r') {
      shown += "\\r";
    } else if (c.code == '\t') {
      shown += "\\t";
    } else if (breaks_a_line(c.code)) {
      append_escape(shown, c.code < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c.code));
    } else {
      shown.append(path, start, at - start);
    }
  }
  return shown;
}
