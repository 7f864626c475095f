// Parsing of the little music notation and the generators that turn it into notes.
#include "sound_patterns.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace snd {

namespace {

// Every parsing error goes through here as std::invalid_argument, quoting the whole word or text
// being parsed so the message shows what was wrong; being [[noreturn]] lets add_bass leave `pitch`
// unset on that path.
[[noreturn]] void fail(std::string_view what, std::string_view text) {
  throw std::invalid_argument(std::string(what) + ": \"" + std::string(text) + "\"");
}

// Reads a letter and an optional sharp or flat; returns semitones above the letter's C (-1 for
// "Cb", 12 for "B#") and advances `pos`.
int read_pitch(std::string_view text, size_t& pos) {
  // Indexed by the letter minus 'A', so A maps to 9 and C to 0; with the accidental below, "Bb"
  // gives 11 - 1 = 10 and "E#" gives 5. Only uppercase letters are accepted, which leaves
  // lowercase 'b' free to mean flat.
  static constexpr std::array<int, 7> LETTERS{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= text.size() || text[pos] < 'A' || text[pos] > 'G') fail("note letter expected", text);
  int pc = LETTERS[text[pos++] - 'A'];
  if (pos < text.size() && text[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < text.size() && text[pos] == 'b') {
    --pc;
    ++pos;
  }
  return pc;
}

// Adding 12 before the remainder keeps the result in 0..11 for the two spellings that leave that
// range: "Cb" (-1) becomes 11 and "B#" (12) becomes 0.
int read_pitch_class(std::string_view text, size_t& pos) { return (read_pitch(text, pos) + 12) % 12; }

// Runs of whitespace, including leading and trailing ones, yield no empty words. The views point
// into `text`, so the caller's string must outlive them.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    if (end > pos) words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

double parse_number(std::string_view text, std::string_view whole) {
  // strtod needs a terminated string, so the view is copied first. The check rejects an empty
  // string, trailing characters such as "4x", zero, negatives and NaN, since NaN fails `v > 0.0`.
  std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !(v > 0.0)) fail("length expected", whole);
  return v;
}

// Any other character gives 0, which add_hits turns into an error; '.' is filtered out before this
// is asked.
float step_velocity(char c) {
  switch (c) {
    case 'X':
      return 1.0f;
    case 'x':
      return 0.8f;
    case 'o':
      return 0.5f;
    case 'g':
      return 0.3f;
    default:
      return 0.0f;
  }
}

// Beats covered by a run of '-' after position `i` of a cyclic rhythm, limited to `left` steps.
int held_steps(std::string_view rhythm, size_t i, int left) {
  // Counts the struck step itself plus every '-' after it, wrapping round the pattern, but never
  // past `left`, so a held note stops at end_bar. Example: "x-.." at 0 with 16 steps left gives 2.
  int steps = 1;
  while (steps < left && rhythm[(i + steps) % rhythm.size()] == '-') ++steps;
  return steps;
}

}  // namespace

Chord parse_chord(std::string_view name) {
  // A suffix must equal the rest of the name exactly, so the order of this table does not decide
  // matches; the plain major triad is the empty suffix. Tones above 11, such as the ninth 14, fold
  // to a pitch class in voicing.
  static const std::vector<std::pair<std::string_view, std::vector<int>>> QUALITIES{
      {"m7b5", {0, 3, 6, 10}},
      {"7sus4", {0, 5, 7, 10}},
      {"madd9", {0, 3, 7, 14}},
      {"maj9", {0, 4, 7, 11, 14}},
      {"maj7", {0, 4, 7, 11}},
      {"add9", {0, 4, 7, 14}},
      {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},
      {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},
      {"m9", {0, 3, 7, 10, 14}},
      {"m7", {0, 3, 7, 10}},
      {"m6", {0, 3, 7, 9}},
      {"9", {0, 4, 7, 10, 14}},
      {"7", {0, 4, 7, 10}},
      {"6", {0, 4, 7, 9}},
      {"5", {0, 7}},
      {"m", {0, 3, 7}},
      {"", {0, 4, 7}}};
  size_t pos = 0;
  Chord chord;
  chord.root = read_pitch_class(name, pos);
  chord.bass = chord.root;
  std::string_view rest = name.substr(pos);
  std::string_view slash;
  // Everything after the first '/' is the bass note: "G/B" gives root 7, tones {0, 4, 7} and bass
  // 11.
  if (const size_t s = rest.find('/'); s != std::string_view::npos) {
    slash = rest.substr(s + 1);
    rest = rest.substr(0, s);
  }
  bool known = false;
  for (const auto& [suffix, tones] : QUALITIES) {
    if (rest == suffix) {
      chord.tones = tones;
      known = true;
      break;
    }
  }
  if (!known) fail("unknown chord", name);
  if (!slash.empty()) {
    size_t p = 0;
    chord.bass = read_pitch_class(slash, p);
    // The bass must use up the rest of the name, so "G/Bx" is rejected rather than read as "G/B".
    if (p != slash.size()) fail("bad bass note", name);
  }
  return chord;
}

int parse_note(std::string_view name) {
  size_t pos = 0;
  const int pc = read_pitch(name, pos);  // "Cb4" is the B just below middle C
  if (pos >= name.size()) fail("octave expected", name);
  int octave = 0;
  bool negative = false;
  if (name[pos] == '-') {
    negative = true;
    ++pos;
  }
  if (pos >= name.size()) fail("octave expected", name);
  for (; pos < name.size(); ++pos) {
    if (!std::isdigit(static_cast<unsigned char>(name[pos]))) fail("bad octave", name);
    octave = octave * 10 + (name[pos] - '0');
  }
  if (negative) octave = -octave;
  // MIDI numbering with C-1 as 0: "C4" is 60, "A4" is 69, "Cb4" is 59 and "C-1" is 0.
  return (octave + 1) * 12 + pc;
}

// Each chord starts where the previous one ended. With beats_each 4, "Am:8 F" gives starts 0 and 8
// and a cycle of 12; parse_number refuses lengths at or below zero, so the starts strictly rise.
Progression::Progression(std::string_view chords, double beats_each) {
  for (std::string_view word : split(chords)) {
    double beats = beats_each;
    if (const size_t c = word.find(':'); c != std::string_view::npos) {
      beats = parse_number(word.substr(c + 1), word);
      word = word.substr(0, c);
    }
    _chords.push_back(parse_chord(word));
    _starts.push_back(_cycle);
    _cycle += beats;
  }
  // An empty progression would leave _cycle at 0, and at() would then take fmod by zero.
  if (_chords.empty()) fail("empty progression", chords);
}

const Chord& Progression::at(double beat) const {
  // fmod keeps the sign of `beat`, so negatives are wrapped: beat -1 with a cycle of 12 becomes
  // 11.
  double b = std::fmod(beat, _cycle);
  if (b < 0.0) b += _cycle;
  size_t i = _chords.size() - 1;
  // Tiny tolerance so a note placed exactly on a change gets the new chord despite rounding.
  while (i > 0 && _starts[i] > b + 1e-9) --i;
  return _chords[i];
}

std::vector<int> voicing(const Chord& chord, int low, int count) {
  std::array<bool, 12> in_chord{};
  // Marks the chord's pitch classes, then climbs semitone by semitone from `low`. Example: Am
  // (root 9, tones {0, 3, 7}) from 57 with count 4 gives 57, 60, 64, 69. The climb stops after
  // four octaves, so a two-class chord such as "5" yields at most eight notes.
  for (int t : chord.tones) in_chord[(chord.root + t) % 12] = true;
  std::vector<int> notes;
  for (int n = low; static_cast<int>(notes.size()) < count && n < low + 48; ++n)
    if (in_chord[n % 12]) notes.push_back(n);
  return notes;
}

void add_hits(Track& track, const Song& song, std::string_view pattern, int first_bar, int end_bar,
              double pitch, double beats) {
  if (pattern.empty()) fail("empty pattern", pattern);
  // One step per sixteenth over the whole bar range; the pattern restarts from first_bar whatever
  // its length, so with four beats a bar, two bars make 32 steps and a 16-character pattern plays
  // twice.
  const int steps = (end_bar - first_bar) * song.beats_per_bar * 4;
  const double origin = static_cast<double>(first_bar) * song.beats_per_bar;
  for (int s = 0; s < steps; ++s) {
    const char c = pattern[s % pattern.size()];
    if (c == '.') continue;
    const float v = step_velocity(c);
    if (v == 0.0f) fail("bad step", pattern);
    track.add(origin + s * 0.25, beats, pitch, v);
  }
}

// Lengths are in sixteenths, so "E5:4" lasts one beat; rests still move the beat on. An accent
// raises the velocity by a fifth, capped at 1.
double add_melody(Track& track, std::string_view text, double start_beat, double transpose, float velocity) {
  double beat = start_beat;
  for (std::string_view word : split(text)) {
    const size_t colon = word.find(':');
    if (colon == std::string_view::npos) fail("missing length", word);
    std::string_view len_text = word.substr(colon + 1);
    float v = velocity;
    if (!len_text.empty() && len_text.back() == '!') {
      v = std::min(1.0f, velocity * 1.2f);
      len_text.remove_suffix(1);
    }
    const double beats = parse_number(len_text, word) * 0.25;
    std::string_view pitches = word.substr(0, colon);
    if (pitches != "r") {
      size_t pos = 0;
      // The `<=` makes sure the last '+'-separated name is read; a trailing '+' as in "C4+" hands
      // an empty name to parse_note, which fails.
      while (pos <= pitches.size()) {
        size_t plus = pitches.find('+', pos);
        if (plus == std::string_view::npos) plus = pitches.size();
        track.add(beat, beats, parse_note(pitches.substr(pos, plus - pos)) + transpose, v);
        pos = plus + 1;
      }
    }
    beat += beats;
  }
  return beat;
}

void add_chords(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
                int count, std::string_view rhythm, float velocity) {
  const double from = static_cast<double>(first_bar) * song.beats_per_bar;
  const double to = static_cast<double>(end_bar) * song.beats_per_bar;
  if (rhythm.empty()) {
    // One held chord per change of harmony.
    double start = from;
    // Changes are sought on the sixteenth grid, so a change that falls between sixteenths sounds
    // from the next one. Chords are compared by address in the progression, so a chord written
    // twice in a row is struck again, while a one-chord progression is held over the whole range.
    const Chord* current = &prog.at(from);
    for (double b = from + 0.25; b <= to + 1e-9; b += 0.25) {
      // At the end of the range `here` becomes null, which differs from every chord and forces the
      // last held chord out.
      const Chord* here = b < to - 1e-9 ? &prog.at(b) : nullptr;
      if (here == current) continue;
      for (int n : voicing(*current, low, count)) track.add(start, b - start, n, velocity);
      start = b;
      current = here;
    }
    return;
  }
  // Only 'x' and 'X' strike; any other character, not only '.' and '-', is skipped without error.
  const int steps = static_cast<int>(std::llround((to - from) * 4.0));
  for (int s = 0; s < steps; ++s) {
    const char c = rhythm[s % rhythm.size()];
    if (c != 'x' && c != 'X') continue;
    const int held = held_steps(rhythm, s % rhythm.size(), steps - s);
    const double beat = from + s * 0.25;
    const float v = c == 'X' ? std::min(1.0f, velocity * 1.2f) : velocity;
    for (int n : voicing(prog.at(beat), low, count)) track.add(beat, held * 0.25, n, v);
  }
}

void add_arp(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
             std::string_view order, double step, double gate, float velocity) {
  const double from = static_cast<double>(first_bar) * song.beats_per_bar;
  const double to = static_cast<double>(end_bar) * song.beats_per_bar;
  // The number of `step`-beat slots in the range, rounded so that a step such as 1/3 still gives a
  // whole count.
  const int steps = static_cast<int>(std::llround((to - from) / step));
  for (int s = 0; s < steps; ++s) {
    const char c = order[s % order.size()];
    if (c == '.' || c == '-') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) fail("bad arpeggio step", order);
    const int index = c - '0';
    const double beat = from + s * step;
    const std::vector<int> tones = voicing(prog.at(beat), low, 4);
    const int n = static_cast<int>(tones.size());
    // An index past the voicing climbs an octave per wrap: with four tones, '5' gives the second
    // tone plus 12.
    const int pitch = tones[index % n] + 12 * (index / n);
    const int held = held_steps(order, s % order.size(), steps - s);
    // Only the last held slot is shortened by `gate`: "0--" with step 0.25 and gate 0.8 sounds (3
    // - 1 + 0.8) × 0.25 = 0.7 beats.
    track.add(beat, (held - 1 + gate) * step, pitch, velocity);
  }
}

void add_bass(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
              std::string_view rhythm, float velocity) {
  const double from = static_cast<double>(first_bar) * song.beats_per_bar;
  const double to = static_cast<double>(end_bar) * song.beats_per_bar;
  const int steps = static_cast<int>(std::llround((to - from) * 4.0));
  for (int s = 0; s < steps; ++s) {
    const char c = rhythm[s % rhythm.size()];
    if (c == '.' || c == '-') continue;
    const double beat = from + s * 0.25;
    // Both pitch classes are moved into the octave [low, low + 12); the double remainder keeps the
    // result non-negative. With low 36 and "G/B", bass is 47 and root 43, so 'F' gives 50 and 'f'
    // gives 38.
    const Chord& chord = prog.at(beat);
    // The lowest note follows a slash chord's bass; fifths and thirds belong to the chord's root.
    const int bass = low + ((chord.bass - low) % 12 + 12) % 12;
    const int root = low + ((chord.root - low) % 12 + 12) % 12;
    int pitch;
    switch (c) {
      case 'R':
        pitch = bass;
        break;
      case 'O':
        pitch = bass + 12;
        break;
      case 'F':
        pitch = root + 7;
        break;
      case 'f':
        pitch = root - 5;
        break;
      case 'T':
        // The chord's second listed tone: the third in most qualities (3 for "m"), but the fifth
        // for "5", the fourth for "sus4" and the second for "sus2".
        pitch = root + (chord.tones.size() > 1 ? chord.tones[1] : 0);
        break;
      default:
        fail("bad bass step", rhythm);
    }
    const int held = held_steps(rhythm, s % rhythm.size(), steps - s);
    track.add(beat, held * 0.25, pitch, velocity);
  }
}

void pump_from(Song& song, const Track& kick) {
  // Copies every kick note's start beat, appending without clearing, so calling it twice lists
  // each beat twice.
  for (const Note& n : kick.notes) song.pump_beats.push_back(n.beat);
}

}  // namespace snd
