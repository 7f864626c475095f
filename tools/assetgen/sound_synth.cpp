// The subtractive synthesiser's voice loop. Modulation (envelopes, vibrato, filter sweeps) runs once
// every few samples; the oscillators and the filter run every sample.
#include <algorithm>

#include "sound_instruments.h"

namespace snd {

namespace {

// Samples per control step: envelope endpoints, cutoff and pitch are recomputed every 16 samples,
// with the amplitude ramped linearly in between.
constexpr size_t CONTROL_BLOCK = 16;
constexpr int MAX_UNISON = 8;

// Any mode other than band or high pass reads the low-pass output.
float pick(const Svf& f, FilterMode mode) {
  switch (mode) {
    case FilterMode::BAND_PASS:
      return f.bp;
    case FilterMode::HIGH_PASS:
      return f.hp;
    default:
      return f.lp;
  }
}

}  // namespace

double Synth::seconds(const NoteOn& note) const { return amp.length(note.gate); }

void Synth::play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const {
  if (start >= out.frames()) return;
  const double gate = note.gate;
  // One frame beyond the envelope's length, cut to what fits in out after start.
  const size_t len = std::min(static_cast<size_t>(seconds(note) * RATE) + 1, out.frames() - start);
  // unison outside 1..8 is clamped, so the fixed arrays of 8 are never overrun.
  const int voices = std::clamp(unison, 1, MAX_UNISON);
  const double base = midi_hz(note.pitch + transpose);

  std::array<Osc, MAX_UNISON> osc;
  std::array<double, MAX_UNISON> ratio{};
  std::array<float, MAX_UNISON> gain_l{}, gain_r{};
  // 1/sqrt(voices) keeps the summed level of uncorrelated voices about constant: 4 voices get 0.5
  // each.
  const float norm = 1.0f / std::sqrt(static_cast<float>(voices));
  for (int v = 0; v < voices; ++v) {
    // Voices spread evenly over -1..1; with 3 voices they sit at -1, 0 and 1. A detune of 20 cents
    // then puts the outer voices at ±10 cents, and their pan at ±stereo_spread.
    double pos = voices > 1 ? 2.0 * v / (voices - 1) - 1.0 : 0.0;
    ratio[v] = std::exp2(detune_cents * 0.5 * pos / 1200.0);
    osc[v].phase = random_phase ? rng.uniform() : 0.0;
    pan_gains(static_cast<float>(stereo_spread * pos), gain_l[v], gain_r[v]);
    gain_l[v] *= norm;
    gain_r[v] *= norm;
  }
  Osc sub_osc;
  Svf filter_l, filter_r;
  // With one voice or no spread both channels are identical, so the right filter and post filter
  // are skipped and yr copies yl.
  const bool stereo = voices > 1 && stereo_spread > 0.0f;
  OnePole post_l, post_r;
  if (post_lowpass > 0.0) {
    post_l.set(post_lowpass);
    post_r.set(post_lowpass);
  }
  // With key_track 1, a note at 523.26 Hz doubles the cutoff; with key_track 0 the cutoff is
  // fixed.
  const double tracking = std::pow(base / 261.63, key_track);
  const float vel = note.velocity * level;
  // Dividing by soft_clip(drive) maps an input of 1 back to 1 after the drive.
  const float drive_norm = drive > 0.0f ? 1.0f / soft_clip(drive) : 1.0f;
  const bool use_saw = saw != 0.0f, use_square = square != 0.0f;

  float env = amp.at(0.0, gate);
  const size_t attack_end = static_cast<size_t>(amp.attack * RATE) + 1;
  for (size_t b = 0; b < len; b += CONTROL_BLOCK) {
    const size_t end = std::min(len, b + CONTROL_BLOCK);
    // Modulation is sampled at the block's middle time.
    const double t_mid = (b + CONTROL_BLOCK * 0.5) / RATE;
    const float env_next = amp.at(static_cast<double>(end) / RATE, gate);
    const float env_step = (env_next - env) / static_cast<float>(end - b);
    // Past the attack, a note that has faded below hearing (-80 dB) is finished.
    if (env < 1e-4f && env_next < 1e-4f && b > attack_end) break;

    double cut = cutoff * tracking;
    if (filter_env_octaves != 0.0) cut *= std::exp2(filter_env_octaves * filter_env.at(t_mid, gate));
    filter_l.set(cut, resonance);
    if (stereo) filter_r.set(cut, resonance);

    double cents = 0.0;
    if (vibrato_cents > 0.0) {
      double fade = vibrato_delay > 0.0 ? std::min(1.0, t_mid / vibrato_delay) : 1.0;
      cents += vibrato_cents * fade * sine_cycles(vibrato_hz * t_mid);
    }
    // The glide starts glide_semitones away and shrinks by a factor of e every glide_time: 12
    // semitones start 1200 cents off.
    if (glide_semitones != 0.0) cents += glide_semitones * 100.0 * std::exp(-t_mid / glide_time);
    const double bend = cents != 0.0 ? std::exp2(cents / 1200.0) : 1.0;
    for (int v = 0; v < voices; ++v) osc[v].set_hz(base * ratio[v] * bend);
    sub_osc.set_hz(base * 0.5 * bend);

    for (size_t i = b; i < end; ++i) {
      float sl = 0.0f, sr = 0.0f;
      for (int v = 0; v < voices; ++v) {
        float s = 0.0f;
        if (use_saw) s += saw * osc[v].saw();
        if (use_square) s += square * osc[v].square(pulse_width);
        osc[v].advance();
        sl += s * gain_l[v];
        sr += s * gain_r[v];
      }
      float common = 0.0f;
      if (sub != 0.0f) {
        common += sub * sub_osc.sine();
        sub_osc.advance();
      }
      if (noise != 0.0f) common += noise * rng.bipolar();
      filter_l.process(sl + common);
      float yl = pick(filter_l, mode), yr = yl;
      if (stereo) {
        filter_r.process(sr + common);
        yr = pick(filter_r, mode);
      }
      if (drive > 0.0f) {
        yl = soft_clip(yl * drive) * drive_norm;
        yr = stereo ? soft_clip(yr * drive) * drive_norm : yl;
      }
      if (post_lowpass > 0.0) {
        yl = post_l.lowpass(yl);
        yr = stereo ? post_r.lowpass(yr) : yl;
      }
      const float g = env * vel;
      out.l[start + i] += yl * g;
      out.r[start + i] += yr * g;
      env += env_step;
    }
    // Resyncing to the exact envelope value keeps the linear steps from drifting.
    env = env_next;
  }
}

}  // namespace snd
