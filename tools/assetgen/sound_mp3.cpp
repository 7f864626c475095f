// LAME encoder wrapper.
#include "sound_mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace snd {

namespace {

// Samples of a loop's far side fed to the encoder before its start and after its end: two
// granules, more than the transform's overlap reaches.
constexpr size_t LOOP_CONTEXT = 1152;

// CRC-16 with the reflected 0x8005 polynomial, as the encoder's tag uses.
uint16_t tag_crc(const unsigned char* data, size_t size) {
  uint16_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

// Adds `lead` samples to the delay and `trail` to the padding recorded in the tag frame at the
// start of `mp3`, and renews the tag's checksum.
void widen_tag_trim(std::vector<unsigned char>& mp3, int channels, size_t lead, size_t trail) {
  // The tag follows the frame header and the side information (17 bytes mono, 32 stereo).
  const size_t tag = channels == 1 ? 21 : 36;
  const size_t trim = tag + 141, crc = tag + 154;
  if (mp3.size() < crc + 2 || std::memcmp(&mp3[tag], "Info", 4) != 0 ||
      std::memcmp(&mp3[tag + 120], "LAME", 4) != 0)
    throw std::runtime_error("LAME's tag frame is not where it should be");
  const size_t delay = (mp3[trim] << 4) | (mp3[trim + 1] >> 4);
  const size_t padding = ((mp3[trim + 1] & 0x0F) << 8) | mp3[trim + 2];
  const size_t new_delay = delay + lead, new_padding = padding + trail;
  if (new_delay > 0xFFF || new_padding > 0xFFF) throw std::runtime_error("loop context too long for the tag");
  mp3[trim] = static_cast<unsigned char>(new_delay >> 4);
  mp3[trim + 1] = static_cast<unsigned char>(((new_delay & 0x0F) << 4) | (new_padding >> 8));
  mp3[trim + 2] = static_cast<unsigned char>(new_padding & 0xFF);
  const uint16_t sum = tag_crc(mp3.data(), crc);
  mp3[crc] = static_cast<unsigned char>(sum >> 8);
  mp3[crc + 1] = static_cast<unsigned char>(sum & 0xFF);
}

}  // namespace

std::vector<unsigned char> encode_mp3(const Stereo& pcm, int channels, int kbps, bool loop) {
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
  if (!lame) throw std::runtime_error("LAME could not start");
  lame_global_flags* gf = lame.get();
  lame_set_in_samplerate(gf, RATE);
  lame_set_out_samplerate(gf, RATE);
  lame_set_num_channels(gf, channels);
  lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  // The tag frame carries the delay and padding figures; no ID3 tag, so nothing but audio varies.
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) throw std::runtime_error("LAME rejected the encoder settings");

  const Stereo* input = &pcm;
  Stereo circle;
  const size_t context = loop ? std::min(LOOP_CONTEXT, pcm.frames()) : 0;
  if (context > 0) {
    const size_t n = pcm.frames();
    circle = Stereo(n + 2 * context);
    for (size_t i = 0; i < circle.frames(); ++i) {
      const size_t from = (i + n - context) % n;
      circle.l[i] = pcm.l[from];
      circle.r[i] = pcm.r[from];
    }
    input = &circle;
  }

  constexpr int CHUNK = 8192;
  std::vector<unsigned char> buffer(CHUNK * 5 / 4 + 7200);
  std::vector<unsigned char> out;
  out.reserve(input->frames() * kbps / 8 / RATE * 1000 + 4096);
  const float* right = channels == 1 ? input->l.data() : input->r.data();
  for (size_t pos = 0; pos < input->frames(); pos += CHUNK) {
    const int n = static_cast<int>(std::min<size_t>(CHUNK, input->frames() - pos));
    const int bytes = lame_encode_buffer_ieee_float(gf, input->l.data() + pos, right + pos, n, buffer.data(),
                                                    static_cast<int>(buffer.size()));
    if (bytes < 0) throw std::runtime_error("LAME failed to encode");
    out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);
  }
  const int bytes = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
  if (bytes < 0) throw std::runtime_error("LAME failed to finish");
  out.insert(out.end(), buffer.begin(), buffer.begin() + bytes);

  const size_t tag = lame_get_lametag_frame(gf, buffer.data(), buffer.size());
  if (tag == 0 || tag > out.size()) throw std::runtime_error("LAME gave no tag frame");
  std::memcpy(out.data(), buffer.data(), tag);
  if (context > 0) widen_tag_trim(out, channels, context, context);
  return out;
}

}  // namespace snd
