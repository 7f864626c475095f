// The orchestral tunes: the battle with its deep voices, hard mode's fourth stages and its finale.
#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

namespace {

// Choir::play spreads these four voices over 18 cents, at -9, -3, +3 and +9 cents, and divides
// their level by sqrt(4) = 2. The three formants give bands with q of about 4.6, 7.0 and 11.8. The
// 12 cents of vibrato fade in over each note's first 0.4 s.
std::shared_ptr<Choir> deep_voices() {
  auto c = preset::choir_oh();
  c->voices = 4;
  c->detune_cents = 18.0;
  c->formants = {380.0, 720.0, 2400.0};
  c->vibrato_cents = 12.0;
  return c;
}

// Reshapes the square lead into a single-oscillator tone with a little noise and delayed vibrato.
// tune_orchestral gives it the opening melody.
std::shared_ptr<Synth> flute() {
  auto f = preset::lead_square();
  f->unison = 1;
  f->square = 0.5f;
  f->saw = 0.0f;
  f->noise = 0.04f;
  f->cutoff = 1400.0;
  f->filter_env_octaves = 0.3;
  f->amp = {0.05, 0.3, 0.85, 0.2};
  f->vibrato_cents = 16.0;
  f->vibrato_delay = 0.3;
  return f;
}

}  // namespace

// Every pitched part switches from prog to theme_prog in bars 12-20 and 32-40, where the brass
// theme plays, so the harmony follows the theme's chords.
Song tune_battle() {
  // C minor, 150 BPM: low male voices chanting, taiko and timpani, a string ostinato that never
  // rests and brass that answers; the last bar's timpani roll pulls back to the start.
  Song s(150.0, 40);
  s.reverb_size = 0.85f;
  s.reverb_damping = 0.5f;
  const Progression prog("Cm Cm Ab Bb", 4.0);
  const Progression theme_prog("Cm Ab Fm G", 4.0);

  Track& taiko = s.track(preset::taiko(), -10.0f, 0.0f, 0.3f);
  // The half-density taiko pattern marks the opening bars and bars 20-24. The busier pattern
  // drives the rest.
  add_hits(taiko, s, "x.......x.......", 0, 4);
  add_hits(taiko, s, "x..x..x.x...x...", 4, 20);
  add_hits(taiko, s, "x.......x.......", 20, 24);
  add_hits(taiko, s, "x..x..x.x...x...", 24, 40);
  Track& toms = s.track(preset::tom(90.0), -15.0f, 0.25f, 0.3f);
  add_hits(toms, s, "..............xx..........x.xxxx", 4, 20);
  add_hits(toms, s, "..............xx..........x.xxxx", 24, 40);
  Track& snare = s.track(preset::snare(), -17.0f, -0.1f, 0.3f);
  // The snare plays only under the two theme entries.
  add_hits(snare, s, "....x.......x.......x.......x.oo", 12, 20);
  add_hits(snare, s, "....x.......x.......x.......x.oo", 32, 40);
  Track& crash = s.track(preset::crash(), -23.0f, 0.0f, 0.4f);
  // The crashes mark bars 4, 12, 24 and 32, the starts of sections.
  for (int bar : {4, 12, 24, 32}) crash.add(bar * 4.0, 1.0, 0);
  Track& timp = s.track(preset::timpani(), -13.0f, 0.0f, 0.35f);
  add_bass(timp, s, prog, 4, 12, 36, "R.......R.......");
  add_bass(timp, s, theme_prog, 12, 20, 36, "R.......R.......");
  add_bass(timp, s, prog, 20, 24, 36, "R...............");
  add_bass(timp, s, theme_prog, 32, 40, 36, "R.......R.......");
  // Only the timpani get this extra argument to add_hits. The roll fills bar 39, the last of the
  // 40 bars.
  add_hits(timp, s, "xxxxxxxxxxxxxxxx", 39, 40, 43);

  Track& low = s.track(preset::bass_reese(), -15.0f);
  // The low reese holds one root per pattern through all 40 bars, following whichever progression
  // the section uses.
  add_bass(low, s, prog, 0, 12, 24, "R---------------");
  add_bass(low, s, theme_prog, 12, 20, 24, "R---------------");
  add_bass(low, s, prog, 20, 32, 24, "R---------------");
  add_bass(low, s, theme_prog, 32, 40, 24, "R---------------");

  Track& ostinato = s.track(preset::strings_staccato(), -15.0f, 0.15f, 0.3f);
  add_arp(ostinato, s, prog, 4, 12, 48, "0001000200010302");
  add_arp(ostinato, s, theme_prog, 12, 20, 48, "0001000200010302");
  add_arp(ostinato, s, prog, 24, 32, 48, "0001000200010302");
  add_arp(ostinato, s, theme_prog, 32, 40, 48, "0001000200010302");

  Track& voices = s.track(deep_voices(), -14.0f, -0.1f, 0.5f);
  // Outside the theme sections the voices strike twice per pattern; under the theme they sustain.
  add_chords(voices, s, prog, 0, 12, 43, 3, "x-------x-------");
  add_chords(voices, s, theme_prog, 12, 20, 43, 3);
  add_chords(voices, s, prog, 20, 32, 43, 3, "x-------x-------");
  add_chords(voices, s, theme_prog, 32, 40, 43, 3);
  Track& high_voices = s.track(preset::choir_ah(), -18.0f, 0.2f, 0.55f);
  add_chords(high_voices, s, prog, 20, 24, 60, 3);
  add_chords(high_voices, s, theme_prog, 32, 40, 60, 3);

  Track& stabs = s.track(preset::brass(), -16.0f, 0.25f, 0.3f);
  // The stabs play in the 8 bars before each theme entry (4-12, 24-32), so the two brass tracks
  // never sound together.
  add_chords(stabs, s, prog, 4, 12, 55, 3, "x--.....x--.x-..");
  add_chords(stabs, s, prog, 24, 32, 55, 3, "x--.....x--.x-..");

  // Each 16-unit group follows one chord of theme_prog: C D Eb G over Cm, Ab G F Eb over Ab, F Eb
  // D C over Fm, and B4 D5 over G.
  const char* theme =
      "C5:6 D5:2 Eb5:4 G5:4 Ab5:6 G5:2 F5:4 Eb5:4 F5:6 Eb5:2 D5:4 C5:4 B4:8 D5:8 "
      "C5:6 D5:2 Eb5:4 G5:4 C6:6 Bb5:2 Ab5:4 G5:4 F5:4 Ab5:4 G5:4 F5:4 G5:16";
  Track& brass = s.track(preset::brass(), -12.0f, -0.1f, 0.3f);
  // The brass plays an octave down both times. At bar 32 the strings add the theme as written and
  // scaled by 0.75f, so the last entry sounds in two octaves.
  add_melody(brass, theme, 12 * 4.0, -12.0);
  add_melody(brass, theme, 32 * 4.0, -12.0);
  Track& strings = s.track(preset::strings(), -16.0f, 0.2f, 0.4f);
  add_melody(strings, theme, 32 * 4.0, 0.0, 0.75f);
  return s;
}

Song tune_orchestral() {
  // G minor, 120 BPM: harp and strings open, a flute sings, horns take the theme over a pulsing
  // string ostinato, a darker middle, then everything together before the harp returns.
  Song s(120.0, 36);
  s.reverb_size = 0.88f;
  s.reverb_damping = 0.45f;
  // The song uses a_prog for bars 0-12 and 28-36, b_prog for bars 12-20 and c_prog for bars 20-28,
  // and every pitched part switches in step.
  const Progression a_prog("Gm Eb Cm D", 4.0);
  const Progression b_prog("Gm Bb Eb D", 4.0);
  const Progression c_prog("Cm Gm Ab D", 4.0);

  Track& harp = s.track(preset::harp(), -17.0f, 0.3f, 0.35f);
  add_arp(harp, s, a_prog, 0, 12, 55, "01230123", 0.5, 1.6, 0.8f);
  // The returning harp uses a pattern that turns back down (01232101) instead of the rising
  // 01230123 of the opening.
  add_arp(harp, s, a_prog, 28, 36, 55, "01232101", 0.5, 1.6, 0.7f);
  Track& strings = s.track(preset::strings(), -17.0f, -0.2f, 0.45f);
  add_chords(strings, s, a_prog, 0, 12, 50, 4);
  add_chords(strings, s, b_prog, 12, 20, 50, 4);
  add_chords(strings, s, c_prog, 20, 28, 50, 4);
  add_chords(strings, s, a_prog, 28, 36, 50, 4);
  Track& cellos = s.track(preset::strings(), -16.0f, 0.1f, 0.35f);
  add_bass(cellos, s, a_prog, 4, 12, 31, "R-------R-------");
  add_bass(cellos, s, b_prog, 12, 20, 31, "R-------R-------");
  add_bass(cellos, s, c_prog, 20, 28, 31, "R-------R-------");
  add_bass(cellos, s, a_prog, 28, 36, 31, "R-------R-------");
  Track& ostinato = s.track(preset::strings_staccato(), -17.0f, 0.25f, 0.3f);
  add_arp(ostinato, s, b_prog, 12, 20, 55, "0101010101010101", 0.5);
  // The middle section's ostinato uses 0.25 where the outer sections use 0.5, and a pattern that
  // alternates two upper tones over the lowest.
  add_arp(ostinato, s, c_prog, 20, 28, 55, "0102010201020102", 0.25);
  add_arp(ostinato, s, a_prog, 28, 36, 55, "0101010101010101", 0.5);

  Track& timp = s.track(preset::timpani(), -14.0f, 0.0f, 0.35f);
  add_bass(timp, s, b_prog, 12, 20, 31, "R.......R.....R.");
  add_bass(timp, s, c_prog, 20, 28, 31, "R...............");
  add_bass(timp, s, a_prog, 28, 36, 31, "R.......R.......");
  // The roll fills bar 27 and leads into bar 28, where the harp, flute, horns and cymbal all come
  // back together.
  add_hits(timp, s, "oooooooxxxxxxxxX", 27, 28, 38);
  Track& cymbal = s.track(preset::crash(), -25.0f, 0.0f, 0.5f);
  for (int bar : {12, 28}) cymbal.add(bar * 4.0, 1.0, 0);

  const char* flute_tune =
      "D5:4 G5:4 Bb5:4 A5:4 G5:6 F5:2 Eb5:8 Eb5:4 G5:4 C6:4 Bb5:4 A5:8 F#5:8 "
      "D5:4 G5:4 Bb5:4 D6:4 C6:6 Bb5:2 G5:8 Ab5:4 G5:4 F5:4 Eb5:4 D5:16";
  // The flute's two entries start 24 bars apart. The second, scaled by 0.7f, overlaps the horns'
  // return at bar 28.
  Track& fl = s.track(flute(), -15.0f, -0.1f, 0.4f, 0.1f);
  add_melody(fl, flute_tune, 4 * 4.0);
  add_melody(fl, flute_tune, 28 * 4.0, 0.0, 0.7f);

  const char* horn_tune =
      "G4:8 Bb4:4 D5:4 F5:8 D5:8 Eb5:4 D5:4 C5:4 Bb4:4 A4:12 D5:4 "
      "G4:8 Bb4:4 D5:4 F5:4 G5:4 F5:4 D5:4 Eb5:8 G5:8 F#5:12 D5:4";
  Track& horns = s.track(preset::brass(), -13.0f, 0.1f, 0.35f);
  // The horns play an octave down (-12.0) at bars 12 and 28.
  add_melody(horns, horn_tune, 12 * 4.0, -12.0);
  add_melody(horns, horn_tune, 28 * 4.0, -12.0, 0.7f);
  Track& mid = s.track(preset::strings(), -14.0f, 0.0f, 0.4f);
  // Each pair of 8-unit notes spells one chord of c_prog: Eb G over Cm, D Bb over Gm, C Eb over
  // Ab, D F# over D. The second pass ends on A5:16 over D.
  add_melody(mid, "Eb5:8 G5:8 D5:8 Bb4:8 C5:8 Eb5:8 D5:8 F#5:8 G5:8 Eb5:8 D5:8 G5:8 Ab5:8 C6:8 A5:16",
             20 * 4.0, 0.0, 0.8f);
  return s;
}

Song tune_final_hard() {
  // C minor, 132 BPM, the last fight: choir and low brass open, the full orchestra drives a march
  // over taiko, the voices take a hushed turn, and the theme returns an octave higher.
  Song s(132.0, 40);
  s.reverb_size = 0.88f;
  s.reverb_damping = 0.45f;
  // prog drives bars 0-20 and 28-40, and turn drives the hushed bars 20-28.
  const Progression prog("Cm Ab Eb Bb", 4.0);
  const Progression turn("Fm Cm G G", 4.0);

  Track& taiko = s.track(preset::taiko(), -10.0f, 0.0f, 0.3f);
  // The taiko starts at bar 4, after the opening of voices, low brass and sub. Its pattern thins
  // in the turn and fills out after it.
  add_hits(taiko, s, "x.....x.x.......", 4, 20);
  add_hits(taiko, s, "x.......x.......", 20, 28);
  add_hits(taiko, s, "x.....x.x...x.x.", 28, 40);
  Track& snare = s.track(preset::snare(), -16.0f, 0.0f, 0.3f);
  add_hits(snare, s, "x.oox.oox.oox.ox", 12, 20);
  add_hits(snare, s, "x.oox.oox.oox.ox", 28, 40);
  // This fill in bar 27 leads the turn back into the march and the theme's return at bar 28.
  add_hits(snare, s, "x.x.x.x.xxxxXXXX", 27, 28);
  Track& crash = s.track(preset::crash(), -23.0f, 0.0f, 0.4f);
  for (int bar : {4, 12, 28, 36}) crash.add(bar * 4.0, 1.0, 0);
  Track& timp = s.track(preset::timpani(), -12.0f, 0.0f, 0.35f);
  // Two timpani rolls, in bars 3 and 39, lead into the march at bar 4 and into the end of the
  // song.
  add_hits(timp, s, "x.x.x.x.xxxxxxxx", 3, 4, 34);
  add_bass(timp, s, prog, 4, 20, 36, "R.......R.......");
  add_bass(timp, s, prog, 28, 40, 36, "R.......R.......");
  add_hits(timp, s, "xxxxxxxxxxxxxxxx", 39, 40, 34);

  Track& low = s.track(preset::bass_sub(), -15.0f);
  add_bass(low, s, prog, 0, 20, 24, "R---------------");
  add_bass(low, s, turn, 20, 28, 24, "R---------------");
  add_bass(low, s, prog, 28, 40, 24, "R---------------");
  Track& ostinato = s.track(preset::strings_staccato(), -15.0f, 0.2f, 0.3f);
  add_arp(ostinato, s, prog, 4, 20, 48, "0102010201020102");
  add_arp(ostinato, s, prog, 28, 40, 48, "0102010201020102");
  Track& strings = s.track(preset::strings(), -17.0f, -0.2f, 0.45f);
  add_chords(strings, s, prog, 4, 20, 55, 4);
  add_chords(strings, s, turn, 20, 28, 55, 4);
  add_chords(strings, s, prog, 28, 40, 55, 4);
  Track& voices = s.track(deep_voices(), -14.0f, 0.0f, 0.5f);
  // The deep voices sing only bars 0-4, then drop out while the march builds, and return at the
  // turn for the rest of the song.
  add_chords(voices, s, prog, 0, 4, 43, 3);
  add_chords(voices, s, turn, 20, 28, 43, 3);
  add_chords(voices, s, prog, 28, 40, 43, 3);
  Track& high_voices = s.track(preset::choir_ah(), -17.0f, 0.15f, 0.55f);
  add_chords(high_voices, s, turn, 20, 28, 60, 3);
  add_chords(high_voices, s, prog, 36, 40, 60, 3);
  Track& harp = s.track(preset::harp(), -18.0f, 0.35f, 0.35f);
  // The harp plays only in the turn, under the high voices.
  add_arp(harp, s, turn, 20, 28, 60, "01230123", 0.5, 1.6, 0.8f);

  Track& low_brass = s.track(preset::brass(), -14.0f, -0.15f, 0.3f);
  add_chords(low_brass, s, prog, 0, 4, 48, 3);
  // The low brass opens with held chords in bars 0-4, then plays a rhythmic figure in bars 4-12
  // until the theme enters at bar 12. It returns in bars 36-40.
  add_chords(low_brass, s, prog, 4, 12, 48, 3, "x--.x--.x-x-x---");
  add_chords(low_brass, s, prog, 36, 40, 48, 3, "X--.x--.x-x-X---");

  // Each 16-unit group follows one chord of prog: G C Eb D over Cm, C Bb Ab over Ab, G Bb Eb G
  // over Eb, F D over Bb. The second half ends on D5:16 over Bb.
  const char* theme =
      "G4:4 C5:4 Eb5:4 D5:4 C5:6 Bb4:2 Ab4:8 G4:4 Bb4:4 Eb5:4 G5:4 F5:8 D5:8 "
      "G4:4 C5:4 Eb5:4 G5:4 Ab5:6 G5:2 F5:4 Eb5:4 G5:4 F5:4 Eb5:4 Bb4:4 D5:16";
  Track& brass = s.track(preset::brass(), -12.0f, 0.0f, 0.3f);
  // At bar 12 the brass plays an octave below the violins. At bar 28 both move up an octave, so
  // they stay an octave apart.
  add_melody(brass, theme, 12 * 4.0, -12.0);
  add_melody(brass, theme, 28 * 4.0);
  Track& violins = s.track(preset::strings(), -15.0f, 0.2f, 0.4f);
  add_melody(violins, theme, 12 * 4.0, 0.0, 0.8f);
  add_melody(violins, theme, 28 * 4.0, 12.0, 0.7f);
  return s;
}

}  // namespace snd
