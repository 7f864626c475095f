// The club tunes of normal mode: house for the first stages, trance for the third set.
#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

// Describes the song as data only; rendering comes later. 40 bars of 4 beats make 160 beats, about
// 77.4 s at 124 BPM.
Song tune_house() {
  // A minor, 124 BPM: four to the floor, off-beat hats, electric piano stabs and a sung-like hook.
  Song s(124.0, 40);
  // In add_reverb this gives a comb feedback of 0.7 + 0.28 × 0.72 = 0.9016.
  s.reverb_size = 0.72f;
  s.echo_beats = 0.75;
  // frame_of delays each odd sixteenth by 0.08 × 0.25 = 0.02 beats, about 9.7 ms here. echo_beats
  // 0.75 also falls on an odd sixteenth, so the echo delay becomes 0.77 beats.
  s.swing = 0.08;
  const Progression prog("Am7 Dm7 G7sus4 Cmaj7", 4.0);

  // Levels set each track's loudness while it plays, since render_frames divides by the track's
  // RMS over its notes.
  Track& kick = s.track(preset::kick(), -9.0f);
  add_hits(kick, s, "x...x...x...x...", 0, 24);
  add_hits(kick, s, "x...x...x...x...", 28, 40);
  // Called once the kick's hits are in place; pumping tracks are ducked only at s.pump_beats.
  pump_from(s, kick);
  Track& clap = s.track(preset::clap(), -17.0f, 0.0f, 0.2f);
  add_hits(clap, s, "....x.......x...", 8, 24);
  add_hits(clap, s, "....x.......x...", 28, 40);
  Track& open = s.track(preset::hat_open(), -26.0f, 0.2f, 0.08f);
  add_hits(open, s, "..x...x...x...x.", 2, 24);
  add_hits(open, s, "..x...x...x...x.", 28, 40);
  Track& shaker = s.track(preset::shaker(), -29.0f, -0.3f);
  add_hits(shaker, s, "xgxgxgxgxgxgxgxg", 4, 40);
  // Kept separate from clap, so the fill gets its own level and a wetter send.
  Track& roll = s.track(preset::clap(), -20.0f, 0.0f, 0.25f);
  add_hits(roll, s, "x...x...x.x.xxxx", 27, 28);
  Track& crash = s.track(preset::crash(), -24.0f, 0.0f, 0.3f);
  // bar × 4.0 turns bars into beats, since beats_per_bar stays 4: bar 16 is beat 64. All the
  // crashes share pitch and length, so the track renders the hit once and replays it.
  for (int bar : {8, 16, 28}) crash.add(bar * 4.0, 1.0, 0);

  Track& bass = s.track(preset::bass_sub(), -12.0f);
  // On a kick the bass drops to 1 − 0.4 = 0.6 of its gain; halfway through the recovery the shape
  // is 0.25 and the gain 0.9.
  bass.pump = 0.4f;
  add_bass(bass, s, prog, 4, 24, 33, "..R-..R-..R-.RO-");
  add_bass(bass, s, prog, 28, 40, 33, "..R-..R-..R-.RO-");

  Track& keys = s.track(preset::epiano(), -15.0f, -0.1f, 0.3f, 0.12f);
  keys.pump = 0.25f;
  add_chords(keys, s, prog, 8, 40, 57, 4, "x..x..x...x..x..");
  Track& pad = s.track(preset::pad_warm(), -20.0f, 0.1f, 0.45f);
  pad.pump = 0.45f;
  add_chords(pad, s, prog, 0, 8, 60, 3);
  add_chords(pad, s, prog, 24, 40, 60, 3);

  const char* hook =
      "E5:3 C5:3 A4:2 C5:2 E5:2 G5:4 F5:3 D5:3 A4:2 C5:4 D5:4 "
      "D5:3 C5:3 G4:2 C5:2 D5:2 F5:4 E5:3 B4:3 G4:2 E5:8";
  // Adjusted before s.track takes it; from then on the track holds it as const.
  auto voice = preset::lead_square();
  voice->square = 0.6f;
  voice->saw = 0.4f;
  voice->cutoff = 1600.0;
  voice->amp = {0.02, 0.3, 0.8, 0.2};
  Track& lead = s.track(voice, -14.0f, 0.0f, 0.3f, 0.25f);
  for (int bar : {16, 20, 32, 36}) add_melody(lead, hook, bar * 4.0);
  Track& bell = s.track(preset::bell(), -20.0f, 0.3f, 0.35f, 0.3f);
  add_melody(bell, hook, 24 * 4.0, 12.0, 0.6f);
  add_melody(bell, hook, 36 * 4.0, 12.0, 0.5f);
  return s;
}

// 160 beats at 138 BPM last about 69.6 s; the reverb feedback comes to 0.938.
Song tune_trance() {
  // G minor, 138 BPM, two bars a chord: rolling bass, gated supersaws, a soaring lead and a
  // breakdown that builds back into the drop; the end rolls on into the intro's groove.
  Song s(138.0, 40);
  s.reverb_size = 0.85f;
  s.echo_beats = 0.75;
  // Each echo bounce is 0.4 of the one before: 1, 0.4, 0.16.
  s.echo_feedback = 0.4f;
  const Progression prog("Gm Eb Bb F", 8.0);

  Track& kick = s.track(preset::kick_deep(), -9.0f);
  add_hits(kick, s, "x...x...x...x...", 0, 20);
  add_hits(kick, s, "x...x...x...x...", 28, 40);
  pump_from(s, kick);
  Track& clap = s.track(preset::clap(), -18.0f, 0.0f, 0.25f);
  add_hits(clap, s, "....x.......x...", 4, 20);
  add_hits(clap, s, "....x.......x...", 28, 40);
  Track& open = s.track(preset::hat_open(), -26.0f, 0.2f, 0.1f);
  add_hits(open, s, "..x...x...x...x.", 0, 20);
  add_hits(open, s, "..x...x...x...x.", 28, 40);
  Track& ride = s.track(preset::ride(), -30.0f, -0.3f, 0.1f);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 12, 20);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 28, 36);
  Track& roll = s.track(preset::snare(), -18.0f, 0.0f, 0.3f);
  add_hits(roll, s, "x...x...x...x...x.x.x.x.x.x.x.x.xxxxxxxxxxxxxxxxXXXXXXXXXXXXXXXX", 24, 28);
  Track& crash = s.track(preset::crash(), -23.0f, 0.0f, 0.35f);
  for (int bar : {4, 12, 20, 28, 36}) crash.add(bar * 4.0, 1.0, 0);
  auto swell = preset::crash();
  swell->attack = 3.4;
  swell->decay = 0.05;
  Track& rise = s.track(swell, -25.0f, 0.0f, 0.4f);
  // 7.9 beats at 138 BPM is about 3.43 s, close to the 3.4 set as attack, so the swell ends as bar
  // 28 begins.
  rise.add(28 * 4.0 - 7.9, 1.0, 0);

  Track& bass = s.track(preset::bass_pluck(), -12.0f);
  bass.pump = 0.2f;
  add_bass(bass, s, prog, 0, 20, 31, ".RRR.RRR.RRR.RRR");
  add_bass(bass, s, prog, 28, 40, 31, ".RRR.RRR.RRR.RRR");
  Track& sub = s.track(preset::bass_sub(), -16.0f);
  // Covers bars 20 to 28, where kick and clap are silent, and has no pump.
  add_bass(sub, s, prog, 20, 28, 31, "R-------------------------------");

  Track& pad = s.track(preset::pad_supersaw(), -19.0f, 0.0f, 0.45f);
  pad.pump = 0.55f;
  add_chords(pad, s, prog, 4, 40, 55, 4);

  auto gate_synth = preset::pad_supersaw();
  gate_synth->amp = {0.003, 0.08, 0.3, 0.05};
  // Four voices, each at 1/sqrt(4) = 0.5 gain, spread at -1, -1/3, 1/3 and 1.
  gate_synth->unison = 4;
  gate_synth->cutoff = 3200.0;
  Track& gated = s.track(gate_synth, -19.0f, 0.0f, 0.2f, 0.15f);
  gated.pump = 0.3f;
  add_chords(gated, s, prog, 12, 20, 67, 3, "x.xxx.xxx.xxx.xx");
  add_chords(gated, s, prog, 28, 40, 67, 3, "x.xxx.xxx.xxx.xx");

  Track& arp = s.track(preset::pluck_saw(), -19.0f, 0.25f, 0.25f, 0.35f);
  arp.pump = 0.2f;
  add_arp(arp, s, prog, 4, 12, 67, "0123210301232103");
  add_arp(arp, s, prog, 20, 28, 67, "0123210301232103", 0.25, 0.8, 0.6f);

  const char* melody =
      "G4:3 A4:3 Bb4:2 D5:4 C5:4 Bb4:3 A4:3 G4:2 A4:8 G4:3 F4:3 Eb4:2 G4:4 Bb4:4 C5:6 Bb4:2 G4:8 "
      "F4:3 G4:3 Bb4:2 D5:4 F5:4 D5:6 C5:2 Bb4:8 A4:3 C5:3 F5:2 D5:4 C5:4 A4:8 F4:4 A4:4";
  Track& lead = s.track(preset::lead_saw(), -13.0f, 0.0f, 0.35f, 0.3f);
  add_melody(lead, melody, 12 * 4.0);
  add_melody(lead, melody, 28 * 4.0);
  Track& piano = s.track(preset::bell(), -17.0f, -0.2f, 0.45f, 0.3f);
  add_melody(piano, melody, 20 * 4.0, 12.0, 0.7f);
  return s;
}

}  // namespace snd
