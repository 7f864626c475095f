// Final levels of every sound: loudness measured the way ears weigh it, brought to a target, and
// peaks held under a ceiling by a look-ahead limiter that works around a loop's seam.
#pragma once

#include "sound_dsp.h"

namespace snd {

enum class Measure {
  WHOLE,   // the mean over the whole sound: music and jingles
  LOUDEST  // the loudest 400 ms: short effects
};

// K-weighted loudness in dB relative to full scale, both channels summed (LUFS without gating).
double loudness(const Stereo& pcm, Measure measure);

double peak_db(const Stereo& pcm);

// Limits peaks to `ceiling_db`. A looping sound is treated as a circle so the gain at its end
// carries on smoothly into its start.
void limit(Stereo& pcm, double ceiling_db, bool loop);

// Evens out the tonal balance of a full mix: the middle (1-3 HZ), the presence (3-8 HZ) and the
// air (above 8 HZ) are nudged a few dB towards where well-balanced music sits against the whole,
// so no piece comes out dull or hissy. A looping sound is filtered as a circle.
void balance_tone(Stereo& pcm, bool loop);

// Brings the sound to `target` loudness with its peaks at or below `ceiling_db`.
void master(Stereo& pcm, double target, Measure measure, double ceiling_db, bool loop);

}  // namespace snd
