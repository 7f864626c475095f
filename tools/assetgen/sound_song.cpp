// Renders a song: every track's notes into a scratch buffer, levelled, panned and ducked into the
// mix bus and the room sends; then the room, a low cut, and for loops the fold of the tail.
#include "sound_song.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "sound_space.h"

namespace snd {

Track& Song::track(std::shared_ptr<const Instrument> instrument, float level_db, float pan, float reverb,
                   float echo) {
  Track t;
  t.instrument = std::move(instrument);
  t.level_db = level_db;
  t.pan = pan;
  t.reverb = reverb;
  t.echo = echo;
  tracks.push_back(std::move(t));
  return tracks.back();
}

size_t Song::loop_frames() const {
  return static_cast<size_t>(std::llround(total_beats() * frames_per_beat()));
}

size_t Song::frame_of(double beat) const {
  if (swing != 0.0) {
    const double sixteenth = beat * 4.0, nearest = std::round(sixteenth);
    if (std::fabs(sixteenth - nearest) < 1e-6 && std::llround(nearest) % 2 != 0) beat += swing * 0.25;
  }
  return static_cast<size_t>(std::llround(std::max(0.0, beat) * frames_per_beat()));
}

namespace {

// How far the pumping tracks are pulled down at each frame: 1 right on a kick, back to 0 after
// the recovery time, with a rounded return so the swell sounds smooth.
std::vector<float> pump_shape(const Song& song, size_t frames, bool periodic) {
  std::vector<float> shape(frames, 0.0f);
  const double recovery = song.pump_recovery_beats * song.frames_per_beat();
  std::vector<double> beats = song.pump_beats;
  if (periodic)
    for (double b : song.pump_beats) beats.push_back(b + song.total_beats());
  for (double b : beats) {
    const size_t from = song.frame_of(b);
    const size_t to = std::min(frames, from + static_cast<size_t>(recovery));
    for (size_t i = from; i < to; ++i) {
      const float x = 1.0f - static_cast<float>((i - from) / recovery);
      shape[i] = std::max(shape[i], x * x);
    }
  }
  return shape;
}

// Mean square of the track over the stretches where it plays, so a sparse part is levelled by how
// loud it is when heard rather than by its silences.
double active_power(const Song& song, const Track& track, const Stereo& part) {
  std::vector<std::pair<size_t, size_t>> spans;
  for (const Note& n : track.notes) {
    const size_t from = song.frame_of(n.beat);
    const size_t to = song.frame_of(n.beat + std::max(n.beats, 1.0));
    spans.emplace_back(std::min(from, part.frames()), std::min(to, part.frames()));
  }
  std::sort(spans.begin(), spans.end());
  double sum = 0.0;
  size_t count = 0, covered = 0;
  for (const auto& [from, to] : spans) {
    for (size_t i = std::max(from, covered); i < to; ++i) {
      sum += 0.5 * (static_cast<double>(part.l[i]) * part.l[i] + static_cast<double>(part.r[i]) * part.r[i]);
      ++count;
    }
    covered = std::max(covered, to);
  }
  return count > 0 ? sum / count : 0.0;
}

Stereo render_frames(const Song& song, size_t frames, bool periodic, uint64_t seed) {
  Stereo mix(frames), part(frames);
  std::vector<float> reverb_send(frames, 0.0f), echo_send(frames, 0.0f);
  std::vector<float> pump;
  const double seconds_per_beat = 60.0 / song.bpm;
  for (size_t k = 0; k < song.tracks.size(); ++k) {
    const Track& track = song.tracks[k];
    if (track.notes.empty() || !track.instrument) continue;
    Rng rng(seed * 131 + k);
    std::fill(part.l.begin(), part.l.end(), 0.0f);
    std::fill(part.r.begin(), part.r.end(), 0.0f);
    // A note that comes back with the same pitch and length is rendered once and laid down again
    // at each velocity, as a sampler replays a recording: songs repeat the same hits hundreds of times.
    std::map<std::pair<double, double>, Stereo> rendered;
    for (const Note& n : track.notes) {
      const size_t start = song.frame_of(n.beat);
      if (start >= frames) continue;
      const NoteOn on{n.pitch, n.beats * seconds_per_beat, 1.0f};
      auto [it, fresh] = rendered.try_emplace({on.pitch, on.gate});
      if (fresh) {
        it->second = Stereo(static_cast<size_t>(track.instrument->seconds(on) * RATE) + 2);
        track.instrument->play(on, it->second, 0, rng);
      }
      const Stereo& one = it->second;
      const size_t count = std::min(one.frames(), frames - start);
      float* l = part.l.data() + start;
      float* r = part.r.data() + start;
      for (size_t i = 0; i < count; ++i) {
        l[i] += one.l[i] * n.velocity;
        r[i] += one.r[i] * n.velocity;
      }
    }
    const double power = active_power(song, track, part);
    if (power <= 0.0) continue;
    const float gain = db_gain(track.level_db) / static_cast<float>(std::sqrt(power));
    float gl, gr;
    pan_gains(track.pan, gl, gr);
    if (track.pump > 0.0f && pump.empty()) pump = pump_shape(song, frames, periodic);
    for (size_t i = 0; i < frames; ++i) {
      float g = gain;
      if (track.pump > 0.0f) g *= 1.0f - track.pump * pump[i];
      const float l = part.l[i] * g * gl, r = part.r[i] * g * gr;
      mix.l[i] += l;
      mix.r[i] += r;
      const float mono = 0.5f * (l + r);
      reverb_send[i] += mono * track.reverb;
      echo_send[i] += mono * track.echo;
    }
  }
  add_echo(echo_send, mix, reverb_send, song.frame_of(song.echo_beats), song.echo_feedback);
  add_reverb(reverb_send, mix, song.reverb_size, song.reverb_damping);
  // Nothing useful lives below 25 Hz, and the cut also keeps the mix free of any DC offset.
  for (auto* channel : {&mix.l, &mix.r}) {
    Biquad cut = Biquad::highpass(25.0, 0.707);
    for (float& v : *channel) v = static_cast<float>(cut.process(v));
  }
  return mix;
}

}  // namespace

Stereo render_loop(const Song& song, uint64_t seed) {
  const size_t loop = song.loop_frames();
  const size_t tail = song.frame_of(song.beats_per_bar) + static_cast<size_t>(5.0 * RATE);
  Stereo full = render_frames(song, loop + tail, true, seed);
  for (size_t i = 0; i < tail; ++i) {
    // A tail longer than the loop wraps more than once.
    full.l[i % loop] += full.l[loop + i];
    full.r[i % loop] += full.r[loop + i];
  }
  full.l.resize(loop);
  full.r.resize(loop);
  return full;
}

Stereo render_once(const Song& song, double seconds, double fade, uint64_t seed) {
  const size_t frames = static_cast<size_t>(std::llround(seconds * RATE));
  Stereo out = render_frames(song, frames, false, seed);
  const size_t fade_frames = std::min(frames, static_cast<size_t>(fade * RATE));
  for (size_t k = 0; k < fade_frames; ++k) {
    const size_t i = frames - fade_frames + k;
    const float x = static_cast<float>(fade_frames - k) / static_cast<float>(fade_frames);
    const float g = x * x * (3.0f - 2.0f * x);  // an S-curve, so neither end of the fade clicks
    out.l[i] *= g;
    out.r[i] *= g;
  }
  return out;
}

}  // namespace snd
