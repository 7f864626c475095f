// Leaves out C0 and C1 controls, DEL and the Unicode line and paragraph separators; broken
// UTF-8 shows as replacement characters; a name longer than MAX_SHOWN_NAME_LENGTH characters
// shows its first ones and an ellipsis in the last place.
#include "shown_name.h"

#include "engine/utf8.h"

std::string shown_name(const std::string& name) {
  std::u32string shown;
  for (char32_t c : engine::utf8_to_u32(name)) {
    const bool control = c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029;
    if (control) continue;
    if (shown.size() == MAX_SHOWN_NAME_LENGTH) {
      // One character more than fits: the last place shows that the name goes on.
      shown.back() = U'…';
      break;
    }
    shown.push_back(c);
  }
  return engine::u32_to_utf8(shown);
}
