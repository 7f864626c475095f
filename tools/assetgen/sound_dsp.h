// Small signal-processing parts the sound generator builds its instruments from: a seeded random
// source, band-limited oscillators, filters and envelopes. Hot paths are inline so a voice's sample
// loop compiles into one tight function.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// Every random choice comes from here so that a file never changes between runs or machines.
class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {  // splitmix64
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
  float bipolar() { return uniform() * 2.0f - 1.0f; }                                  // [-1, 1)

 private:
  uint64_t _state;
};

inline double midi_hz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }
inline float db_gain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// One cycle of a sine, sampled finely enough that linear interpolation stays below -120 dB.
struct SineTable {
  static constexpr int SIZE = 4096;
  float values[SIZE + 1];
  SineTable();
};
inline const SineTable SINE_TABLE;

// Sine of a phase in cycles, from the table: several times cheaper than sin() and as clean.
inline float sine_cycles(double phase) {
  const double p = (phase - std::floor(phase)) * SineTable::SIZE;
  int i = static_cast<int>(p);
  if (i >= SineTable::SIZE) i = SineTable::SIZE - 1;
  const float f = static_cast<float>(p - i);
  return SINE_TABLE.values[i] + (SINE_TABLE.values[i + 1] - SINE_TABLE.values[i]) * f;
}

// Correction that removes the aliasing step of a naive saw or square (polyBLEP).
inline float poly_blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Phase accumulator with band-limited saw and square shapes.
struct Osc {
  double phase = 0.0;
  double inc = 0.0;  // cycles per sample

  void set_hz(double hz) { inc = hz / RATE; }
  void advance() {
    phase += inc;
    if (phase >= 1.0) phase -= 1.0;
  }
  float saw() const {
    float t = static_cast<float>(phase), dt = static_cast<float>(inc);
    return 2.0f * t - 1.0f - poly_blep(t, dt);
  }
  float square(float width = 0.5f) const {
    float t = static_cast<float>(phase), dt = static_cast<float>(inc);
    float v = t < width ? 1.0f : -1.0f;
    v += poly_blep(t, dt);
    float t2 = t + 1.0f - width;
    if (t2 >= 1.0f) t2 -= 1.0f;
    return v - poly_blep(t2, dt);
  }
  float sine() const { return sine_cycles(phase); }
};

// Zero-delay state-variable filter; stays stable while its cutoff moves every few samples.
class Svf {
 public:
  void set(double cutoff_hz, double resonance) {  // resonance 0 (none) .. 1 (self-oscillation)
    double fc = std::fmin(cutoff_hz, RATE * 0.45);
    if (fc < 10.0) fc = 10.0;
    g_ = static_cast<float>(std::tan(PI * fc / RATE));
    k_ = static_cast<float>(2.0 - 2.0 * std::fmin(resonance, 0.98));
    _a1 = 1.0f / (1.0f + g_ * (g_ + k_));
    _a2 = g_ * _a1;
    _a3 = g_ * _a2;
  }
  void process(float x) {
    float v3 = x - _ic2;
    bp = _a1 * _ic1 + _a2 * v3;
    lp = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * bp - _ic1;
    _ic2 = 2.0f * lp - _ic2;
    hp = x - k_ * bp - lp;
  }
  float lp = 0, bp = 0, hp = 0;

 private:
  float g_ = 0.1f, k_ = 1.4f, _a1 = 1.0f, _a2 = 0.0f, _a3 = 0.0f, _ic1 = 0, _ic2 = 0;
};

// One-pole low-pass; its high-pass is the input minus the low-pass.
class OnePole {
 public:
  void set(double cutoff_hz) { a_ = static_cast<float>(1.0 - std::exp(-TWO_PI * cutoff_hz / RATE)); }
  float lowpass(float x) { return z_ += a_ * (x - z_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1.0f, z_ = 0.0f;
};

// Second-order section in direct form I with double state, for mastering and level measurement.
class Biquad {
 public:
  static Biquad highpass(double hz, double q);
  static Biquad lowpass(double hz, double q);
  static Biquad high_shelf(double hz, double q, double gain_db);
  static Biquad peak(double hz, double q, double gain_db);
  double process(double x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
  }

 private:
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Attack, decay, sustain, release; times in seconds. The note's gate length decides the release.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;

  // Level at `t` seconds after note-on for a note held `gate` seconds.
  float at(double t, double gate) const {
    double held = t < gate ? t : gate;
    double level;
    if (held < attack)
      level = held / attack;
    else
      level = sustain + (1.0 - sustain) * std::exp(-(held - attack) / decay * 4.0);
    if (t > gate) level *= std::exp(-(t - gate) / release * 5.0);
    return static_cast<float>(level);
  }
  double length(double gate) const { return gate + release * 1.4; }  // to about -60 dB
};

// Equal-power pan: -1 left, +1 right.
inline void pan_gains(float pan, float& left, float& right) {
  double a = (pan + 1.0) * 0.25 * PI;
  left = static_cast<float>(std::cos(a) * std::sqrt(2.0));
  right = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

// Soft saturation that keeps small signals linear.
inline float soft_clip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Two equally long channels of samples.
struct Stereo {
  std::vector<float> l, r;
  Stereo() = default;
  explicit Stereo(size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
  size_t frames() const { return l.size(); }
};

}  // namespace snd
