// Pieces of the sound generator where a mistake would be heard rather than seen: the music
// notation, the loop rendering that carries sound over the seam, and the peak limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/sound_master.h"
#include "tools/assetgen/sound_patterns.h"
#include "tools/assetgen/sound_presets.h"
#include "tools/assetgen/sound_song.h"

using namespace snd;

TEST(SoundNotation, NotesAndChordsByName) {
  struct NoteCase {
    const char* name;
    int midi;
  };
  for (const NoteCase& c :
       {NoteCase{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"Cb4", 59}, {"C-1", 0}})
    EXPECT_EQ(parse_note(c.name), c.midi) << c.name;

  struct ChordCase {
    const char* name;
    int root, bass;
    std::vector<int> tones;
  };
  for (const ChordCase& c : {ChordCase{"C", 0, 0, {0, 4, 7}},
                             {"Am7", 9, 9, {0, 3, 7, 10}},
                             {"Bbmaj7", 10, 10, {0, 4, 7, 11}},
                             {"F#m", 6, 6, {0, 3, 7}},
                             {"E5", 4, 4, {0, 7}},
                             {"G7sus4", 7, 7, {0, 5, 7, 10}},
                             {"G/B", 7, 11, {0, 4, 7}}}) {
    const Chord chord = parse_chord(c.name);
    EXPECT_EQ(chord.root, c.root) << c.name;
    EXPECT_EQ(chord.bass, c.bass) << c.name;
    EXPECT_EQ(chord.tones, c.tones) << c.name;
  }

  // A typo in a piece must stop the tool, not quietly play something else.
  for (const char* bad : {"H", "c4", "C", "C#x"}) EXPECT_THROW(parse_note(bad), std::invalid_argument) << bad;
  for (const char* bad : {"Cmaj8", "X7", "C/Q"}) EXPECT_THROW(parse_chord(bad), std::invalid_argument) << bad;
  Track t;
  EXPECT_THROW(add_melody(t, "C4:4 D4", 0.0), std::invalid_argument);
  EXPECT_THROW(add_melody(t, "C4:0", 0.0), std::invalid_argument);
}

TEST(SoundNotation, ProgressionsRepeatAndChordsAreVoicedUpward) {
  const Progression prog("C:2 F:2 G7", 4.0);  // 8 beats a round
  struct Case {
    double beat;
    int root;
  };
  for (const Case& c : {Case{0.0, 0}, {1.99, 0}, {2.0, 5}, {4.0, 7}, {7.9, 7}, {8.0, 0}, {10.5, 5}})
    EXPECT_EQ(prog.at(c.beat).root, c.root) << c.beat;

  EXPECT_EQ(voicing(parse_chord("C"), 60, 4), (std::vector<int>{60, 64, 67, 72}));
  EXPECT_EQ(voicing(parse_chord("Am"), 62, 3), (std::vector<int>{64, 69, 72}));

  Song song(120.0, 2);
  Track bass;
  add_bass(bass, song, Progression("G/B", 4.0), 0, 1, 36, "R.F.O.T.");
  ASSERT_EQ(bass.notes.size(), 8u);
  // The lowest note follows the slash; fifth and third belong to G.
  EXPECT_EQ(bass.notes[0].pitch, 47);  // B2
  EXPECT_EQ(bass.notes[1].pitch, 50);  // D3, fifth of G2
  EXPECT_EQ(bass.notes[2].pitch, 59);  // B3
  EXPECT_EQ(bass.notes[3].pitch, 47);  // B2, third of G2
}

TEST(SoundInstruments, ScaleWithVelocityAndFallSilentWhenTheySay) {
  // Songs render a repeated note once and replay it at each velocity; that is only right while
  // velocity scales the sound and nothing else, and while a note stays within its stated length.
  struct Case {
    const char* name;
    std::shared_ptr<Instrument> instrument;
  };
  const Case cases[] = {{"kick", preset::kick()},
                        {"snare", preset::snare()},
                        {"clap", preset::clap()},
                        {"crash", preset::crash()},
                        {"timpani", preset::timpani()},
                        {"acid bass", preset::bass_acid()},
                        {"supersaw", preset::pad_supersaw()},
                        {"electric piano", preset::epiano()},
                        {"harp", preset::harp()},
                        {"choir", preset::choir_ah()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NoteOn loud{57.0, 0.4, 1.0f}, soft{57.0, 0.4, 0.25f};
    const size_t frames = static_cast<size_t>((c.instrument->seconds(loud) + 1.0) * RATE);
    Stereo a(frames), b(frames);
    Rng ra(7), rb(7);
    c.instrument->play(loud, a, 0, ra);
    c.instrument->play(soft, b, 0, rb);
    const size_t end = static_cast<size_t>(c.instrument->seconds(loud) * RATE) + 2;
    float peak = 0.0f, after_end = 0.0f, mismatch = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
      peak = std::max(peak, std::fabs(a.l[i]));
      if (i >= end) after_end = std::max({after_end, std::fabs(a.l[i]), std::fabs(a.r[i])});
      mismatch = std::max({mismatch, std::fabs(a.l[i] * 0.25f - b.l[i]), std::fabs(a.r[i] * 0.25f - b.r[i])});
    }
    EXPECT_GT(peak, 0.01f);
    EXPECT_EQ(after_end, 0.0f);
    EXPECT_LE(mismatch, peak * 1e-6f);
  }
}

TEST(SoundLoop, NotesStillSoundingAtTheEndCarryOnAtTheStart) {
  // Two bars at 120 BPM: four seconds exactly. One pure tone starts in the second bar and is
  // held past the end, so a listener hears it continue as the loop comes round.
  Song song(120.0, 2);
  auto tone = std::make_shared<Fm>();
  tone->index_start = tone->index_end = 0.0;
  tone->amp = {0.01, 1.0, 1.0, 0.05};
  song.track(tone, -12.0f).add(6.0, 4.0, 69);
  const Stereo loop = render_loop(song, 1);
  ASSERT_EQ(loop.frames(), 4u * RATE);

  auto rms = [&](size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(loop.l[i]) * loop.l[i];
    return std::sqrt(sum / count);
  };
  const size_t tenth = RATE / 10;
  EXPECT_GT(rms(0, tenth), 0.5 * rms(loop.frames() - tenth, tenth));
  EXPECT_LT(rms(tenth * 12, tenth), 1e-4);  // and it ends where its held length ends

  // Across the seam the wave moves no faster than a 440 Hz tone of that level can.
  const float step = std::fabs(loop.l[0] - loop.l[loop.frames() - 1]);
  EXPECT_LT(step, 2.0 * PI * 440.0 / RATE * std::sqrt(2.0) * rms(0, tenth) * 1.5);
}

TEST(SoundLimiter, PeaksStayUnderTheCeilingAndLoopsKeepTheirGainAcrossTheSeam) {
  // Two seconds of a steady level with one loud burst at the very end.
  const size_t n = 2 * RATE;
  Stereo in(n);
  for (size_t i = 0; i < n; ++i) in.l[i] = in.r[i] = i >= n - 441 ? 2.0f : 0.5f;
  const float ceiling = db_gain(-1.0);

  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    Stereo out = in;
    limit(out, -1.0, loop);
    float peak = 0.0f;
    for (float v : out.l) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, ceiling * 1.0001f);
    EXPECT_NEAR(out.l[n / 2], 0.5f, 1e-5f);  // a second from the burst the gain is back
    const float gain_first = out.l[0] / in.l[0], gain_last = out.l[n - 1] / in.l[n - 1];
    if (loop) {
      // The burst's gain reduction is still releasing when the loop comes round.
      EXPECT_LT(gain_first, 0.9f);
      EXPECT_NEAR(gain_first, gain_last, 0.01f);
    } else {
      EXPECT_FLOAT_EQ(gain_first, 1.0f);
    }
  }
}
