// The three jingles: game over, stage clear and all stages cleared.
#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

OneShot jingle_game_over() {
  // A slow chromatic fall onto C minor, left to ring.
  Song s(90.0, 2);
  s.reverb_size = 0.75f;
  Track& lead = s.track(preset::lead_square(), -15.0f, 0.0f, 0.3f);
  // The lengths of the lead, pad and bass each sum to 15, so the pad's and bass's changes at 4 and
  // 6 fall on the lead's notes and all three end together.
  add_melody(lead, "Eb5:2 D5:2 Db5:2 C5:9", 0.0);
  Track& bell = s.track(preset::bell(), -22.0f, 0.1f, 0.3f);
  // The bell repeats the lead's fall, written an octave higher and at a lower velocity.
  add_melody(bell, "Eb6:2 D6:2 Db6:2 C6:9", 0.0, 0.0, 0.6f);
  Track& pad = s.track(preset::strings(), -18.0f, 0.0f, 0.35f);
  add_melody(pad, "Ab3+C4+Eb4:4 G3+B3+F4:2 G3+C4+Eb4:9", 0.0, 0.0, 0.7f);
  Track& bass = s.track(preset::bass_sub(), -17.0f);
  add_melody(bass, "Ab1:4 G1:2 C2:9", 0.0);
  Track& drum = s.track(preset::timpani(), -18.0f, 0.0f, 0.25f);
  add_melody(drum, "G2:4 G2:2 C2:8", 0.0);
  return {s, 3.0};
}

OneShot jingle_stage_clear() {
  // A short bright brass call rising to a held C major chord.
  Song s(140.0, 3);
  s.reverb_size = 0.7f;
  // The brass lead and the bell share this tune. Like every part below, its lengths sum to 32, and
  // the harmony changes at 6, 14 and 20.
  const char* tune = "G4:1 C5:1 E5:1 G5:3 E5:1 G5:1 A5:2 F5:2 A5:2 B5:2 G5:2 B5:1 D6:1 C6:12";
  Track& lead = s.track(preset::brass(), -13.0f, 0.0f, 0.25f);
  add_melody(lead, tune, 0.0);
  Track& high = s.track(preset::bell(), -24.0f, 0.2f, 0.3f);
  add_melody(high, tune, 0.0, 12.0, 0.5f);
  Track& horns = s.track(preset::brass(), -17.0f, -0.3f, 0.3f);
  add_melody(horns, "r:2 C4+E4:4 F4+A4:8 G4+B4:6 E4+G4+C5:12", 0.0, 0.0, 0.75f);
  Track& str = s.track(preset::strings(), -19.0f, 0.3f, 0.35f);
  add_melody(str, "C4+G4:6 F4+C5:8 D4+G4:6 E4+G4+C5:12", 0.0, 0.0, 0.7f);
  Track& bass = s.track(preset::bass_sub(), -15.0f);
  add_melody(bass, "C2:6 F1:8 G1:6 C2:12", 0.0);
  Track& snare = s.track(preset::snare(), -20.0f, 0.0f, 0.15f);
  // There are eight strikes 0.25 apart, from 3.0 to 4.75. The last argument rises by 0.07 from
  // 0.45 to 0.94 and leads into the crash at 5.0.
  for (int step = 12; step < 20; ++step) snare.add(step * 0.25, 0.25, 0, 0.45f + 0.07f * (step - 12));
  Track& timp = s.track(preset::timpani(), -16.0f, 0.0f, 0.2f);
  add_melody(timp, "C2:6 F2:4 F2:4 G2:6 C2:12", 0.0);
  Track& cym = s.track(preset::crash(), -20.0f, 0.0f, 0.3f);
  cym.add(5.0, 1.0, 0);
  return {s, 4.0};
}

OneShot jingle_all_cleared() {
  // The grand one: a call, a sweeping tune over strings and harp, and a long final chord.
  Song s(120.0, 4);
  s.reverb_size = 0.8f;
  // The chord lengths sum to 16. The strings, harp, bass and timpani below all take their notes
  // from this progression.
  const Progression prog("C:2 F:2 G:2 Am:2 F:2 G:2 C:4", 1.0);
  const char* tune =
      "G4:2 C5:2 E5:2 G5:4! E5:2 F5:2 A5:2 G5:2 E5:2 C5:2 D5:2 E5:4 "
      "C5:2 E5:2 A5:2 G5:2 F5:2 D6:4 C6:12!";
  Track& lead = s.track(preset::brass(), -13.0f, 0.0f, 0.25f);
  add_melody(lead, tune, 0.0);
  Track& bell = s.track(preset::bell(), -23.0f, 0.25f, 0.3f);
  add_melody(bell, tune, 0.0, 12.0, 0.45f);
  Track& str = s.track(preset::strings(), -17.0f, -0.2f, 0.35f);
  add_chords(str, s, prog, 0, 4, 55, 4);
  Track& harp = s.track(preset::harp(), -21.0f, 0.35f, 0.3f);
  add_arp(harp, s, prog, 0, 3, 60, "0123", 0.25, 1.5, 0.7f);
  Track& bass = s.track(preset::bass_sub(), -15.0f);
  add_bass(bass, s, prog, 0, 4, 36, "R-------");
  Track& timp = s.track(preset::timpani(), -17.0f, 0.0f, 0.2f);
  add_bass(timp, s, prog, 0, 3, 36, "R.......");
  // Twelve single C2 strikes and a longer last one start at 12.0, together with the second crash.
  add_melody(timp, "C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:1 C2:4", 12.0, 0.0, 0.7f);
  Track& snare = s.track(preset::snare(), -22.0f, 0.0f, 0.15f);
  add_hits(snare, s, "x...x...x...x.x.", 0, 3);
  Track& cym = s.track(preset::crash(), -19.0f, 0.0f, 0.35f);
  cym.add(0.0, 1.0, 0);
  cym.add(12.0, 1.0, 0);
  return {s, 8.0};
}

}  // namespace snd
