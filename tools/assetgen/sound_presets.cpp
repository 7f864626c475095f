// Settings of the shared instruments.
#include "sound_presets.h"

namespace snd::preset {

// make_shared gives a fresh object per call, so a caller may change the result without touching
// other users; kick_deep starts from this and overrides only some fields, so click_cutoff and
// drive set here reach it too.
std::shared_ptr<Membrane> kick() {
  auto k = std::make_shared<Membrane>();
  k->base_hz = 52.0;
  k->sweep = 3.2;
  k->sweep_time = 0.035;
  k->decay = 0.22;
  k->click = 0.35f;
  k->click_cutoff = 5000.0;
  k->drive = 0.6f;
  return k;
}

// Lower base_hz, a wider and slower sweep and a longer decay than kick, with a softer click;
// click_cutoff and drive stay as kick sets them.
std::shared_ptr<Membrane> kick_deep() {
  auto k = kick();
  k->base_hz = 46.0;
  k->sweep = 3.8;
  k->sweep_time = 0.05;
  k->decay = 0.38;
  k->click = 0.25f;
  return k;
}

// The pitch comes from the caller's `base_hz`; only two partials carry weight, the third slot
// having zero ratio and gain.
std::shared_ptr<Membrane> tom(double base_hz) {
  auto t = std::make_shared<Membrane>();
  t->base_hz = base_hz;
  t->sweep = 1.6;
  t->sweep_time = 0.08;
  t->decay = 0.22;
  t->partial_ratios = {1.0, 1.58, 0.0};
  t->partial_gains = {1.0f, 0.25f, 0.0f};
  t->click = 0.15f;
  t->skin_noise = 0.15f;
  t->skin_noise_decay = 0.05;
  return t;
}

// Sets `tuned` and leaves base_hz at the Membrane default, unlike every other membrane here; all
// three of its partials have nonzero gain.
std::shared_ptr<Membrane> timpani() {
  auto t = std::make_shared<Membrane>();
  t->tuned = true;
  t->sweep = 1.08;
  t->sweep_time = 0.15;
  t->decay = 0.6;
  t->partial_ratios = {1.0, 1.504, 1.742};
  t->partial_gains = {1.0f, 0.35f, 0.18f};
  t->click = 0.08f;
  t->click_cutoff = 1500.0;
  t->skin_noise = 0.12f;
  t->skin_noise_decay = 0.12;
  t->skin_noise_cutoff = 600.0;
  return t;
}

// A fixed base_hz and drive like the kick, with skin noise like the tom and a second partial at
// 2.3 times the base.
std::shared_ptr<Membrane> taiko() {
  auto t = std::make_shared<Membrane>();
  t->base_hz = 62.0;
  t->sweep = 1.9;
  t->sweep_time = 0.06;
  t->decay = 0.45;
  t->partial_ratios = {1.0, 2.3, 0.0};
  t->partial_gains = {1.0f, 0.2f, 0.0f};
  t->click = 0.2f;
  t->click_cutoff = 2500.0;
  t->skin_noise = 0.3f;
  t->skin_noise_decay = 0.09;
  t->skin_noise_cutoff = 900.0;
  t->drive = 0.4f;
  return t;
}

// Filtered noise mixed with a tone at tone_hz; rock_snare builds on this and keeps its bandpass
// and band_resonance.
std::shared_ptr<NoiseHit> snare() {
  auto s = std::make_shared<NoiseHit>();
  s->decay = 0.13;
  s->highpass = 1400.0;
  s->bandpass = 4500.0;
  s->band_resonance = 0.1;
  s->tone = 0.9f;
  s->tone_hz = 190.0;
  s->tone_decay = 0.055;
  return s;
}

// Lowers the highpass and the tone's pitch, and lengthens both the noise decay and tone_decay
// relative to snare.
std::shared_ptr<NoiseHit> rock_snare() {
  auto s = snare();
  s->decay = 0.2;
  s->highpass = 900.0;
  s->tone = 1.2f;
  s->tone_hz = 175.0;
  s->tone_decay = 0.08;
  return s;
}

// Four noise bursts separated by burst_gap rather than one, through a more resonant band than the
// snare's.
std::shared_ptr<NoiseHit> clap() {
  auto c = std::make_shared<NoiseHit>();
  c->bursts = 4;
  c->burst_gap = 0.009;
  c->decay = 0.11;
  c->highpass = 700.0;
  c->bandpass = 1300.0;
  c->band_resonance = 0.45;
  return c;
}

// The highest highpass and bandpass of the noise presets plus a metal component; hat_open inherits
// all of them.
std::shared_ptr<NoiseHit> hat_closed() {
  auto h = std::make_shared<NoiseHit>();
  h->decay = 0.035;
  h->highpass = 7500.0;
  h->bandpass = 10000.0;
  h->band_resonance = 0.2;
  h->metal = 0.45f;
  h->metal_base = 1.6;
  return h;
}

// Only decay and attack differ from hat_closed, so its filtering and metal follow any change made
// there.
std::shared_ptr<NoiseHit> hat_open() {
  auto h = hat_closed();
  h->decay = 0.22;
  h->attack = 0.003;
  return h;
}

// No metal and no tone; an attack longer than its own decay's third, and slower than hat_open's.
std::shared_ptr<NoiseHit> shaker() {
  auto s = std::make_shared<NoiseHit>();
  s->attack = 0.012;
  s->decay = 0.04;
  s->highpass = 5000.0;
  s->bandpass = 8000.0;
  s->band_resonance = 0.15;
  return s;
}

// More metal and band resonance than the hats, a lower highpass, and a decay about nine times the
// closed hat's.
std::shared_ptr<NoiseHit> ride() {
  auto r = std::make_shared<NoiseHit>();
  r->decay = 0.32;
  r->highpass = 5000.0;
  r->bandpass = 7000.0;
  r->band_resonance = 0.35;
  r->metal = 0.7f;
  r->metal_base = 2.4;
  return r;
}

// The longest decay of the noise presets, 0.9 against the ride's 0.32.
std::shared_ptr<NoiseHit> crash() {
  auto c = std::make_shared<NoiseHit>();
  c->attack = 0.002;
  c->decay = 0.9;
  c->highpass = 3500.0;
  c->bandpass = 6500.0;
  c->band_resonance = 0.1;
  c->metal = 0.35f;
  c->metal_base = 2.0;
  return c;
}

// Every bass preset except bass_reese turns random_phase off; this one leans on `sub` with only a
// little saw.
std::shared_ptr<Synth> bass_sub() {
  auto b = std::make_shared<Synth>();
  b->saw = 0.35f;
  b->random_phase = false;
  b->amp = {0.003, 0.3, 0.7, 0.06};
  b->cutoff = 420.0;
  b->resonance = 0.15;
  b->filter_env_octaves = 1.2;
  b->filter_env = {0.002, 0.12, 0.0, 0.1};
  b->key_track = 0.6;
  b->sub = 0.9f;
  b->transpose = 12.0;  // the sub sits an octave below the written note
  return b;
}

std::shared_ptr<Synth> bass_pluck() {
  auto b = std::make_shared<Synth>();
  b->saw = 1.0f;
  b->random_phase = false;
  b->amp = {0.002, 0.12, 0.2, 0.04};
  b->cutoff = 380.0;
  b->resonance = 0.25;
  b->filter_env_octaves = 2.2;
  b->filter_env = {0.001, 0.09, 0.0, 0.05};
  b->key_track = 0.7;
  return b;
}

// Three detuned unison voices with a sub, transposed by 12 like bass_sub, and random_phase left at
// its default.
std::shared_ptr<Synth> bass_reese() {
  auto b = std::make_shared<Synth>();
  b->saw = 1.0f;
  b->unison = 3;
  b->detune_cents = 28.0;
  b->stereo_spread = 0.3f;
  b->sub = 0.8f;
  b->transpose = 12.0;
  b->amp = {0.01, 0.3, 0.85, 0.08};
  b->cutoff = 520.0;
  b->resonance = 0.2;
  b->filter_env_octaves = 0.8;
  b->filter_env = {0.02, 0.4, 0.2, 0.2};
  b->key_track = 0.3;
  b->drive = 1.2f;
  return b;
}

// The highest resonance (0.72) and widest filter envelope (2.8 octaves) of the basses, with drive
// and a post_lowpass at 5000.
std::shared_ptr<Synth> bass_acid() {
  auto b = std::make_shared<Synth>();
  b->saw = 1.0f;
  b->random_phase = false;
  b->amp = {0.002, 0.2, 0.6, 0.03};
  b->cutoff = 300.0;
  b->resonance = 0.72;
  b->filter_env_octaves = 2.8;
  b->filter_env = {0.002, 0.14, 0.0, 0.05};
  b->key_track = 0.5;
  b->drive = 1.5f;
  b->post_lowpass = 5000.0;
  return b;
}

// Mixes saw and square 0.7 to 0.3, the only bass preset with a square component.
std::shared_ptr<Synth> bass_rock() {
  auto b = std::make_shared<Synth>();
  b->saw = 0.7f;
  b->square = 0.3f;
  b->random_phase = false;
  b->amp = {0.003, 0.4, 0.6, 0.05};
  b->cutoff = 650.0;
  b->resonance = 0.1;
  b->filter_env_octaves = 1.5;
  b->filter_env = {0.001, 0.08, 0.1, 0.1};
  b->key_track = 0.5;
  b->drive = 0.8f;
  return b;
}

// Saw plus a 0.35-wide square over three detuned voices, with vibrato at 0.7, far slower than the
// leads' rates above 5.
std::shared_ptr<Synth> pad_warm() {
  auto p = std::make_shared<Synth>();
  p->saw = 0.6f;
  p->square = 0.4f;
  p->pulse_width = 0.35f;
  p->unison = 3;
  p->detune_cents = 16.0;
  p->stereo_spread = 0.8f;
  p->amp = {0.35, 0.8, 0.85, 0.6};
  p->cutoff = 2000.0;
  p->resonance = 0.05;
  p->key_track = 0.3;
  p->vibrato_cents = 4.0;
  p->vibrato_hz = 0.7;
  return p;
}

// Six unison voices, the most of any preset here, with the widest stereo_spread (0.9).
std::shared_ptr<Synth> pad_supersaw() {
  auto p = std::make_shared<Synth>();
  p->saw = 1.0f;
  p->unison = 6;
  p->detune_cents = 30.0;
  p->stereo_spread = 0.9f;
  p->amp = {0.08, 0.5, 0.85, 0.35};
  p->cutoff = 2600.0;
  p->resonance = 0.05;
  p->key_track = 0.2;
  return p;
}

// A filter envelope reaching 2.6 octaves over a 900 cutoff, with the third amp value at 0 as in
// the other plucked presets.
std::shared_ptr<Synth> pluck_saw() {
  auto p = std::make_shared<Synth>();
  p->saw = 1.0f;
  p->unison = 2;
  p->detune_cents = 10.0;
  p->stereo_spread = 0.5f;
  p->amp = {0.002, 0.25, 0.0, 0.12};
  p->cutoff = 900.0;
  p->resonance = 0.2;
  p->filter_env_octaves = 2.6;
  p->filter_env = {0.001, 0.18, 0.0, 0.1};
  p->key_track = 0.5;
  return p;
}

// Sets saw to 0 explicitly so only the square sounds; its vibrato starts after vibrato_delay.
std::shared_ptr<Synth> lead_square() {
  auto l = std::make_shared<Synth>();
  l->saw = 0.0f;
  l->square = 1.0f;
  l->pulse_width = 0.4f;
  l->unison = 2;
  l->detune_cents = 8.0;
  l->stereo_spread = 0.3f;
  l->amp = {0.01, 0.3, 0.75, 0.15};
  l->cutoff = 3000.0;
  l->resonance = 0.15;
  l->filter_env_octaves = 0.8;
  l->filter_env = {0.005, 0.2, 0.2, 0.2};
  l->key_track = 0.4;
  l->vibrato_cents = 14.0;
  l->vibrato_hz = 5.5;
  l->vibrato_delay = 0.25;
  return l;
}

std::shared_ptr<Synth> lead_saw() {
  auto l = std::make_shared<Synth>();
  l->saw = 1.0f;
  l->unison = 3;
  l->detune_cents = 14.0;
  l->stereo_spread = 0.5f;
  l->amp = {0.008, 0.3, 0.8, 0.18};
  l->cutoff = 3200.0;
  l->resonance = 0.12;
  l->filter_env_octaves = 0.7;
  l->filter_env = {0.005, 0.25, 0.3, 0.2};
  l->key_track = 0.35;
  l->vibrato_cents = 12.0;
  l->vibrato_hz = 5.2;
  l->vibrato_delay = 0.3;
  return l;
}

// Drive at 5.0, several times any other preset's, followed by a post_lowpass at 3200.
std::shared_ptr<Synth> power_guitar() {
  auto g = std::make_shared<Synth>();
  g->saw = 0.8f;
  g->square = 0.4f;
  g->unison = 2;
  g->detune_cents = 12.0;
  g->stereo_spread = 0.7f;
  g->amp = {0.003, 0.3, 0.75, 0.06};
  g->cutoff = 1800.0;
  g->resonance = 0.15;
  g->key_track = 0.2;
  g->drive = 5.0f;
  g->post_lowpass = 3200.0;
  return g;
}

std::shared_ptr<Synth> strings() {
  auto s = std::make_shared<Synth>();
  s->saw = 1.0f;
  s->unison = 4;
  s->detune_cents = 18.0;
  s->stereo_spread = 0.6f;
  s->amp = {0.18, 0.6, 0.9, 0.35};
  s->cutoff = 3000.0;
  s->resonance = 0.05;
  s->key_track = 0.3;
  s->vibrato_cents = 9.0;
  s->vibrato_hz = 5.0;
  s->vibrato_delay = 0.35;
  return s;
}

// Zeroes vibrato_cents while vibrato_hz and vibrato_delay stay from strings, and adds a filter
// envelope that strings does not set.
std::shared_ptr<Synth> strings_staccato() {
  auto s = strings();
  s->unison = 3;
  s->amp = {0.008, 0.12, 0.35, 0.08};
  s->cutoff = 2600.0;
  s->filter_env_octaves = 1.0;
  s->filter_env = {0.002, 0.08, 0.0, 0.05};
  s->vibrato_cents = 0.0;
  return s;
}

// The only preset that sets a glide, starting 0.6 semitones below the note over glide_time.
std::shared_ptr<Synth> brass() {
  auto b = std::make_shared<Synth>();
  b->saw = 1.0f;
  b->unison = 3;
  b->detune_cents = 9.0;
  b->stereo_spread = 0.4f;
  b->amp = {0.03, 0.4, 0.8, 0.18};
  b->cutoff = 900.0;
  b->resonance = 0.1;
  b->filter_env_octaves = 1.9;
  b->filter_env = {0.06, 0.35, 0.45, 0.2};
  b->key_track = 0.6;
  b->glide_semitones = -0.6;
  b->glide_time = 0.04;
  b->vibrato_cents = 7.0;
  b->vibrato_hz = 5.3;
  b->vibrato_delay = 0.4;
  return b;
}

// Modulator and carrier at the same ratio, with a tine component at ratio 14 that bell and mallet
// lack.
std::shared_ptr<Fm> epiano() {
  auto e = std::make_shared<Fm>();
  e->carrier_ratio = 1.0;
  e->modulator_ratio = 1.0;
  e->index_start = 1.8;
  e->index_end = 0.25;
  e->index_decay = 0.25;
  e->amp = {0.002, 1.4, 0.0, 0.25};
  e->tine = 0.25f;
  e->tine_ratio = 14.0;
  return e;
}

// A modulator ratio of 3.5, not a whole number, unlike epiano's and mallet's.
std::shared_ptr<Fm> bell() {
  auto b = std::make_shared<Fm>();
  b->carrier_ratio = 1.0;
  b->modulator_ratio = 3.5;
  b->index_start = 3.0;
  b->index_end = 0.4;
  b->index_decay = 0.4;
  b->amp = {0.002, 1.8, 0.0, 0.6};
  return b;
}

// index_end of 0 with the shortest index_decay of the FM presets.
std::shared_ptr<Fm> mallet() {
  auto m = std::make_shared<Fm>();
  m->carrier_ratio = 1.0;
  m->modulator_ratio = 4.0;
  m->index_start = 2.2;
  m->index_end = 0.0;
  m->index_decay = 0.05;
  m->amp = {0.001, 0.45, 0.0, 0.15};
  return m;
}

std::shared_ptr<Pluck> harp() {
  auto h = std::make_shared<Pluck>();
  h->decay = 2.2;
  h->brightness = 0.45;
  h->release = 0.6;
  return h;
}

// Every Choir field keeps its default; choir_oh differs only in formants and their gains.
std::shared_ptr<Choir> choir_ah() { return std::make_shared<Choir>(); }

std::shared_ptr<Choir> choir_oh() {
  auto c = std::make_shared<Choir>();
  c->formants = {420.0, 800.0, 2600.0};
  c->formant_gains = {1.0f, 0.45f, 0.15f};
  return c;
}

}  // namespace snd::preset
