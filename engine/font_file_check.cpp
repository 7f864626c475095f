// The sfnt table directory against the file's size.
#include "engine/font_file_check.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// Reads four bytes at `at` as a big-endian unsigned value; each byte goes through uint8_t first so
// a byte of 0x80 or above is not sign-extended into the upper bits, and the caller must have
// checked that `at + 4` lies within `b`.
uint32_t be32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
uint16_t be16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }

// True when `head` holds fewer than `end` bytes; it then records `end` in `needed`, so the caller
// learns how much to read before trying again.
bool too_short(std::string_view head, size_t end, size_t* needed) {
  if (end <= head.size()) return false;
  if (needed) *needed = end;
  return true;
}

}  // namespace

bool font_tables_fit(std::string_view head, size_t file_size, size_t* needed) {
  if (needed) *needed = 0;
  size_t directory = 0;
  if (too_short(head, 12, needed)) return false;
  if (head.substr(0, 4) == "ttcf") {
    // A collection: tag, version and font count, then the offset of each font's directory.
    if (too_short(head, 16, needed)) return false;
    // A collection that lists no fonts has no directory to check.
    if (be32(head, 8) == 0) return false;
    directory = be32(head, 12);
  }
  if (too_short(head, directory + 12, needed)) return false;
  const uint32_t version = be32(head, directory);
  if (version != 0x00010000 && head.substr(directory, 4) != "OTTO" && head.substr(directory, 4) != "true")
    return false;
  // The directory is a 12-byte header followed by one 16-byte record per table; for example, 10
  // tables in a plain font (directory 0) need 12 + 160 = 172 bytes.
  const size_t tables = be16(head, directory + 4);
  if (tables == 0) return false;
  const size_t records = directory + 12;
  if (too_short(head, records + tables * 16, needed)) return false;
  for (size_t i = 0; i < tables; ++i) {
    // Each record keeps the table's offset at byte 8 and its length at byte 12.
    const size_t offset = be32(head, records + i * 16 + 8);
    const size_t length = be32(head, records + i * 16 + 12);
    // The offset is compared first, so `file_size - offset` cannot wrap, and comparing the length
    // against the room left avoids computing offset + length.
    if (offset > file_size || length > file_size - offset) return false;
  }
  return true;
}

bool font_file_is_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // The stream was opened at its end (ate), so tellg gives the file size.
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  std::string head;
  size_t want = 16;
  // At most three reads: the first header, a collection's first directory, its table records.
  for (int round = 0; round < 4; ++round) {
    head.resize(std::min(want, size_t(size)));
    in.seekg(0);
    if (!in.read(head.data(), std::streamsize(head.size()))) return false;
    size_t needed = 0;
    if (font_tables_fit(head, size_t(size), &needed)) return true;
    // Reading again helps only when more bytes were asked for and they fit in the file; `needed`
    // of 0 is a real mismatch, and a request no larger than what was already read would repeat the
    // same round.
    if (needed == 0 || needed > size_t(size) || needed <= head.size()) return false;
    want = needed;
  }
  return false;
}

}  // namespace engine
