// The short effects of play. Each is a tiny song at 60 beats a minute, so a beat is a second.
#include "sound_music.h"
#include "sound_patterns.h"
#include "sound_presets.h"

namespace snd {

namespace {

Song effect_song() {
  Song s(60.0, 1);
  s.reverb_size = 0.3f;
  s.reverb_damping = 0.6f;
  return s;
}

}  // namespace

OneShot effect_hit_wall() {
  // A dry wooden knock: the most frequent sound of the game, so short and soft-edged.
  Song s = effect_song();
  auto knock = std::make_shared<Membrane>();
  knock->tuned = true;
  knock->sweep = 1.25;
  knock->sweep_time = 0.008;
  knock->decay = 0.028;
  knock->partial_ratios = {1.0, 2.76, 0.0};
  knock->partial_gains = {1.0f, 0.3f, 0.0f};
  knock->click = 0.25f;
  knock->click_cutoff = 6000.0;
  s.track(knock, -12.0f, 0.0f, 0.08f).add(0.0, 0.05, 81);
  return {s, 0.15};
}

OneShot effect_hit_paddle() {
  // A round "pong" with a little weight under it.
  Song s = effect_song();
  auto blip = preset::lead_square();
  blip->unison = 1;
  blip->vibrato_cents = 0.0;
  blip->amp = {0.001, 0.05, 0.0, 0.03};
  blip->cutoff = 2600.0;
  blip->filter_env_octaves = 0.0;
  blip->glide_semitones = 4.0;
  blip->glide_time = 0.012;
  s.track(blip, -14.0f, 0.0f, 0.1f).add(0.0, 0.06, 76);
  auto thump = preset::kick();
  thump->base_hz = 110.0;
  thump->decay = 0.05;
  thump->click = 0.1f;
  s.track(thump, -17.0f).add(0.0, 0.05, 0);
  return {s, 0.2};
}

OneShot effect_hit_block() {
  // A bright, short chime: the block rings but stands.
  Song s = effect_song();
  auto chime = preset::bell();
  chime->amp = {0.001, 0.22, 0.0, 0.08};
  chime->index_start = 2.6;
  chime->index_decay = 0.06;
  s.track(chime, -13.0f, 0.0f, 0.15f).add(0.0, 0.1, 88);
  auto tick = preset::hat_closed();
  tick->decay = 0.012;
  s.track(tick, -24.0f).add(0.0, 0.02, 0);
  return {s, 0.2};
}

OneShot effect_destroy_block() {
  // A crunch with a falling blip and two glints of debris.
  Song s = effect_song();
  auto crunch = std::make_shared<NoiseHit>();
  crunch->decay = 0.07;
  crunch->highpass = 600.0;
  crunch->bandpass = 2400.0;
  crunch->band_resonance = 0.35;
  s.track(crunch, -15.0f, 0.0f, 0.1f).add(0.0, 0.1, 0);
  auto fall = preset::lead_square();
  fall->unison = 1;
  fall->vibrato_cents = 0.0;
  fall->amp = {0.001, 0.15, 0.0, 0.05};
  fall->cutoff = 3000.0;
  fall->filter_env_octaves = 0.0;
  fall->glide_semitones = 12.0;
  fall->glide_time = 0.05;
  s.track(fall, -16.0f, 0.0f, 0.12f).add(0.0, 0.15, 67);
  auto glint = preset::mallet();
  glint->amp = {0.001, 0.12, 0.0, 0.05};
  Track& g = s.track(glint, -20.0f, 0.0f, 0.2f);
  g.add(0.05, 0.05, 96);
  g.add(0.1, 0.05, 100, 0.7f);
  return {s, 0.35};
}

OneShot effect_lost_ball() {
  // A long sinking whistle: the ball is gone.
  Song s = effect_song();
  s.reverb_size = 0.55f;
  auto sink = preset::lead_saw();
  sink->saw = 0.5f;
  sink->square = 0.5f;
  sink->unison = 2;
  sink->amp = {0.01, 0.4, 0.8, 0.25};
  sink->cutoff = 1800.0;
  sink->filter_env_octaves = 0.0;
  sink->glide_semitones = 19.0;
  sink->glide_time = 0.3;
  sink->vibrato_cents = 30.0;
  sink->vibrato_hz = 6.5;
  sink->vibrato_delay = 0.3;
  s.track(sink, -14.0f, 0.0f, 0.25f).add(0.0, 0.85, 55);
  auto thud = preset::kick_deep();
  s.track(thud, -18.0f).add(0.0, 0.1, 0);
  return {s, 1.3};
}

OneShot effect_bonus() {
  // A quick rising sparkle in a major chord.
  Song s = effect_song();
  s.echo_beats = 0.11;
  s.echo_feedback = 0.3f;
  s.reverb_size = 0.5f;
  auto sparkle = preset::bell();
  sparkle->amp = {0.001, 0.5, 0.0, 0.2};
  Track& t = s.track(sparkle, -14.0f, 0.0f, 0.25f, 0.3f);
  add_melody(t, "C6:0.24 E6:0.24 G6:0.24 C7:0.8", 0.0, 0.0, 0.9f);
  auto body = preset::pluck_saw();
  Track& b = s.track(body, -20.0f, 0.0f, 0.2f);
  add_melody(b, "C5+G5:0.72 C5+E5+G5:1.2", 0.0, 0.0, 0.8f);
  return {s, 0.9};
}

OneShot effect_penalty() {
  // A sour, sagging two-note buzz: something bad was caught.
  Song s = effect_song();
  s.reverb_size = 0.4f;
  auto buzz = preset::lead_square();
  buzz->unison = 2;
  buzz->detune_cents = 40.0;
  buzz->saw = 0.5f;
  buzz->amp = {0.005, 0.2, 0.7, 0.08};
  buzz->cutoff = 1100.0;
  buzz->resonance = 0.35;
  buzz->filter_env_octaves = 1.2;
  buzz->filter_env = {0.01, 0.15, 0.0, 0.1};
  buzz->glide_semitones = 1.5;
  buzz->glide_time = 0.12;
  buzz->vibrato_cents = 0.0;
  Track& t = s.track(buzz, -14.0f, 0.0f, 0.15f);
  t.add(0.0, 0.3, 58).add(0.0, 0.3, 52, 0.7f);
  t.add(0.38, 0.45, 52).add(0.38, 0.45, 46, 0.7f);
  return {s, 1.0};
}

OneShot effect_stored() {
  // Two clear rising chimes: the camera view is kept.
  Song s = effect_song();
  s.echo_beats = 0.09;
  s.echo_feedback = 0.25f;
  auto chime = preset::epiano();
  chime->amp = {0.001, 0.5, 0.0, 0.15};
  chime->tine = 0.4f;
  Track& t = s.track(chime, -14.0f, 0.0f, 0.2f, 0.2f);
  t.add(0.0, 0.08, 81);
  t.add(0.08, 0.3, 88);
  return {s, 0.6};
}

}  // namespace snd
