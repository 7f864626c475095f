// Reverb and echo of the mix bus.
#include "sound_space.h"

#include <array>

namespace snd {

namespace {

// Feedback comb: returns the sample written `length` calls earlier, and writes back the input plus
// that sample times feedback. The sample is first passed through a one-pole lowpass (weighted by
// damp), so each trip round the loop loses highs as well as level.
class Comb {
 public:
  explicit Comb(size_t length) : _buf(length, 0.0f) {}
  float process(float x, float feedback, float damp) {
    const float y = _buf[_pos];
    _store = y * (1.0f - damp) + _store * damp;
    _buf[_pos] = x + _store * feedback;
    if (++_pos == _buf.size()) _pos = 0;
    return y;
  }

 private:
  std::vector<float> _buf;
  size_t _pos = 0;
  float _store = 0.0f;
};

class AllPass {
 public:
  explicit AllPass(size_t length) : _buf(length, 0.0f) {}
  float process(float x) {
    const float b = _buf[_pos];
    _buf[_pos] = x + b * 0.5f;
    if (++_pos == _buf.size()) _pos = 0;
    return b - x;
  }

 private:
  std::vector<float> _buf;
  size_t _pos = 0;
};

// Delay lengths in samples at 44.1 HZ, mutually prime-ish so the echoes never line up.
constexpr std::array<size_t, 8> COMBS{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> ALL_PASSES{556, 441, 341, 225};
// Right-channel lines are 23 samples longer than the left ones, so the two sides decorrelate.
constexpr size_t STEREO_OFFSET = 23;
constexpr size_t PRE_DELAY = 882;  // 20 ms between the dry sound and the room

}  // namespace

void add_reverb(const std::vector<float>& send, Stereo& mix, float size, float damping) {
  std::vector<Comb> comb_l, comb_r;
  std::vector<AllPass> pass_l, pass_r;
  for (size_t n : COMBS) {
    comb_l.emplace_back(n);
    comb_r.emplace_back(n + STEREO_OFFSET);
  }
  for (size_t n : ALL_PASSES) {
    pass_l.emplace_back(n);
    pass_r.emplace_back(n + STEREO_OFFSET);
  }
  // size 0 gives feedback 0.7 and size 1 gives 0.98; it stays below 1, so the combs always decay.
  const float feedback = 0.7f + 0.28f * size;
  const float damp = 0.4f * damping;
  // Lows make a room muddy and highs make it hiss; the send keeps only the middle.
  OnePole low_cut, high_cut;
  low_cut.set(180.0);
  high_cut.set(7000.0);
  // Eight combs summed at feedback near 1 build far above their input; the small in_gain keeps the
  // sum in range and out_gain restores the level.
  const float in_gain = 0.015f, out_gain = 3.0f;
  const size_t frames = mix.frames();
  for (size_t i = 0; i < frames; ++i) {
    // send must hold at least mix.frames() samples; the first PRE_DELAY frames get silence.
    float x = i >= PRE_DELAY ? send[i - PRE_DELAY] : 0.0f;
    x = high_cut.lowpass(low_cut.highpass(x)) * in_gain;
    float l = 0.0f, r = 0.0f;
    for (size_t c = 0; c < COMBS.size(); ++c) {
      l += comb_l[c].process(x, feedback, damp);
      r += comb_r[c].process(x, feedback, damp);
    }
    for (size_t a = 0; a < ALL_PASSES.size(); ++a) {
      l = pass_l[a].process(l);
      r = pass_r[a].process(r);
    }
    mix.l[i] += l * out_gain;
    mix.r[i] += r * out_gain;
  }
}

void add_echo(const std::vector<float>& send, Stereo& mix, std::vector<float>& reverb_send,
              size_t delay_frames, float feedback) {
  // A zero delay would mean an empty line, so no echo is added at all.
  if (delay_frames == 0) return;
  std::vector<float> line_l(delay_frames, 0.0f), line_r(delay_frames, 0.0f);
  OnePole tone_l, tone_r;
  tone_l.set(3500.0);
  tone_r.set(3500.0);
  size_t pos = 0;
  const size_t frames = mix.frames();
  for (size_t i = 0; i < frames; ++i) {
    const float out_l = line_l[pos], out_r = line_r[pos];
    // The dry send enters only the left line, and each side's output feeds the other side's line.
    // Repeats therefore alternate sides, each scaled by feedback and lowpassed at 3500 Hz: with
    // 0.35, the first three come at 1, 0.35 and 0.1225.
    line_l[pos] = send[i] + tone_l.lowpass(out_r * feedback);
    line_r[pos] = tone_r.lowpass(out_l * feedback);
    if (++pos == delay_frames) pos = 0;
    mix.l[i] += out_l;
    mix.r[i] += out_r;
    // This must run before add_reverb reads reverb_send, as render_frames does.
    reverb_send[i] += 0.3f * (out_l + out_r);
  }
}

}  // namespace snd
