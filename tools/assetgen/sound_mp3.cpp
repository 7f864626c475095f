// LAME encoder wrapper.
#include "sound_mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace snd {

std::vector<unsigned char> encode_mp3(const Stereo& pcm, int channels, int kbps) {
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
  if (!lame) throw std::runtime_error("LAME could not start");
  lame_global_flags* gf = lame.get();
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, kRate);
  lame_set_num_channels(gf, channels);
  lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, kbps);
  lame_set_quality(gf, 5);
  // The tag frame carries the delay and padding figures; no ID3 tag, so nothing but audio varies.
  lame_set_bWriteVbrTag(gf, 1);
  lame_set_write_id3tag_automatic(gf, 0);
  if (lame_init_params(gf) < 0) throw std::runtime_error("LAME rejected the encoder settings");

  constexpr int kChunk = 8192;
  std::vector<unsigned char> buffer(kChunk * 5 / 4 + 7200);
  std::vector<unsigned char> out;
  out.reserve(pcm.frames() * kbps / 8 / kRate * 1000 + 4096);
  const float* right = channels == 1 ? pcm.l.data() : pcm.r.data();
  for (size_t pos = 0; pos < pcm.frames(); pos += kChunk) {
    const int n = static_cast<int>(std::min<size_t>(kChunk, pcm.frames() - pos));
    const int bytes = lame_encode_buffer_ieee_float(gf, pcm.l.data() + pos, right + pos, n, buffer.data(),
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
  return out;
}

}  // namespace snd
