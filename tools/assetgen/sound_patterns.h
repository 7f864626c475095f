// Writing music as text: chord names, progressions, drum step patterns and melodies, turned into the
// notes of a track. Bar ranges are [first_bar, end_bar); steps are sixteenth notes; patterns repeat.
#pragma once

#include <string_view>
#include <vector>

#include "sound_song.h"

namespace snd {

struct Chord {
  int root = 0;            // pitch class, C = 0
  int bass = 0;            // pitch class of the lowest note (differs from the root for slash chords)
  std::vector<int> tones;  // semitones above the root
};

// "Am7", "F#m", "Bbmaj7", "E5", "Csus4", "G/B" ...
Chord parse_chord(std::string_view name);

// A MIDI note number from a name such as "C4" (middle C, 60), "F#3" or "Bb5".
int parse_note(std::string_view name);

// The chords of a piece in order, each lasting `beats_each` unless written "Am:8" (eight beats).
class Progression {
 public:
  Progression(std::string_view chords, double beats_each);
  const Chord& at(double beat) const;  // repeats after the last chord

 private:
  std::vector<Chord> _chords;
  std::vector<double> _starts;
  double _cycle = 0.0;
};

// Chord tones as MIDI notes, the lowest at or above `low`, `count` of them climbing.
std::vector<int> voicing(const Chord& chord, int low, int count);

// Drum or one-pitch hits: 'X' accent, 'x' normal, 'o' soft, 'g' ghost, '.' rest.
void add_hits(Track& track, const Song& song, std::string_view pattern, int first_bar, int end_bar,
              double pitch = 60.0, double beats = 0.25);

// Melody from "E5:4 D5:2 r:2 C5+E5:8": note or '+'-joined chord, a colon, then the length in
// sixteenths; 'r' rests. A trailing '!' accents the note. Returns the beat after the last note.
double add_melody(Track& track, std::string_view text, double start_beat, double transpose = 0.0,
                  float velocity = 0.85f);

// Chords of the progression, voiced from `low`. Rhythm: 'x' strikes, '-' holds, '.' rests; an empty
// rhythm holds each chord for as long as it lasts.
void add_chords(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
                int count, std::string_view rhythm = {}, float velocity = 0.8f);

// Broken chords: each character picks a chord tone by index (0-9, climbing into higher octaves),
// '-' holds, '.' rests; one character per `step` beats, each note sounding `gate` of its length.
void add_arp(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
             std::string_view order, double step = 0.25, double gate = 0.8, float velocity = 0.8f);

// Bass line: 'R' root, 'O' root an octave up, 'F' fifth above, 'f' fifth below, 'T' the chord's
// second tone, '-' holds, '.' rests. The root sits in the octave from `low`.
void add_bass(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
              std::string_view rhythm, float velocity = 0.9f);

// Lets the kick of `kick` duck the song's pumping tracks.
void pump_from(Song& song, const Track& kick);

}  // namespace snd
