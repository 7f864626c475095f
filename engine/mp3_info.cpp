// Reads an MP3 file's playing time from its frame headers, without decoding: the silent audio
// backend uses it to end a sound when it would have ended aloud.
#include <algorithm>
#include <cstdint>

#include "engine/audio_internal.h"

namespace engine {

namespace {

struct FrameHeader {
  int version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
  int layer = 0;
  int sample_rate = 0;
  int samples = 0;  // per frame
  size_t size = 0;  // bytes, header included
  bool mono = false;
};

uint8_t byte_at(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

bool read_header(const std::string& s, size_t at, FrameHeader& h) {
  if (at + 4 > s.size()) return false;
  const uint32_t v = (uint32_t(byte_at(s, at)) << 24) | (uint32_t(byte_at(s, at + 1)) << 16) |
                     (uint32_t(byte_at(s, at + 2)) << 8) | uint32_t(byte_at(s, at + 3));
  if ((v & 0xFFE00000u) != 0xFFE00000u) return false;
  const int version_bits = (v >> 19) & 3, layer_bits = (v >> 17) & 3;
  const int bitrate_index = (v >> 12) & 15, rate_index = (v >> 10) & 3, padding = (v >> 9) & 1;
  if (version_bits == 1 || layer_bits == 0 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) {
    return false;
  }
  h.version = version_bits == 3 ? 1 : version_bits == 2 ? 2 : 25;
  h.layer = 4 - layer_bits;
  static const int RATES[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  h.sample_rate = RATES[h.version == 1 ? 0 : h.version == 2 ? 1 : 2][rate_index];
  static const int BITRATES[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
  };
  const int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
  const int bitrate = BITRATES[table][bitrate_index] * 1000;
  if (h.layer == 1) {
    h.samples = 384;
    h.size = size_t((12 * bitrate / h.sample_rate + padding) * 4);
  } else if (h.layer == 2 || h.version == 1) {
    h.samples = 1152;
    h.size = size_t(144 * bitrate / h.sample_rate + padding);
  } else {
    h.samples = 576;
    h.size = size_t(72 * bitrate / h.sample_rate + padding);
  }
  h.mono = ((v >> 6) & 3) == 3;
  return h.size >= 4;
}

size_t skip_id3v2(const std::string& s) {
  if (s.size() < 10 || s.compare(0, 3, "ID3") != 0) return 0;
  size_t size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (byte_at(s, i) & 0x7F);
  size += 10;
  if (byte_at(s, 5) & 0x10) size += 10;  // footer
  return size;
}

uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(byte_at(s, at)) << 24) | (uint32_t(byte_at(s, at + 1)) << 16) |
         (uint32_t(byte_at(s, at + 2)) << 8) | uint32_t(byte_at(s, at + 3));
}

// First frame: two valid headers in a row, so that a stray 0xFF byte in a tag isn't taken.
bool find_first_frame(const std::string& s, size_t from, size_t& at, FrameHeader& h) {
  const size_t limit = std::min(s.size(), from + 64 * 1024);
  for (size_t i = from; i + 4 <= limit; ++i) {
    FrameHeader next;
    if (read_header(s, i, h) && read_header(s, i + h.size, next)) {
      at = i;
      return true;
    }
  }
  return false;
}

// Frame count and gapless trim from a Xing/Info frame; false when the first frame isn't one.
bool read_info_frame(const std::string& s, size_t at, const FrameHeader& h, double& seconds) {
  size_t side = h.version == 1 ? (h.mono ? 17 : 32) : (h.mono ? 9 : 17);
  size_t x = at + 4 + side;
  if (x + 8 > s.size() || (s.compare(x, 4, "Xing") != 0 && s.compare(x, 4, "Info") != 0)) return false;
  const uint32_t flags = be32(s, x + 4);
  if ((flags & 1) == 0) return false;
  size_t p = x + 8;
  if (p + 4 > s.size()) return false;
  const double frames = be32(s, p);
  p += 4;
  if (flags & 2) p += 4;
  if (flags & 4) p += 100;
  if (flags & 8) p += 4;
  double samples = frames * h.samples;
  if (p + 24 <= s.size() && s.compare(p, 4, "LAME") == 0) {
    const int delay = (byte_at(s, p + 21) << 4) | (byte_at(s, p + 22) >> 4);
    const int padding = ((byte_at(s, p + 22) & 0x0F) << 8) | byte_at(s, p + 23);
    if (samples > delay + padding) samples -= delay + padding;
  }
  seconds = samples / h.sample_rate;
  return true;
}

}  // namespace

double mp3_duration_seconds(const std::string& bytes) {
  size_t at = 0;
  FrameHeader h;
  if (!find_first_frame(bytes, skip_id3v2(bytes), at, h)) return 0.0;
  double seconds = 0.0;
  if (read_info_frame(bytes, at, h, seconds)) return seconds;
  // No summary frame: count every frame until the stream stops looking like one.
  double total = 0.0;
  while (read_header(bytes, at, h)) {
    total += double(h.samples) / h.sample_rate;
    at += h.size;
  }
  return total;
}

bool looks_like_audio(const std::string& bytes) {
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) return true;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return true;
  return mp3_duration_seconds(bytes) > 0.0;
}

}  // namespace engine
