// Loudness measurement, normalisation and peak limiting.
#include "sound_master.h"

#include <algorithm>
#include <vector>

namespace snd {

namespace {

// The K-weighting of loudness meters: a rise of 4 dB above about 1.7 HZ and a roll-off of the
// deep lows, which the ear hears as quieter than their energy suggests.
std::vector<double> k_weighted_power(const Stereo& pcm) {
  std::vector<double> power(pcm.frames(), 0.0);
  for (const auto* channel : {&pcm.l, &pcm.r}) {
    Biquad shelf = Biquad::high_shelf(1681.97, 0.7072, 4.0);
    Biquad rumble = Biquad::highpass(38.135, 0.5003);
    for (size_t i = 0; i < channel->size(); ++i) {
      const double y = rumble.process(shelf.process((*channel)[i]));
      power[i] += y * y;
    }
  }
  return power;
}

// Level of one band of the mono mix in dB, the band cut out by fourth-order filters.
double band_db(const std::vector<float>& mono, double low_hz, double high_hz) {
  Biquad hp1 = Biquad::highpass(low_hz, 0.707), hp2 = Biquad::highpass(low_hz, 0.707);
  Biquad lp1 = Biquad::lowpass(high_hz, 0.707), lp2 = Biquad::lowpass(high_hz, 0.707);
  double sum = 0.0;
  for (float x : mono) {
    double y = low_hz > 0.0 ? hp2.process(hp1.process(x)) : x;
    if (high_hz > 0.0) y = lp2.process(lp1.process(y));
    sum += y * y;
  }
  return 10.0 * std::log10(std::max(sum / std::max<size_t>(mono.size(), 1), 1e-20));
}

// Runs a filter chain over a channel; a loop first runs through its own last second so the
// filters enter the start in the state the end leaves them.
template <typename Chain>
void filter_channel(std::vector<float>& x, bool loop, Chain& chain) {
  if (loop) {
    const size_t warm = std::min(x.size(), static_cast<size_t>(RATE));
    for (size_t i = x.size() - warm; i < x.size(); ++i) chain(x[i]);
  }
  for (float& v : x) v = static_cast<float>(chain(v));
}

double to_db(double mean_square) { return -0.691 + 10.0 * std::log10(std::max(mean_square, 1e-12)); }

}  // namespace

double loudness(const Stereo& pcm, Measure measure) {
  const std::vector<double> power = k_weighted_power(pcm);
  if (power.empty()) return to_db(0.0);
  if (measure == Measure::WHOLE) {
    double sum = 0.0;
    for (double p : power) sum += p;
    return to_db(sum / power.size());
  }
  const size_t window = std::min(power.size(), static_cast<size_t>(0.4 * RATE));
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < power.size(); ++i) {
    sum += power[i];
    if (i >= window) sum -= power[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return to_db(best / static_cast<double>(static_cast<size_t>(0.4 * RATE)));
}

double peak_db(const Stereo& pcm) {
  float peak = 0.0f;
  for (size_t i = 0; i < pcm.frames(); ++i) peak = std::max({peak, std::fabs(pcm.l[i]), std::fabs(pcm.r[i])});
  return 20.0 * std::log10(std::max(peak, 1e-9f));
}

void limit(Stereo& pcm, double ceiling_db, bool loop) {
  const size_t n = pcm.frames();
  if (n == 0) return;
  const float ceiling = db_gain(ceiling_db);
  const size_t ahead = std::min<size_t>(n, 66);  // 1.5 ms: the gain is down before the peak arrives
  const double release = std::exp(-1.0 / (0.08 * RATE));

  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    const float peak = std::max(std::fabs(pcm.l[i]), std::fabs(pcm.r[i]));
    need[i] = peak > ceiling ? ceiling / peak : 1.0f;
  }
  auto need_at = [&](size_t i) { return i < n ? need[i] : (loop ? need[i - n] : 1.0f); };

  // Lowest gain needed anywhere in the next `ahead` samples: a sliding minimum, taken from
  // running minima within blocks of the window's width (each window spans at most two blocks).
  const size_t width = ahead + 1, extended = n + ahead;
  std::vector<float> from_block_start(extended), to_block_end(extended);
  for (size_t j = 0; j < extended; ++j)
    from_block_start[j] = j % width == 0 ? need_at(j) : std::min(from_block_start[j - 1], need_at(j));
  for (size_t j = extended; j-- > 0;)
    to_block_end[j] =
        (j + 1) % width == 0 || j + 1 == extended ? need_at(j) : std::min(to_block_end[j + 1], need_at(j));
  std::vector<float> lowest(n);
  for (size_t i = 0; i < n; ++i) lowest[i] = std::min(to_block_end[i], from_block_start[i + ahead]);

  // Instant attack, slow release; a loop runs round twice so its start inherits its end's state.
  std::vector<float> held(n);
  // The state is kept in double: in float its last steps towards 1 round away and it sticks short.
  double state = 1.0;
  for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      state = std::min<double>(lowest[i], lowest[i] + (state - lowest[i]) * release);
      held[i] = static_cast<float>(state);
    }
  }

  // Averaging over the look-ahead turns the instant attack into a smooth ramp that still reaches
  // every peak's gain in time. Before the start of a one-shot sound the first gain holds.
  const size_t span = ahead + 1;
  auto held_at = [&](long i) -> double {
    if (i >= 0) return held[static_cast<size_t>(i)];
    return loop ? held[static_cast<size_t>(i + static_cast<long>(n))] : held[0];
  };
  double sum = 0.0;
  for (long j = -static_cast<long>(ahead); j <= 0; ++j) sum += held_at(j);
  for (size_t i = 0; i < n; ++i) {
    const float g = std::min(1.0f, static_cast<float>(sum / span));
    pcm.l[i] *= g;
    pcm.r[i] *= g;
    if (i + 1 < n)
      sum += held_at(static_cast<long>(i) + 1) - held_at(static_cast<long>(i) - static_cast<long>(ahead));
  }
}

void balance_tone(Stereo& pcm, bool loop) {
  std::vector<float> mono(pcm.frames());
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (pcm.l[i] + pcm.r[i]);
  const double whole = band_db(mono, 0.0, 0.0);
  if (whole < -90.0) return;
  // Where the bands of balanced mixes sit below the whole, and how far each may be moved.
  const double mid = std::clamp(-10.5 - (band_db(mono, 1000.0, 3000.0) - whole), -3.0, 5.0);
  const double presence = std::clamp(-14.0 - (band_db(mono, 3000.0, 8000.0) - whole), -5.0, 3.0);
  const double air = std::clamp(-18.5 - (band_db(mono, 8000.0, 0.0) - whole), -6.0, 2.0);
  for (auto* channel : {&pcm.l, &pcm.r}) {
    Biquad m = Biquad::peak(1700.0, 0.7, mid), p = Biquad::peak(4800.0, 0.9, presence);
    Biquad a = Biquad::high_shelf(8000.0, 0.7, air);
    auto chain = [&](double x) { return a.process(p.process(m.process(x))); };
    filter_channel(*channel, loop, chain);
  }
}

void master(Stereo& pcm, double target, Measure measure, double ceiling_db, bool loop) {
  if (!loop) {
    for (auto* channel : {&pcm.l, &pcm.r}) {
      Biquad cut = Biquad::highpass(20.0, 0.707);
      for (float& v : *channel) v = static_cast<float>(cut.process(v));
    }
  }
  // Limiting takes a little loudness away; when that is noticeable a second round makes up for it.
  const Stereo source = pcm;
  double gain_db = target - loudness(pcm, measure);
  for (int round = 0; round < 2; ++round) {
    if (round > 0) pcm = source;
    const float g = db_gain(gain_db);
    for (size_t i = 0; i < pcm.frames(); ++i) {
      pcm.l[i] *= g;
      pcm.r[i] *= g;
    }
    limit(pcm, ceiling_db, loop);
    const double shortfall = target - loudness(pcm, measure);
    if (std::fabs(shortfall) < 0.2) break;
    gain_db += shortfall;
  }
}

}  // namespace snd
