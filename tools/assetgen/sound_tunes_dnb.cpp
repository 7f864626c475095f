// The two drum and bass tunes: a warm, rolling one for normal mode and a dark one for hard mode.
#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

// Every bar range in this song ends at or before 48, the second Song argument. crash.add is given
// bar * 4.0, so bar 8 is passed as 32.0.
Song tune_drum_and_bass() {
  // E minor, 172 BPM, liquid: two-step breaks, a reese bass, electric piano and a long-lined tune
  // over lush ninth chords.
  Song s(172.0, 48);
  s.reverb_size = 0.8f;
  s.echo_beats = 1.5;
  s.echo_feedback = 0.35f;
  // Only the last two chords carry an explicit :4. The reese, sub, keys, pad and arp all read this
  // one progression, so editing it moves every harmonic part together.
  const Progression prog("Em9 Cmaj7 Am9 B7sus4:4 B7:4", 8.0);

  Track& kick = s.track(preset::kick(), -10.0f);
  // Kick and snare cover bars 8-24 and 32-48 only, which leaves bars 24-32 to the sub and to the
  // lead, which enters at bar 24.
  add_hits(kick, s, "x.........x.....x.........x..x..", 8, 24);
  add_hits(kick, s, "x.........x.....x.........x..x..", 32, 48);
  Track& snare = s.track(preset::snare(), -13.0f, 0.0f, 0.18f);
  add_hits(snare, s, "....x..o.o..x.......x..o.o..x..o", 8, 24);
  // The main snare pattern stops at bar 47 so the one-bar fill on the next line has the last bar
  // to itself.
  add_hits(snare, s, "....x..o.o..x.......x..o.o..x..o", 32, 47);
  add_hits(snare, s, "....x...x.x.xxxx", 47, 48);
  // A sparse snare of its own plays in bars 4-8, after the hats start and before the full break at
  // bar 8.
  add_hits(snare, s, "............x...............x...", 4, 8);
  Track& hat = s.track(preset::hat_closed(), -27.0f, 0.25f);
  add_hits(hat, s, "x.x.x.x.x.x.x.xg", 4, 48);
  Track& ride = s.track(preset::ride(), -31.0f, -0.3f, 0.1f);
  // The ride plays in the same bar ranges as the bell arp, 16-24 and 40-48.
  add_hits(ride, s, "x...x...x...x...", 16, 24);
  add_hits(ride, s, "x...x...x...x...", 40, 48);
  Track& crash = s.track(preset::crash(), -24.0f, 0.0f, 0.3f);
  for (int bar : {8, 16, 32, 40}) crash.add(bar * 4.0, 1.0, 0);

  Track& reese = s.track(preset::bass_reese(), -13.0f);
  // The reese rests in bars 24-32, and the sub below holds a single root through that gap.
  add_bass(reese, s, prog, 8, 24, 28, "R-----R---R-----R-------R--.R-O-");
  add_bass(reese, s, prog, 32, 48, 28, "R-----R---R-----R-------R--.R-O-");
  Track& sub = s.track(preset::bass_sub(), -16.0f);
  add_bass(sub, s, prog, 24, 32, 28, "R-------------------------------");

  Track& keys = s.track(preset::epiano(), -16.0f, -0.15f, 0.35f, 0.15f);
  add_chords(keys, s, prog, 0, 48, 55, 5, "x-----x---x-----x-------x-------");
  Track& pad = s.track(preset::pad_warm(), -19.0f, 0.1f, 0.5f);
  add_chords(pad, s, prog, 0, 48, 59, 4);

  Track& arp = s.track(preset::bell(), -21.0f, 0.3f, 0.35f, 0.35f);
  add_arp(arp, s, prog, 16, 24, 64, "0.2.1.3.2.4.3.1.", 0.25, 1.2, 0.6f);
  add_arp(arp, s, prog, 40, 48, 64, "0.2.1.3.2.4.3.1.", 0.25, 1.2, 0.6f);

  // Each quoted line's :n lengths add up to 64. The lead enters at bar 24 and restarts every 8
  // bars.
  const char* tune =
      "B4:6 D5:2 E5:8 G5:4 F#5:4 E5:4 D5:4 E5:8 B4:8 G4:4 A4:4 B4:4 C5:4 "
      "A4:6 C5:2 E5:8 D5:4 C5:4 B4:4 A4:4 B4:8 E5:4 D5:4 D#5:8 F#5:8";
  // The preset is reshaped before s.track receives it.
  auto voice = preset::lead_square();
  voice->cutoff = 1500.0;
  voice->amp = {0.03, 0.4, 0.8, 0.3};
  Track& lead = s.track(voice, -15.0f, 0.0f, 0.35f, 0.25f);
  add_melody(lead, tune, 24 * 4.0);
  add_melody(lead, tune, 32 * 4.0);
  // The third entry is raised an octave (12.0) and scaled by 0.75f, and it sits over the second
  // bell arp in bars 40-48.
  add_melody(lead, tune, 40 * 4.0, 12.0, 0.75f);
  return s;
}

Song tune_drum_and_bass_dark() {
  // F minor, 174 BPM, dark and busy: ghost-noted breaks, a growling bass that opens and closes,
  // off-beat stabs and a restless lead; a half-time breakdown of low voices in the middle.
  Song s(174.0, 48);
  s.reverb_size = 0.75f;
  s.echo_beats = 0.75;
  // Each chord here is opened by one 32-unit line of the riff below: C F Ab C over Fm, Db F Ab Db
  // over Db, Bb Db F Bb over Bbm, and C E G C over C.
  const Progression prog("Fm Db Bbm C", 8.0);

  Track& kick = s.track(preset::kick(), -10.0f);
  add_hits(kick, s, "x.........x.x...x.........x.....", 8, 24);
  add_hits(kick, s, "x.........x.x...x.........x.....", 32, 48);
  // In bars 24-32 the kick and snare drop to one stroke each per pattern, and the growl rests
  // there while the sub holds the roots.
  add_hits(kick, s, "x...............x...............", 24, 32);
  Track& snare = s.track(preset::rock_snare(), -13.0f, 0.0f, 0.15f);
  add_hits(snare, s, "....x.go.g..x.g.go..x..g..gox..g", 8, 24);
  add_hits(snare, s, "....x.go.g..x.g.go..x..g..gox..g", 32, 47);
  add_hits(snare, s, "....x.xxx.xxXXXX", 47, 48);
  add_hits(snare, s, "........x.......", 24, 32);
  // This fill in bar 7 leads into bar 8, where the kick, growl, stabs and first crash all begin.
  add_hits(snare, s, "x.x.x.x.xxxxXXXX", 7, 8);
  Track& hat = s.track(preset::hat_closed(), -27.0f, 0.25f);
  add_hits(hat, s, "xgxgxgxgxgxgxgxg", 0, 48);
  Track& crash = s.track(preset::crash(), -24.0f, 0.0f, 0.3f);
  for (int bar : {8, 24, 32, 40}) crash.add(bar * 4.0, 1.0, 0);

  auto growl = preset::bass_reese();
  // These settings alter the reese preset before it becomes the growl.
  growl->detune_cents = 40.0;
  growl->filter_env_octaves = 2.0;
  growl->filter_env = {0.08, 0.25, 0.0, 0.1};
  growl->resonance = 0.35;
  Track& bass = s.track(growl, -13.0f);
  add_bass(bass, s, prog, 8, 24, 29, "R--R--R-.R-R--O-");
  add_bass(bass, s, prog, 32, 48, 29, "R--R--R-.R-R--O-");
  Track& sub = s.track(preset::bass_sub(), -15.0f);
  add_bass(sub, s, prog, 24, 32, 29, "R-------------------------------");

  auto stab_synth = preset::pad_supersaw();
  stab_synth->amp = {0.002, 0.1, 0.0, 0.1};
  stab_synth->cutoff = 1800.0;
  Track& stabs = s.track(stab_synth, -18.0f, 0.0f, 0.25f, 0.3f);
  // Stabs play only in the two busy sections, the same ranges as the growl.
  add_chords(stabs, s, prog, 8, 24, 60, 3, "..x.......x..x..");
  add_chords(stabs, s, prog, 32, 48, 60, 3, "..x.......x..x..");

  auto voices = preset::choir_oh();
  // Choir::play adds transpose to each note's pitch, so 0.0 leaves the chords at the pitches
  // add_chords gives.
  voices->transpose = 0.0;
  Track& choir = s.track(voices, -18.0f, 0.0f, 0.5f);
  // The choir fills bars 0-8 and 24-32, and the pad below fills bars 8-24 and 32-48, so the two
  // alternate without overlap.
  add_chords(choir, s, prog, 0, 8, 48, 3);
  add_chords(choir, s, prog, 24, 32, 48, 3);
  Track& pad = s.track(preset::pad_warm(), -21.0f, 0.0f, 0.45f);
  add_chords(pad, s, prog, 8, 24, 53, 3);
  add_chords(pad, s, prog, 32, 48, 53, 3);

  const char* riff =
      "C5:2 F5:2 Ab5:2 C6:2 Bb5:4 Ab5:4 G5:4 F5:2 Eb5:2 F5:8 "
      "Db5:2 F5:2 Ab5:2 Db6:2 C6:4 Ab5:4 F5:8 Ab5:4 Bb5:4 "
      "Bb4:2 Db5:2 F5:2 Bb5:2 Ab5:4 F5:4 Db5:4 C5:4 Bb4:8 "
      "C5:2 E5:2 G5:2 C6:2 Bb5:4 G5:4 E5:8 G5:4 C5:4";
  auto saw_lead = preset::lead_saw();
  saw_lead->cutoff = 1900.0;
  Track& lead = s.track(saw_lead, -15.0f, 0.0f, 0.25f, 0.3f);
  // The saw lead plays the riff an octave down (-12.0) at bars 16 and 40, and the bells take it
  // unshifted in the bar 24 breakdown.
  add_melody(lead, riff, 16 * 4.0, -12.0);
  add_melody(lead, riff, 40 * 4.0, -12.0);
  Track& bells = s.track(preset::bell(), -20.0f, 0.3f, 0.4f, 0.35f);
  add_melody(bells, riff, 24 * 4.0, 0.0, 0.55f);
  return s;
}

}  // namespace snd
