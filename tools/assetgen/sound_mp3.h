// MP3 encoding through LAME, with the encoder's tag frame written over the first frame so that
// decoders cut the encoder's delay and padding: the decoded sound has exactly the input's length.
#pragma once

#include <vector>

#include "sound_dsp.h"

namespace snd {

// Encodes 44.1 HZ samples at a constant bit rate; one channel takes the left samples only.
// A loop is encoded as a circle: the encoder hears the loop's end before its start and its start
// after its end, and the tag tells decoders to drop both, so the seam carries no coding artefact.
// Throws std::runtime_error when LAME refuses the settings or the data.
std::vector<unsigned char> encode_mp3(const Stereo& pcm, int channels, int kbps, bool loop = false);

}  // namespace snd
