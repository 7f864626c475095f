// MP3 encoding through LAME, with the encoder's tag frame written over the first frame so that
// decoders cut the encoder's delay and padding: the decoded sound has exactly the input's length.
#pragma once

#include <vector>

#include "sound_dsp.h"

namespace snd {

// Encodes 44.1 kHz samples at a constant bit rate; one channel takes the left samples only.
// Throws std::runtime_error when LAME refuses the settings or the data.
std::vector<unsigned char> encode_mp3(const Stereo& pcm, int channels, int kbps);

}  // namespace snd
