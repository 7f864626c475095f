// Tables and filter designs behind the inline signal-processing parts.
#include "sound_dsp.h"

namespace snd {

// Fills SIZE + 1 entries, so the last one closes the cycle and sine_cycles can read values[i + 1]
// for i up to SIZE - 1 without wrapping.
SineTable::SineTable() {
  for (int i = 0; i <= SIZE; ++i) values[i] = static_cast<float>(std::sin(TWO_PI * i / SIZE));
}

// Coefficients after the well-known audio-EQ cookbook formulas.
Biquad Biquad::highpass(double hz, double q) {
  // w is the corner frequency in radians per sample: 38.135 Hz at 44100 gives about 0.00543. Every
  // coefficient is divided by a0, so process needs no leading denominator term.
  double w = TWO_PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  Biquad b;
  b._b0 = (1.0 + c) / 2.0 / a0;
  b._b1 = -(1.0 + c) / a0;
  b._b2 = b._b0;
  b._a1 = -2.0 * c / a0;
  b._a2 = (1.0 - alpha) / a0;
  return b;
}

Biquad Biquad::lowpass(double hz, double q) {
  double w = TWO_PI * hz / RATE, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double a0 = 1.0 + alpha;
  Biquad b;
  b._b0 = (1.0 - c) / 2.0 / a0;
  b._b1 = (1.0 - c) / a0;
  b._b2 = b._b0;
  b._a1 = -2.0 * c / a0;
  b._a2 = (1.0 - alpha) / a0;
  return b;
}

Biquad Biquad::high_shelf(double hz, double q, double gain_db) {
  // a is the square root of the linear gain, hence the 40: gain_db 4 gives a of about 1.122 and a
  // full shelf gain a² of about 1.585, which is +4 dB.
  double a = std::pow(10.0, gain_db / 40.0), w = TWO_PI * hz / RATE;
  double c = std::cos(w), alpha = std::sin(w) / (2.0 * q), sa = 2.0 * std::sqrt(a) * alpha;
  double a0 = (a + 1.0) - (a - 1.0) * c + sa;
  Biquad b;
  b._b0 = a * ((a + 1.0) + (a - 1.0) * c + sa) / a0;
  b._b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c) / a0;
  b._b2 = a * ((a + 1.0) + (a - 1.0) * c - sa) / a0;
  b._a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c) / a0;
  b._a2 = ((a + 1.0) - (a - 1.0) * c - sa) / a0;
  return b;
}

Biquad Biquad::peak(double hz, double q, double gain_db) {
  double a = std::pow(10.0, gain_db / 40.0), w = TWO_PI * hz / RATE;
  double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  // At 0 dB a is 1, so numerator and denominator match and the section passes its input unchanged;
  // _b1 equals _a1 at any gain.
  double a0 = 1.0 + alpha / a;
  Biquad b;
  b._b0 = (1.0 + alpha * a) / a0;
  b._b1 = -2.0 * c / a0;
  b._b2 = (1.0 - alpha * a) / a0;
  b._a1 = -2.0 * c / a0;
  b._a2 = (1.0 - alpha / a) / a0;
  return b;
}

}  // namespace snd
