// Voice loops of the drums: pitched skins and noise/metal hits.
#include <algorithm>

#include "sound_instruments.h"

namespace snd {

namespace {

// Pitch is recomputed once per block of 16 frames, about 0.36 ms at 44.1 kHz; within a block the
// phase increments stay fixed.
constexpr size_t CONTROL_BLOCK = 16;

// Frequencies of the square-wave cluster behind classic drum-machine hats and cymbals.
constexpr std::array<double, 6> METAL_HZ{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

}  // namespace

// Five point eight time constants: e^-5.8 ≈ 0.003, and 20 * log10(0.003) ≈ -50 dB.
double Membrane::seconds(const NoteOn&) const { return decay * 5.8; }  // about -50 dB down

void Membrane::play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const {
  // A note that starts past the end adds nothing; len below cuts off a note that would run past
  // the end.
  if (start >= out.frames()) return;
  // Rings to about -50 dB, with the last stretch faded out so the cut is never heard.
  const size_t ring = static_cast<size_t>(seconds(note) * RATE) + 1;
  const size_t len = std::min(ring, out.frames() - start);
  // The last fifth fades linearly to zero: with ring 1000, fade_from is 800 and frame 900 is
  // scaled by (1000 - 900) / 200 = 0.5.
  const size_t fade_from = ring - ring / 5;
  const double base = tuned ? midi_hz(note.pitch) : base_hz;
  std::array<double, 3> phase{0.0, 0.0, 0.0};
  // Partials are listed strongest first; the first silent one ends the list.
  int partials = 0;
  while (partials < 3 && partial_gains[partials] != 0.0f) ++partials;
  OnePole click_tone, skin_tone;
  click_tone.set(click_cutoff);
  skin_tone.set(skin_noise_cutoff);
  const float vel = note.velocity * level;
  // Dividing by the clipped value of a full-scale input keeps a sample of 1.0 at 1.0 after
  // soft_clip, whatever the drive.
  const float drive_norm = drive > 0.0f ? 1.0f / soft_clip(1.0f + drive) : 1.0f;
  // Per-sample decay factors: after decay * RATE samples amp has fallen to 1/e. The click's time
  // constant is fixed at 4 ms.
  const double amp_fall = std::exp(-1.0 / (decay * RATE));
  const double click_fall = std::exp(-1.0 / (0.004 * RATE));
  const double skin_fall = std::exp(-1.0 / (skin_noise_decay * RATE));
  double amp = 1.0, click_amp = 1.0, skin_amp = 1.0;
  for (size_t b = 0; b < len; b += CONTROL_BLOCK) {
    const size_t end = std::min(len, b + CONTROL_BLOCK);
    const double t_mid = (b + CONTROL_BLOCK * 0.5) / RATE;
    // The pitch starts near base * sweep and settles to base: with sweep 2 at t = sweep_time, hz =
    // base * (1 + 0.368) ≈ 1.37 * base.
    const double hz = base * (1.0 + (sweep - 1.0) * std::exp(-t_mid / sweep_time));
    // The strike's noise dies within tens of milliseconds; after that only the skin's tone rings.
    const bool noisy = (click > 0.0f && click_amp > 1e-5) || (skin_noise > 0.0f && skin_amp > 1e-5);
    std::array<double, 3> inc{};
    for (int p = 0; p < partials; ++p) inc[p] = hz * partial_ratios[p] / RATE;
    for (size_t i = b; i < end; ++i) {
      float y = 0.0f;
      for (int p = 0; p < partials; ++p) {
        y += partial_gains[p] * sine_cycles(phase[p]);
        phase[p] += inc[p];
      }
      y *= static_cast<float>(amp);
      if (noisy) {
        // A 1 ms fade-in keeps the noise parts from starting on a step.
        const float onset = std::min(1.0f, static_cast<float>(i) / 44.0f);
        if (click > 0.0f)
          y += click * onset * static_cast<float>(click_amp) * click_tone.lowpass(rng.bipolar());
        if (skin_noise > 0.0f)
          y += skin_noise * onset * static_cast<float>(skin_amp) * skin_tone.lowpass(rng.bipolar());
      }
      if (drive > 0.0f) y = soft_clip(y * (1.0f + drive)) * drive_norm;
      float v = y * vel;
      if (i > fade_from) v *= static_cast<float>(ring - i) / static_cast<float>(ring - fade_from);
      out.l[start + i] += v;
      out.r[start + i] += v;
      amp *= amp_fall;
      click_amp *= click_fall;
      skin_amp *= skin_fall;
    }
    // Phases wrap back into [0, 1) once per block, which keeps the doubles small.
    for (double& p : phase) p -= std::floor(p);
  }
}

double NoiseHit::seconds(const NoteOn&) const {
  const double burst_span = bursts > 1 ? (bursts - 1) * burst_gap : 0.0;
  // A note lasts as long as the longer of the noise and the tone: three bursts 0.01 s apart span
  // 0.02 s before the tail's 5.8 decay constants begin.
  return std::max(attack + burst_span + decay * 5.8, tone > 0.0f ? tone_decay * 5.8 : 0.0);
}

void NoiseHit::play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const {
  if (start >= out.frames()) return;
  const double burst_span = bursts > 1 ? (bursts - 1) * burst_gap : 0.0;
  // Rings to about -50 dB, with the last stretch faded out so the cut is never heard.
  const size_t ring = static_cast<size_t>(seconds(note) * RATE) + 1;
  const size_t len = std::min(ring, out.frames() - start);
  const size_t fade_from = ring - ring / 5;
  std::array<double, 6> metal_phase{};
  // Each of the six square waves starts at a random phase, drawn anew for each note.
  for (double& p : metal_phase) p = rng.uniform();
  Svf band, high;
  if (bandpass > 0.0) band.set(bandpass, band_resonance);
  high.set(highpass, 0.1);
  const float band_norm = static_cast<float>(2.0 - 2.0 * band_resonance);
  const float vel = note.velocity * level;
  double tone_phase = 0.0;
  const size_t attack_len = std::max<size_t>(1, static_cast<size_t>(attack * RATE));
  const size_t tail_start = static_cast<size_t>(burst_span * RATE);
  const double tail_fall = std::exp(-1.0 / (decay * RATE));
  const double burst_fall = std::exp(-1.0 / (0.006 * RATE));
  const double tone_fall = std::exp(-1.0 / (tone_decay * RATE));
  double tail = 1.0, burst = 1.0, tone_amp = 1.0;
  // Each burst restarts at full level every gap samples and falls with a 6 ms constant. The tail
  // envelope takes over at tail_start and starts at 1.0, because it only decays in its own branch;
  // with a single burst the tail begins at frame 0.
  const size_t gap = static_cast<size_t>(burst_gap * RATE);
  for (size_t i = 0; i < len; ++i) {
    float src = (1.0f - metal) * rng.bipolar();
    if (metal > 0.0f) {
      float m = 0.0f;
      for (int k = 0; k < 6; ++k) {
        m += metal_phase[k] < 0.5 ? 1.0f : -1.0f;
        metal_phase[k] += METAL_HZ[k] * metal_base / RATE;
        if (metal_phase[k] >= 1.0) metal_phase[k] -= 1.0;
      }
      src += metal * m * (1.0f / 6.0f);
    }
    if (bandpass > 0.0) {
      band.process(src);
      src = band.bp * band_norm;
    }
    high.process(src);
    float env;
    if (bursts > 1 && i < tail_start) {
      // A gap of 0, from a burst_gap shorter than one sample, skips the reset so the modulo never
      // divides by zero; only the first burst then sounds.
      if (gap > 0 && i % gap == 0) burst = 1.0;
      env = static_cast<float>(burst);
      burst *= burst_fall;
    } else {
      env = static_cast<float>(tail);
      tail *= tail_fall;
    }
    // attack_len is at least 1, so this never divides by zero; frame 0 starts at silence.
    if (i < attack_len) env *= static_cast<float>(i) / attack_len;
    float y = high.hp * env;
    if (tone > 0.0f) {
      y += tone * static_cast<float>(tone_amp) * sine_cycles(tone_phase);
      // The tone starts at 1.5 times tone_hz and glides down toward tone_hz as tone_amp decays.
      tone_phase += tone_hz * (1.0 + 0.5 * tone_amp) / RATE;
      tone_amp *= tone_fall;
    }
    float v = y * vel;
    // The same last-fifth fade as in Membrane::play, so the cut at ring is never heard.
    if (i > fade_from) v *= static_cast<float>(ring - i) / static_cast<float>(ring - fade_from);
    out.l[start + i] += v;
    out.r[start + i] += v;
  }
}

}  // namespace snd
