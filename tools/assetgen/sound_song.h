// A piece of music as data: tempo, length in bars and instrument tracks of notes placed in beats,
// plus the shared reverb and echo. Rendering turns it into samples; looping pieces come out as an
// exact loop whose end runs straight into its start.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "sound_dsp.h"
#include "sound_instruments.h"

namespace snd {

struct Note {
  double beat = 0.0;   // start, in beats from the piece's start
  double beats = 1.0;  // held length
  double pitch = 60.0;
  float velocity = 1.0f;
};

struct Track {
  std::shared_ptr<const Instrument> instrument;
  std::vector<Note> notes;
  float level_db = -18.0f;  // loudness of the track while it plays, before the mix bus
  float pan = 0.0f;
  float reverb = 0.0f;  // send levels
  float echo = 0.0f;
  float pump = 0.0f;  // 0..1: how deeply the track ducks under the kick

  Track& add(double beat, double beats, double pitch, float velocity = 1.0f) {
    notes.push_back({beat, beats, pitch, velocity});
    return *this;
  }
};

struct Song {
  double bpm = 120.0;
  int bars = 32;
  int beats_per_bar = 4;
  double swing = 0.0;  // delay of every second sixteenth, as a share of a sixteenth
  float reverb_size = 0.8f, reverb_damping = 0.4f;
  double echo_beats = 0.75;
  float echo_feedback = 0.35f;
  std::vector<double> pump_beats;  // where the kick ducks the pumping tracks
  double pump_recovery_beats = 0.45;
  std::deque<Track> tracks;  // a deque keeps references to earlier tracks valid while adding more

  Song(double tempo, int length_bars) : bpm(tempo), bars(length_bars) {}
  Track& track(std::shared_ptr<const Instrument> instrument, float level_db, float pan = 0.0f,
               float reverb = 0.0f, float echo = 0.0f);
  double frames_per_beat() const { return 60.0 / bpm * RATE; }
  double total_beats() const { return static_cast<double>(bars) * beats_per_bar; }
  size_t loop_frames() const;
  size_t frame_of(double beat) const;
};

// The piece as a seamless loop of exactly loop_frames(): whatever still sounds after the last bar
// (release, reverb, echo) is laid over the start, where it would sound when the piece repeats.
Stereo render_loop(const Song& song, uint64_t seed);

// The piece played once into `seconds`, faded out over its last `fade` seconds.
Stereo render_once(const Song& song, double seconds, double fade, uint64_t seed);

}  // namespace snd
