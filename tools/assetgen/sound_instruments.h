// The instruments the music and the effects are played on. Each renders one note at a time and adds
// it into a stereo buffer; settings are plain fields so a piece can shape its own sounds.
#pragma once

#include <array>
#include <cstddef>

#include "sound_dsp.h"

namespace snd {

struct NoteOn {
  double pitch = 60.0;  // MIDI note number, fractions allowed
  double gate = 0.25;   // seconds the note is held
  float velocity = 1.0f;
};

class Instrument {
 public:
  virtual ~Instrument() = default;
  // Adds the note into `out` from frame `start`; whatever would pass the buffer's end is dropped.
  // The sound scales with the velocity and nothing else depends on it.
  virtual void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const = 0;
  // How long the note sounds, its release or ring included.
  virtual double seconds(const NoteOn& note) const = 0;
};

enum class FilterMode { LOW_PASS, BAND_PASS, HIGH_PASS };

// Subtractive synthesiser: detuned saws and pulses through a resonant filter with its own envelope.
// Covers basses, pads, leads, plucks, strings, brass and distorted guitars.
struct Synth : Instrument {
  float saw = 1.0f, square = 0.0f, pulse_width = 0.5f, sub = 0.0f, noise = 0.0f;
  int unison = 1;
  double detune_cents = 0.0;  // spread between the outermost unison voices
  float stereo_spread = 0.0f;
  double transpose = 0.0;
  Adsr amp{0.005, 0.2, 0.8, 0.1};
  FilterMode mode = FilterMode::LOW_PASS;
  double cutoff = 2000.0, resonance = 0.1;
  double filter_env_octaves = 0.0;  // how far the filter envelope opens the cutoff
  Adsr filter_env{0.005, 0.2, 0.0, 0.2};
  double key_track = 0.5;  // 1: the cutoff follows the pitch fully
  double vibrato_hz = 5.0, vibrato_cents = 0.0, vibrato_delay = 0.2;
  double glide_semitones = 0.0, glide_time = 0.05;  // pitch starts this far off and slides in
  float drive = 0.0f;                               // saturation after the filter; 0 keeps it clean
  double post_lowpass = 0.0;  // a second, gentle low-pass after the saturation (speaker cabinet)
  float level = 1.0f;
  bool random_phase = true;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

// Two-operator FM: electric pianos, bells, mallets and punchy basses.
struct Fm : Instrument {
  double carrier_ratio = 1.0, modulator_ratio = 1.0;
  double index_start = 2.0, index_end = 0.3, index_decay = 0.3;  // modulation depth in radians
  double transpose = 0.0;
  Adsr amp{0.002, 0.8, 0.0, 0.2};
  float tine = 0.0f;  // a short bright partial on top, as on an electric piano
  double tine_ratio = 14.0;
  float level = 1.0f;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

// Plucked string (Karplus-Strong): harps, guitars, koto-like plucks.
struct Pluck : Instrument {
  double decay = 2.0;       // seconds to fall by 60 dB
  double brightness = 0.6;  // 0 dull .. 1 bright pick
  double transpose = 0.0;
  double release = 0.08;
  float level = 1.0f;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

// Vowel-shaped voices: a detuned ensemble through three formant resonances.
struct Choir : Instrument {
  std::array<double, 3> formants{650.0, 1080.0, 2650.0};  // an open "ah"
  std::array<float, 3> formant_gains{1.0f, 0.5f, 0.25f};
  int voices = 3;
  double detune_cents = 14.0;
  Adsr amp{0.25, 0.5, 0.9, 0.5};
  double transpose = 0.0;
  double vibrato_hz = 5.2, vibrato_cents = 18.0;
  float breath = 0.03f;
  float level = 1.0f;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

// Skin drums: kicks, toms, timpani and taiko. The pitch falls from a multiple of the base quickly.
struct Membrane : Instrument {
  double base_hz = 50.0;
  bool tuned = false;  // true: the note's pitch sets the base
  double sweep = 3.0;  // start pitch as a multiple of the base
  double sweep_time = 0.04;
  double decay = 0.35;
  std::array<double, 3> partial_ratios{1.0, 0.0, 0.0};
  std::array<float, 3> partial_gains{1.0f, 0.0f, 0.0f};  // the first zero ends the list
  float click = 0.2f;                                    // short noise at the strike
  double click_cutoff = 4000.0;
  float skin_noise = 0.0f;  // longer filtered noise (snare wires off, mallet on skin)
  double skin_noise_decay = 0.1, skin_noise_cutoff = 1200.0;
  float drive = 0.0f;
  float level = 1.0f;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

// Noise and metal: hi-hats, cymbals, shakers and the noise part of snares and claps.
struct NoiseHit : Instrument {
  double attack = 0.001, decay = 0.05;
  double highpass = 7000.0;
  double bandpass = 0.0, band_resonance = 0.3;  // 0: no band-pass
  float metal = 0.0f;                           // share of the six-square metallic cluster
  double metal_base = 1.0;                      // scales the cluster's frequencies
  int bursts = 1;                               // hand claps: several quick strikes before the tail
  double burst_gap = 0.011;
  float tone = 0.0f;  // a snare body under the noise
  double tone_hz = 185.0, tone_decay = 0.06;
  float level = 1.0f;

  void play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const override;
  double seconds(const NoteOn& note) const override;
};

}  // namespace snd
