// The guitar-driven tunes: digital rock for hard mode's first stages and the heroic rock-orchestral
// piece for normal mode's final stages.
#include <string>

#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

namespace {

// Power chords in root position: root, fifth and octave struck together with `rhythm` ('R' strikes).
void chug(Track& track, const Song& song, const Progression& prog, int first_bar, int end_bar, int low,
          const std::string& rhythm) {
  // The copies keep every character other than 'R', so all three layers share the same lengths and
  // rests. For "R-R-" the copies are "F-F-" and "O-O-".
  std::string fifth = rhythm, octave = rhythm;
  for (char& c : fifth)
    if (c == 'R') c = 'F';
  for (char& c : octave)
    if (c == 'R') c = 'O';
  // The root uses add_bass's default for its last argument, while the fifth and octave layers pass
  // 0.8f and 0.7f.
  add_bass(track, song, prog, first_bar, end_bar, low, rhythm);
  add_bass(track, song, prog, first_bar, end_bar, low, fifth, 0.8f);
  add_bass(track, song, prog, first_bar, end_bar, low, octave, 0.7f);
}

}  // namespace

Song tune_digital_rock() {
  // E minor, 150 BPM: a chugging riff, a singing chorus over open power chords, chiptune arpeggios
  // and a half-time bridge; the outro riff runs back into the intro.
  Song s(150.0, 44);
  s.reverb_size = 0.65f;
  s.echo_beats = 0.75;
  // The riff's lengths (3 1 2 2 3 1 2 2) add up to 16 with a unit of 1.0. riff_chords repeats the
  // same lengths with full chords, so the chip arpeggio changes chord together with the guitar and
  // bass.
  const Progression riff("E5:3 G5:1 A5:2 E5:2 E5:3 G5:1 D5:2 C5:2", 1.0);
  const Progression chorus("E5 C5 G5 D5", 4.0);
  // The pad in the bridge uses an inline Progression, "C D Em Em", that follows these names with
  // triads.
  const Progression bridge("C5 D5 E5 E5", 4.0);
  const Progression riff_chords("Em:3 G:1 A:2 Em:2 Em:3 G:1 D:2 C:2", 1.0);
  const Progression chorus_chords("Em C G D", 4.0);

  Track& kick = s.track(preset::kick(), -10.0f);
  // The kick pattern changes per section: riff sections, busier choruses, a half-time bridge in
  // bars 28-32, and nothing in the intro bars 0-4.
  add_hits(kick, s, "x.....x.x.....x.", 4, 12);
  add_hits(kick, s, "x.....x.x.x...x.", 12, 20);
  add_hits(kick, s, "x.....x.x.....x.", 20, 28);
  add_hits(kick, s, "x.......x.......", 28, 32);
  add_hits(kick, s, "x.....x.x.x...x.", 32, 40);
  add_hits(kick, s, "x.....x.x.....x.", 40, 44);
  Track& snare = s.track(preset::rock_snare(), -12.0f, 0.0f, 0.2f);
  add_hits(snare, s, "....x.......x...", 4, 28);
  add_hits(snare, s, "........x.......", 28, 32);
  add_hits(snare, s, "....x.......x...", 32, 43);
  add_hits(snare, s, "x.x.x.x.xxxxXXXX", 43, 44);
  // The hats play through the intro, riff and bridge sections, and the ride takes over in the two
  // chorus sections, 12-20 and 32-40.
  Track& hat = s.track(preset::hat_closed(), -26.0f, 0.25f);
  add_hits(hat, s, "x.x.x.x.x.x.x.x.", 0, 12);
  add_hits(hat, s, "x.x.x.x.x.x.x.x.", 20, 32);
  add_hits(hat, s, "x.x.x.x.x.x.x.x.", 40, 44);
  Track& ride = s.track(preset::ride(), -28.0f, -0.3f, 0.1f);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 12, 20);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 32, 40);
  Track& crash = s.track(preset::crash(), -22.0f, 0.0f, 0.3f);
  for (int bar : {4, 12, 16, 20, 28, 32, 36, 40}) crash.add(bar * 4.0, 1.0, 0);
  Track& toms = s.track(preset::tom(110.0), -15.0f, 0.2f, 0.2f);
  // The two tom tracks interlock in bars 11 and 31: the high tom strikes steps 8, 9 and 11, and
  // the low tom takes steps 12-15, just before each chorus.
  add_hits(toms, s, "........xx.x....", 11, 12);
  add_hits(toms, s, "........xx.x....", 31, 32);
  Track& low_toms = s.track(preset::tom(75.0), -15.0f, -0.2f, 0.2f);
  add_hits(low_toms, s, "............xxxx", 11, 12);
  add_hits(low_toms, s, "............xxxx", 31, 32);

  Track& guitar = s.track(preset::power_guitar(), -13.0f, 0.0f, 0.12f);
  // The guitar power chords sit from note 40 upward, and the bass below starts from 28.
  chug(guitar, s, riff, 4, 12, 40, "R-R-R-R-R-R-R-R-");
  chug(guitar, s, chorus, 12, 20, 40, "R-------R-R-R-R-");
  chug(guitar, s, riff, 20, 28, 40, "R-R-R-R-R-R-R-R-");
  chug(guitar, s, bridge, 28, 32, 40, "R---------------");
  chug(guitar, s, chorus, 32, 40, 40, "R-------R-R-R-R-");
  chug(guitar, s, riff, 40, 44, 40, "R-R-R-R-R-R-R-R-");
  auto muted = preset::power_guitar();
  muted->cutoff = 700.0;
  muted->amp = {0.002, 0.1, 0.2, 0.05};
  Track& intro_guitar = s.track(muted, -18.0f, 0.0f, 0.1f);
  // The intro plays only in bars 0-4 and strikes on every step with the cut-down, short-envelope
  // guitar.
  chug(intro_guitar, s, riff, 0, 4, 40, "RRRRRRRRRRRRRRRR");

  Track& bass = s.track(preset::bass_rock(), -13.0f);
  add_bass(bass, s, riff, 4, 12, 28, "R-R-R-R-R-R-R-R-");
  add_bass(bass, s, chorus, 12, 20, 28, "R-R-R-R-R-R-R-R-");
  add_bass(bass, s, riff, 20, 28, 28, "R-R-R-R-R-R-R-R-");
  add_bass(bass, s, bridge, 28, 32, 28, "R-------R-------");
  add_bass(bass, s, chorus, 32, 40, 28, "R-R-R-R-R-R-R-R-");
  add_bass(bass, s, riff, 40, 44, 28, "R-R-R-R-R-R-R-R-");

  auto chip = preset::lead_square();
  // These settings make the square lead a single, vibrato-free, bright pulse with no filter sweep.
  chip->unison = 1;
  chip->pulse_width = 0.25f;
  chip->vibrato_cents = 0.0;
  chip->amp = {0.001, 0.08, 0.3, 0.04};
  chip->cutoff = 4000.0;
  chip->filter_env_octaves = 0.0;
  Track& arp = s.track(chip, -20.0f, 0.2f, 0.15f, 0.25f);
  // The intro arpeggio uses add_arp's defaults. The later entries pass 0.25, 0.8 and a level of
  // their own.
  add_arp(arp, s, riff_chords, 0, 4, 64, "0123");
  add_arp(arp, s, riff_chords, 20, 28, 64, "0123", 0.25, 0.8, 0.7f);
  add_arp(arp, s, chorus_chords, 32, 40, 64, "0213", 0.25, 0.8, 0.55f);

  // The chorus tune plays at bars 12 and 32, the starts of the two chorus sections.
  const char* chorus_tune =
      "B4:4 E5:4 G5:4 F#5:4 E5:6 D5:2 C5:8 D5:4 G5:4 B5:4 A5:4 F#5:8 D5:8 "
      "B4:4 E5:4 G5:4 A5:4 B5:6 A5:2 G5:8 G5:4 F#5:4 D5:4 B4:4 D5:8 F#5:8";
  Track& lead = s.track(preset::lead_saw(), -13.0f, 0.0f, 0.25f, 0.2f);
  add_melody(lead, chorus_tune, 12 * 4.0);
  add_melody(lead, chorus_tune, 32 * 4.0);
  Track& bridge_lead = s.track(preset::lead_square(), -15.0f, 0.0f, 0.35f, 0.3f);
  // This line's lengths add up to 64, and it plays only over the bridge at bar 28.
  add_melody(bridge_lead, "E5:8 G5:8 F#5:8 A5:8 B5:16 G5:8 F#5:8", 28 * 4.0);
  Track& pad = s.track(preset::pad_warm(), -21.0f, 0.0f, 0.4f);
  add_chords(pad, s, chorus_chords, 12, 20, 55, 3);
  add_chords(pad, s, Progression("C D Em Em", 4.0), 28, 32, 55, 3);
  add_chords(pad, s, chorus_chords, 32, 40, 55, 3);
  return s;
}

// The song runs as a brass call in bars 0-4, the main section in 4-20, a half-time middle in 20-28
// and the main section again in 28-36. The call returns over everything in 36-44.
Song tune_final_normal() {
  // D minor, 144 BPM, heroic: a brass call, driving guitars and strings, a proud brass theme, a
  // choir-lit middle section and a drum fill that throws the end back to the call.
  Song s(144.0, 44);
  s.reverb_size = 0.82f;
  s.echo_beats = 0.75;
  const Progression main_prog("Dm Bb C A", 4.0);
  // main_power follows main_prog's roots with power-chord names for chug. mid_prog has no power
  // version because the guitars rest in bars 20-28.
  const Progression main_power("D5 Bb5 C5 A5", 4.0);
  const Progression mid_prog("Gm Dm Bb A", 4.0);

  Track& kick = s.track(preset::kick_deep(), -10.0f);
  add_hits(kick, s, "x.....x.x.....x.", 4, 20);
  add_hits(kick, s, "x.......x.......", 20, 28);
  add_hits(kick, s, "x.....x.x.x...x.", 28, 44);
  Track& snare = s.track(preset::rock_snare(), -12.0f, 0.0f, 0.25f);
  add_hits(snare, s, "....x.......x...", 4, 20);
  add_hits(snare, s, "........x.......", 20, 28);
  add_hits(snare, s, "....x.......x...", 28, 43);
  // This fill in bar 19 leads into the half-time middle at bar 20.
  add_hits(snare, s, "x.x.x.x.xxxxXXXX", 19, 20);
  Track& hat = s.track(preset::hat_closed(), -27.0f, 0.25f);
  add_hits(hat, s, "x.x.x.x.x.x.x.x.", 4, 44);
  Track& crash = s.track(preset::crash(), -22.0f, 0.0f, 0.35f);
  for (int bar : {4, 12, 20, 28, 36}) crash.add(bar * 4.0, 1.0, 0);
  Track& toms = s.track(preset::tom(100.0), -14.0f, 0.2f, 0.25f);
  // The tom tracks split the final fill in bar 43: the high tom takes the first half-bar, and the
  // low tom takes the second, ending in uppercase strokes.
  add_hits(toms, s, "xx.xxx.x........", 43, 44);
  Track& low_toms = s.track(preset::tom(68.0), -14.0f, -0.2f, 0.25f);
  add_hits(low_toms, s, "........xx.xXXXX", 43, 44);
  Track& timp = s.track(preset::timpani(), -13.0f, 0.0f, 0.3f);
  // The timpani back the opening call and the two theme entries, but rest in the middle and in the
  // final call.
  add_bass(timp, s, main_prog, 0, 4, 38, "R.....R.R.......");
  add_bass(timp, s, main_prog, 12, 20, 38, "R...............");
  add_bass(timp, s, main_prog, 28, 36, 38, "R.......R.......");

  auto call = preset::brass();
  Track& horns = s.track(call, -13.0f, 0.0f, 0.3f);
  // The closing call spans 8 bars instead of 4, and its pattern adds a stroke at step 14.
  add_chords(horns, s, main_prog, 0, 4, 57, 3, "X-----x-x-------");
  add_chords(horns, s, main_prog, 36, 44, 57, 3, "X-----x-x-----x-");

  Track& guitar = s.track(preset::power_guitar(), -14.0f, 0.0f, 0.12f);
  chug(guitar, s, main_power, 4, 20, 38, "R-R-R-R-R-R-R-R-");
  chug(guitar, s, main_power, 28, 44, 38, "R-R-R-R-R-R-R-R-");
  Track& bass = s.track(preset::bass_rock(), -13.0f);
  add_bass(bass, s, main_prog, 4, 20, 26, "R-R-R-R-R-R-R-R-");
  add_bass(bass, s, mid_prog, 20, 28, 26, "R-------R-------");
  add_bass(bass, s, main_prog, 28, 44, 26, "R-R-R-R-R-R-R-R-");

  Track& ostinato = s.track(preset::strings_staccato(), -17.0f, 0.2f, 0.25f);
  // The ostinato drives only the first main section and the final call. The strings and choir take
  // over in bars 12-36.
  add_arp(ostinato, s, main_prog, 4, 12, 62, "0102010201020102");
  add_arp(ostinato, s, main_prog, 36, 44, 62, "0102010201020102");
  Track& strings = s.track(preset::strings(), -18.0f, -0.2f, 0.45f);
  add_chords(strings, s, main_prog, 12, 20, 50, 4);
  add_chords(strings, s, mid_prog, 20, 28, 50, 4);
  add_chords(strings, s, main_prog, 28, 36, 50, 4);
  Track& choir = s.track(preset::choir_ah(), -17.0f, 0.0f, 0.5f);
  add_chords(choir, s, mid_prog, 20, 28, 55, 3);
  add_chords(choir, s, main_prog, 28, 36, 55, 3);

  // Each 16-unit group follows one chord of main_prog: D A D E F over Dm, F D Bb D over Bb, E C G
  // F over C, and E C# A over A.
  const char* theme =
      "D5:4 A4:4 D5:2 E5:2 F5:4 F5:4 D5:4 Bb4:4 D5:4 E5:4 C5:4 G5:6 F5:2 E5:8 C#5:4 A4:4 "
      "D5:4 A4:4 D5:2 E5:2 F5:4 G5:4 F5:4 D5:4 F5:4 G5:4 A5:4 C6:4 Bb5:2 A5:2 A5:16";
  Track& brass = s.track(preset::brass(), -12.0f, 0.0f, 0.3f);
  add_melody(brass, theme, 12 * 4.0);
  add_melody(brass, theme, 28 * 4.0);
  Track& high = s.track(preset::lead_saw(), -17.0f, 0.25f, 0.3f, 0.2f);
  // At bar 28 the saw lead doubles the brass theme an octave up, scaled by 0.6f.
  add_melody(high, theme, 28 * 4.0, 12.0, 0.6f);
  Track& mid_tune = s.track(preset::strings(), -15.0f, 0.0f, 0.4f);
  // The two middle phrases are 64 units each and start 4 bars apart. The first ends on E5 and C#5,
  // and the second closes on a held A5.
  add_melody(mid_tune, "Bb4:8 D5:8 A4:8 F5:8 D5:8 F5:4 Bb5:4 A5:8 E5:4 C#5:4", 20 * 4.0);
  add_melody(mid_tune, "Bb4:8 D5:8 A4:8 F5:8 D5:8 F5:4 Bb5:4 A5:16", 24 * 4.0);
  return s;
}

}  // namespace snd
