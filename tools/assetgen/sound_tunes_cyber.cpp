// The three "cyber" tunes: the title theme, the hard third stage and the ranking screen.
#include <utility>

#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

// 36 bars make 144 beats, 67.5 s at 128 BPM; the reverb feedback comes to 0.9184.
Song tune_title_cyber() {
  // D minor, 128 BPM. Intro, groove, theme, breakdown with bells, theme an octave up; the last bar
  // swells back into the intro.
  Song s(128.0, 36);
  s.reverb_size = 0.78f;
  s.echo_beats = 0.75;
  const Progression prog("Dm Bb F C", 4.0);

  Track& kick = s.track(preset::kick(), -9.0f);
  // No kick in bars 20–24; the sub added below holds that gap on its own.
  add_hits(kick, s, "x...x...x...x...", 4, 20);
  add_hits(kick, s, "x...x...x...x...", 24, 36);
  pump_from(s, kick);
  Track& clap = s.track(preset::clap(), -17.0f, 0.0f, 0.18f);
  add_hits(clap, s, "....x.......x...", 4, 20);
  add_hits(clap, s, "....x.......x...", 24, 36);
  Track& hat = s.track(preset::hat_closed(), -28.0f, 0.25f);
  add_hits(hat, s, "gxgxgxgxgxgxgxgx", 2, 36);
  Track& open = s.track(preset::hat_open(), -28.0f, -0.2f, 0.1f);
  add_hits(open, s, "..x...x...x...x.", 4, 20);
  add_hits(open, s, "..x...x...x...x.", 28, 36);
  Track& roll = s.track(preset::snare(), -19.0f, 0.0f, 0.15f);
  // Each fill sits in the bar before a return: bar 27 leads into bar 28, and bar 35 into the
  // loop's restart.
  add_hits(roll, s, "x...x...x.x.xxxx", 27, 28);
  add_hits(roll, s, "x.x.x.x.xxxxXXXX", 35, 36);

  Track& crash = s.track(preset::crash(), -23.0f, 0.0f, 0.3f);
  for (int bar : {4, 12, 28}) crash.add(bar * 4.0, 1.0, 0);
  auto swell = preset::crash();
  swell->attack = 1.8;
  swell->decay = 0.04;
  Track& rise = s.track(swell, -27.0f, 0.0f, 0.3f);
  // The swells start 3.9 beats early, at beats 12.1, 108.1 and 140.1; 3.9 beats at 128 BPM is
  // about 1.83 s, close to the 1.8 attack. Whatever of the last swell sounds past beat 144, the
  // loop's end, is laid over the start by render_loop.
  for (int bar : {4, 28, 36}) rise.add(bar * 4.0 - 3.9, 1.0, 0);

  Track& bass = s.track(preset::bass_pluck(), -13.0f);
  bass.pump = 0.45f;
  add_bass(bass, s, prog, 4, 20, 38, "..R-..R-..R-..O-");
  add_bass(bass, s, prog, 24, 36, 38, "..R-..R-..R-.RO-");
  Track& sub = s.track(preset::bass_sub(), -16.0f);
  sub.pump = 0.5f;
  add_bass(sub, s, prog, 20, 24, 26, "R---------------");

  Track& arp = s.track(preset::pluck_saw(), -19.0f, 0.15f, 0.2f, 0.22f);
  arp.pump = 0.3f;
  add_arp(arp, s, prog, 0, 20, 62, "0123401234012343");
  add_arp(arp, s, prog, 24, 36, 62, "0123401234012343");

  Track& pad = s.track(preset::pad_warm(), -19.0f, 0.0f, 0.4f);
  pad.pump = 0.4f;
  add_chords(pad, s, prog, 0, 36, 57, 4);

  const char* theme =
      "D5:4 F5:2 A5:4 G5:2 F5:2 E5:2 F5:6 D5:2 Bb4:4 D5:4 C5:4 F5:4 A5:4 C6:4 G5:8 E5:4 C5:4 "
      "D5:4 F5:2 A5:4 G5:2 A5:2 C6:2 D6:6 C6:2 Bb5:4 A5:4 A5:4 G5:2 F5:2 G5:4 A5:4 E5:8 r:4 C5:2 E5:2";
  Track& lead = s.track(preset::lead_saw(), -14.0f, 0.0f, 0.25f, 0.2f);
  add_melody(lead, theme, 12 * 4.0);
  add_melody(lead, theme, 28 * 4.0, 0.0, 0.9f);
  Track& bells = s.track(preset::bell(), -18.0f, -0.2f, 0.35f, 0.3f);
  add_melody(bells, "D6:8 A5:8 F5:8 D6:8 C6:8 A5:8 G5:8 E5:8", 20 * 4.0);
  add_melody(bells, "D6:8 A5:8 F5:8 D6:8 C6:8 A5:8 G5:8 E5:8", 24 * 4.0, 0.0, 0.7f);
  add_melody(bells, theme, 28 * 4.0, 12.0, 0.5f);
  return s;
}

// 160 beats at 140 BPM last about 68.6 s; the reverb feedback comes to 0.896.
Song tune_cyber_drive() {
  // B minor, 140 BPM, hard and driving: a squelching acid line under gated saw stabs, a square
  // lead, and a breakdown of bells before the last run.
  Song s(140.0, 40);
  s.reverb_size = 0.7f;
  s.echo_beats = 0.75;
  const Progression verse("Bm Bm G A", 4.0);
  const Progression chorus("Bm D G A", 4.0);

  Track& kick = s.track(preset::kick(), -9.0f);
  // Each braced pair deduces std::pair<int, int>, and from and to bind by structured binding. The
  // same pattern therefore covers both stretches either side of the bars 20–24 break.
  for (auto [from, to] : {std::pair{4, 20}, std::pair{24, 40}}) {
    add_hits(kick, s, "x...x...x...x...x...x...x...x...x...x...x...x...x...x...x...x.x.", from, to);
  }
  pump_from(s, kick);
  Track& snare = s.track(preset::snare(), -14.0f, 0.0f, 0.15f);
  add_hits(snare, s, "....x.......x...", 4, 20);
  // The main snare stops a bar early so that the last bar carries a fill, and a second fill at bar
  // 23 leads back in. The order of these calls does not matter, because every note is mixed at its
  // own start frame.
  add_hits(snare, s, "....x.......x...", 24, 39);
  add_hits(snare, s, "x.x.x.x.xxxxXXXX", 39, 40);
  add_hits(snare, s, "x...x...x.x.xxxx", 23, 24);
  Track& hat = s.track(preset::hat_closed(), -27.0f, 0.2f);
  add_hits(hat, s, "xgXgxgXgxgXgxgXg", 0, 40);
  Track& ride = s.track(preset::ride(), -30.0f, -0.25f, 0.1f);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 12, 20);
  add_hits(ride, s, "x.x.x.x.x.x.x.x.", 32, 40);
  Track& crash = s.track(preset::crash(), -23.0f, 0.0f, 0.3f);
  for (int bar : {4, 12, 24, 32}) crash.add(bar * 4.0, 1.0, 0);

  Track& acid = s.track(preset::bass_acid(), -13.0f, 0.0f, 0.05f, 0.08f);
  acid.pump = 0.3f;
  // Verse and chorus alternate: verse in bars 0–12, chorus 12–20, verse 24–32 and chorus 32–40,
  // with the sub alone in bars 20–24.
  add_bass(acid, s, verse, 0, 12, 35, "RROR.RRORFR.ROR.");
  add_bass(acid, s, chorus, 12, 20, 35, "R.RR.RORR.RR.RFO");
  add_bass(acid, s, verse, 24, 32, 35, "RROR.RRORFR.ROR.");
  add_bass(acid, s, chorus, 32, 40, 35, "R.RR.RORR.RR.RFO");
  Track& sub = s.track(preset::bass_sub(), -15.0f);
  sub.pump = 0.5f;
  add_bass(sub, s, verse, 20, 24, 23, "R---------------");

  // This adjusted supersaw serves only the stabs; the pad below uses pad_warm.
  auto stab_synth = preset::pad_supersaw();
  stab_synth->amp = {0.002, 0.12, 0.0, 0.08};
  stab_synth->cutoff = 3000.0;
  Track& stabs = s.track(stab_synth, -17.0f, 0.0f, 0.2f, 0.25f);
  stabs.pump = 0.3f;
  add_chords(stabs, s, verse, 4, 12, 59, 3, "x..x..x...x..x..");
  add_chords(stabs, s, chorus, 12, 20, 59, 3, "x..x..x.x..x..x.");
  add_chords(stabs, s, verse, 24, 32, 59, 3, "x..x..x...x..x..");
  add_chords(stabs, s, chorus, 32, 40, 59, 3, "x..x..x.x..x..x.");

  Track& pad = s.track(preset::pad_warm(), -20.0f, 0.0f, 0.45f);
  pad.pump = 0.4f;
  add_chords(pad, s, verse, 0, 4, 54, 4);
  add_chords(pad, s, chorus, 12, 24, 54, 4);
  add_chords(pad, s, chorus, 32, 40, 54, 4);

  Track& bells = s.track(preset::bell(), -19.0f, 0.25f, 0.35f, 0.3f);
  // The bells fill the breakdown, bars 20–24.
  add_arp(bells, s, verse, 20, 24, 71, "0120312042130213", 0.5, 1.5, 0.7f);

  const char* theme =
      "B4:2 D5:2 F#5:4 E5:2 D5:2 C#5:2 D5:2 B4:4 r:2 F#4:2 B4:2 C#5:2 D5:4 "
      "G5:4 F#5:2 E5:2 D5:4 B4:4 C#5:4 E5:4 A5:4 G5:2 F#5:2 "
      "B4:2 D5:2 F#5:4 E5:2 D5:2 C#5:2 D5:2 F#5:4 r:2 E5:2 F#5:2 A5:2 B5:4 "
      "B5:4 A5:2 G5:2 F#5:4 D5:4 E5:4 C#5:4 A4:4 C#5:4";
  Track& lead = s.track(preset::lead_square(), -14.0f, 0.0f, 0.2f, 0.2f);
  add_melody(lead, theme, 12 * 4.0);
  add_melody(lead, theme, 32 * 4.0);
  Track& counter = s.track(preset::lead_saw(), -19.0f, -0.3f, 0.25f);
  // The counter line joins only the second lead pass, from bar 32.
  add_melody(counter, theme, 32 * 4.0, -12.0, 0.7f);
  return s;
}

// 32 bars make 128 beats, about 65.1 s at 118 BPM; the reverb feedback comes to 0.9296.
Song tune_ranking_cyber() {
  // C major, 118 BPM, unhurried: electric piano, soft beat, a bell tune; the last bar settles back
  // into the intro's chords.
  Song s(118.0, 32);
  s.reverb_size = 0.82f;
  s.echo_beats = 0.75;
  s.echo_feedback = 0.4f;
  // Odd sixteenths move 0.12 × 0.25 = 0.03 beats late, about 15.3 ms. echo_beats 0.75 lands on an
  // odd sixteenth, so the echoes come 0.78 beats apart.
  s.swing = 0.12;
  const Progression prog("Fmaj7 G Em7 Am7", 4.0);

  Track& kick = s.track(preset::kick_deep(), -11.0f);
  add_hits(kick, s, "x.........x.....x.......x.......", 4, 20);
  add_hits(kick, s, "x.........x.....x.......x.......", 24, 32);
  pump_from(s, kick);
  Track& clap = s.track(preset::clap(), -19.0f, 0.0f, 0.25f);
  add_hits(clap, s, "....x.......x...", 4, 20);
  // The claps end at bar 31, leaving the last bar to settle.
  add_hits(clap, s, "....x.......x...", 24, 31);
  Track& shaker = s.track(preset::shaker(), -29.0f, 0.3f);
  add_hits(shaker, s, "gxgxgxgxgxgxgxgx", 2, 32);
  Track& open = s.track(preset::hat_open(), -30.0f, -0.25f, 0.1f);
  add_hits(open, s, "..x...x...x...x.", 12, 20);
  add_hits(open, s, "..x...x...x...x.", 24, 32);

  Track& bass = s.track(preset::bass_sub(), -14.0f);
  bass.pump = 0.35f;
  add_bass(bass, s, prog, 4, 20, 29, "R-----R-..R-.R-.");
  add_bass(bass, s, prog, 24, 32, 29, "R-----R-..R-.R-.");

  Track& keys = s.track(preset::epiano(), -17.0f, -0.1f, 0.3f, 0.1f);
  // The keys span all 32 bars, and in bars 0–2 they play alone.
  add_chords(keys, s, prog, 0, 32, 57, 4, "x-----x---x-----");
  Track& pad = s.track(preset::pad_warm(), -21.0f, 0.0f, 0.45f);
  pad.pump = 0.3f;
  add_chords(pad, s, prog, 12, 32, 60, 3);

  auto soft_pluck = preset::pluck_saw();
  // Synth::play scales the cutoff by 2^(2 × filter envelope), so at an envelope value of 1 it
  // rises from 500 Hz to 2000 Hz before key tracking.
  soft_pluck->cutoff = 500.0;
  soft_pluck->filter_env_octaves = 2.0;
  Track& arp = s.track(soft_pluck, -21.0f, 0.3f, 0.25f, 0.35f);
  add_arp(arp, s, prog, 4, 12, 67, "0.1.2.3.2.1.0.2.", 0.25, 0.8, 0.7f);
  add_arp(arp, s, prog, 20, 32, 67, "0.1.2.3.2.1.0.2.", 0.25, 0.8, 0.7f);

  const char* tune =
      "A4:4 C5:4 E5:6 D5:2 D5:4 B4:4 G4:4 B4:4 G4:2 B4:2 E5:4 D5:4 B4:4 C5:8 A4:4 r:4 "
      "A4:4 C5:4 F5:6 E5:2 D5:4 G5:4 F5:4 D5:4 E5:6 D5:2 B4:4 G4:4 A4:12 r:4";
  Track& bell = s.track(preset::bell(), -16.0f, 0.0f, 0.3f, 0.25f);
  add_melody(bell, tune, 12 * 4.0);
  add_melody(bell, tune, 24 * 4.0);
  auto flute = preset::lead_square();
  flute->cutoff = 1300.0;
  // One voice means no detune and pan 0, and play runs a single filter for both channels.
  flute->unison = 1;
  flute->amp = {0.04, 0.3, 0.8, 0.25};
  Track& lead = s.track(flute, -19.0f, -0.2f, 0.35f, 0.2f);
  // This voice joins the bells only on their second pass, from bar 24.
  add_melody(lead, tune, 24 * 4.0, -12.0, 0.75f);
  return s;
}

}  // namespace snd
