// Voice loops of the FM, plucked-string and choir instruments.
#include <algorithm>
#include <vector>

#include "sound_instruments.h"

namespace snd {

namespace {

// Fm and Choir recompute envelope targets, modulation depth and pitch once per 16 samples and ramp
// linearly between them. Pluck works sample by sample.
constexpr size_t CONTROL_BLOCK = 16;

// Gives the sound's length in frames, plus one, cut off at the end of the buffer. Each play
// returns when start >= out.frames() before calling this, so out.frames() - start cannot wrap
// below zero.
size_t clip_length(double seconds, const Stereo& out, size_t start) {
  return std::min(static_cast<size_t>(seconds * RATE) + 1, out.frames() - start);
}

}  // namespace

// The note lasts as long as the amp envelope takes to finish for this gate.
double Fm::seconds(const NoteOn& note) const { return amp.length(note.gate); }

void Fm::play(const NoteOn& note, Stereo& out, size_t start, Rng&) const {
  if (start >= out.frames()) return;
  const double gate = note.gate;
  const size_t len = clip_length(seconds(note), out, start);
  const double hz = midi_hz(note.pitch + transpose);
  // The phase increments are in cycles per sample, because sine_cycles takes its phase in cycles.
  const double c_inc = hz * carrier_ratio / RATE, m_inc = hz * modulator_ratio / RATE;
  const double t_inc = hz * tine_ratio / RATE;
  const float vel = note.velocity * level;
  // High notes get gentler modulation: their upper sidebands would pass half the sample rate and
  // fold back as harsh, unrelated tones. The tine goes quiet where it would do the same.
  const double index_scale = hz > 880.0 ? 880.0 / hz : 1.0;
  const float tine_gain = hz * tine_ratio < 16000.0 ? tine : 0.0f;
  double c_phase = 0.0, m_phase = 0.0, t_phase = 0.0;
  float env = amp.at(0.0, gate);
  // Knowing where the attack ends keeps the silence check from ending a note whose envelope starts
  // near zero.
  const size_t attack_end = static_cast<size_t>(amp.attack * RATE) + 1;
  for (size_t b = 0; b < len; b += CONTROL_BLOCK) {
    const size_t end = std::min(len, b + CONTROL_BLOCK);
    const double t_mid = (b + CONTROL_BLOCK * 0.5) / RATE;
    const float env_next = amp.at(static_cast<double>(end) / RATE, gate);
    const float env_step = (env_next - env) / static_cast<float>(end - b);
    // Past the attack, a note that has faded below hearing (-80 dB) is finished.
    if (env < 1e-4f && env_next < 1e-4f && b > attack_end) break;
    // The index eases from index_start toward index_end with time constant index_decay. It is
    // evaluated at the block's midpoint and shared by all 16 samples.
    const double index =
        index_scale * (index_end + (index_start - index_end) * std::exp(-t_mid / index_decay));
    // Dividing by TWO_PI turns the index from radians into cycles, to match the phase units.
    const float depth = static_cast<float>(index / TWO_PI);
    // The tine fades with a 40 ms time constant. Once it falls below 1e-4, its oscillator is no
    // longer added.
    const float tine_level = tine_gain * static_cast<float>(std::exp(-t_mid / 0.04));
    for (size_t i = b; i < end; ++i) {
      float y = sine_cycles(c_phase + depth * sine_cycles(m_phase));
      if (tine_level > 1e-4f) y += tine_level * sine_cycles(t_phase);
      c_phase += c_inc;
      m_phase += m_inc;
      t_phase += t_inc;
      const float v = y * env * vel;
      // The same value goes to both channels and is added to whatever is already in out.
      out.l[start + i] += v;
      out.r[start + i] += v;
      env += env_step;
    }
    env = env_next;
    // Keep the phases small so double precision never wears thin on long notes.
    c_phase -= std::floor(c_phase);
    m_phase -= std::floor(m_phase);
    t_phase -= std::floor(t_phase);
  }
}

// For example, a gate of 0.5 with release 0.2 and decay 3 gives min(0.78, 3.6) = 0.78 s.
double Pluck::seconds(const NoteOn& note) const { return std::min(note.gate + release * 1.4, decay * 1.2); }

void Pluck::play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const {
  if (start >= out.frames()) return;
  const double gate = note.gate;
  const size_t len = clip_length(seconds(note), out, start);
  const double period = RATE / midi_hz(note.pitch + transpose);
  // The two-point average in the loop adds half a sample of delay.
  const double delay = std::max(2.0, period - 0.5);
  // The delay is split into whole samples and a fraction, which the loop reads by linear
  // interpolation.
  const size_t whole = static_cast<size_t>(delay);
  const float frac = static_cast<float>(delay - whole);
  size_t size = 1;
  while (size < whole + 4) size <<= 1;
  const size_t mask = size - 1;
  std::vector<float> line(size, 0.0f);
  // Each trip around the loop loses 3 * period / (decay * RATE) decades, so after decay seconds
  // the string has dropped 3 decades, or 60 dB.
  const float loop_gain = static_cast<float>(std::pow(10.0, -3.0 * period / (decay * RATE)));

  OnePole pick_tone;
  // The pick's tone rises with brightness squared: 0.5 gives 2550 Hz, and 1.0 gives 9300 Hz.
  pick_tone.set(300.0 + brightness * brightness * 9000.0);
  // Filtered noise is fed in only for the first period's worth of samples and then the loop rings
  // on its own.
  const size_t excite = static_cast<size_t>(period);
  const float vel = note.velocity * level;
  float prev = 0.0f;
  for (size_t i = 0; i < len; ++i) {
    float x = i < excite ? pick_tone.lowpass(rng.bipolar()) : 0.0f;
    // While i < whole the subtraction wraps around, but size divides the wrap, so & mask still
    // lands on the right slot, which is still zero there.
    const float a = line[(i - whole) & mask], b = line[(i - whole - 1) & mask];
    const float delayed = a + (b - a) * frac;
    // Averaging the delayed sample with the previous one is the loop's loss filter, and loop_gain
    // sets the decay on top of it.
    const float y = x + loop_gain * 0.5f * (delayed + prev);
    prev = delayed;
    line[i & mask] = y;
    float env = 1.0f;
    const double t = static_cast<double>(i) / RATE;
    // After the gate the sound falls as exp(-5 (t - gate) / release): about 0.0067 one release
    // after the gate, and about 0.0009 at the 1.4 * release cut-off in seconds().
    if (t > gate) env = static_cast<float>(std::exp(-(t - gate) / release * 5.0));
    const float v = y * env * vel;
    out.l[start + i] += v;
    out.r[start + i] += v;
  }
}

double Choir::seconds(const NoteOn& note) const { return amp.length(note.gate); }

void Choir::play(const NoteOn& note, Stereo& out, size_t start, Rng& rng) const {
  if (start >= out.frames()) return;
  const double gate = note.gate;
  const size_t len = clip_length(seconds(note), out, start);
  const double hz = midi_hz(note.pitch + transpose);
  // The clamp keeps the voice count within the six-slot arrays below.
  const int count = std::clamp(voices, 1, 6);
  std::array<Osc, 6> osc;
  std::array<double, 6> ratio{}, lfo_phase{};
  for (int v = 0; v < count; ++v) {
    // The voices are spread evenly from -1 to 1. With four voices, pos is -1, -1/3, 1/3 and 1, so
    // the outer voices sit at plus or minus half of detune_cents.
    double pos = count > 1 ? 2.0 * v / (count - 1) - 1.0 : 0.0;
    ratio[v] = std::exp2(detune_cents * 0.5 * pos / 1200.0);
    // Random start phases for the oscillators and vibrato keep the voices from starting in step.
    osc[v].phase = rng.uniform();
    lfo_phase[v] = rng.uniform();
  }
  std::array<Svf, 3> band;
  std::array<float, 3> band_gain{};
  for (int f = 0; f < 3; ++f) {
    // Bandwidths widen with the formant's height, as in a real vocal tract.
    const double q = formants[f] / (60.0 + formants[f] * 0.06);
    band[f].set(formants[f], 1.0 - 0.5 / q);
    // Each band's gain is formant_gains divided by its q and scaled by 4, so the narrower, higher
    // bands are boosted less.
    band_gain[f] = formant_gains[f] / static_cast<float>(q) * 4.0f;
  }
  // Dividing by sqrt(count) keeps the sum of several voices near the level of one: four voices are
  // halved.
  const float vel = note.velocity * level / std::sqrt(static_cast<float>(count));
  float env = amp.at(0.0, gate);
  const size_t attack_end = static_cast<size_t>(amp.attack * RATE) + 1;
  for (size_t b = 0; b < len; b += CONTROL_BLOCK) {
    const size_t end = std::min(len, b + CONTROL_BLOCK);
    const double t_mid = (b + CONTROL_BLOCK * 0.5) / RATE;
    const float env_next = amp.at(static_cast<double>(end) / RATE, gate);
    const float env_step = (env_next - env) / static_cast<float>(end - b);
    // Past the attack, a note that has faded below hearing (-80 dB) is finished.
    if (env < 1e-4f && env_next < 1e-4f && b > attack_end) break;
    // The vibrato depth ramps in over the first 0.4 s. Each voice's LFO runs 3% faster per index,
    // so the voices drift apart over time.
    const double fade = std::min(1.0, t_mid / 0.4);
    for (int v = 0; v < count; ++v) {
      const double cents =
          vibrato_cents * fade * sine_cycles(lfo_phase[v] + vibrato_hz * (1.0 + 0.03 * v) * t_mid);
      osc[v].set_hz(hz * ratio[v] * std::exp2(cents / 1200.0));
    }
    for (size_t i = b; i < end; ++i) {
      // The breath noise is added before the formant filters, so they shape it along with the
      // saws.
      float s = breath * rng.bipolar();
      for (int v = 0; v < count; ++v) {
        s += osc[v].saw();
        osc[v].advance();
      }
      float y = 0.0f;
      for (int f = 0; f < 3; ++f) {
        band[f].process(s);
        y += band[f].bp * band_gain[f];
      }
      const float value = y * env * vel;
      out.l[start + i] += value;
      out.r[start + i] += value;
      env += env_step;
    }
    env = env_next;
  }
}

}  // namespace snd
