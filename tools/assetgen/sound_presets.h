// Ready-made instrument settings shared by the pieces. Each call returns a fresh instrument that a
// piece may adjust before handing it to a track.
#pragma once

#include <memory>

#include "sound_instruments.h"

namespace snd::preset {

// Drums
std::shared_ptr<Membrane> kick();       // tight electronic kick
std::shared_ptr<Membrane> kick_deep();  // longer, boomier kick
std::shared_ptr<Membrane> tom(double base_hz);
std::shared_ptr<Membrane> timpani();  // tuned: plays the note's pitch
std::shared_ptr<Membrane> taiko();
std::shared_ptr<NoiseHit> snare();
std::shared_ptr<NoiseHit> rock_snare();
std::shared_ptr<NoiseHit> clap();
std::shared_ptr<NoiseHit> hat_closed();
std::shared_ptr<NoiseHit> hat_open();
std::shared_ptr<NoiseHit> shaker();
std::shared_ptr<NoiseHit> ride();
std::shared_ptr<NoiseHit> crash();

// Basses
std::shared_ptr<Synth> bass_sub();    // round sine-and-saw bass
std::shared_ptr<Synth> bass_pluck();  // short filtered saw, for rolling lines
std::shared_ptr<Synth> bass_reese();  // wide detuned saws, for drum and bass
std::shared_ptr<Synth> bass_acid();   // resonant squelch
std::shared_ptr<Synth> bass_rock();   // picked electric bass

// Chords and leads
std::shared_ptr<Synth> pad_warm();
std::shared_ptr<Synth> pad_supersaw();
std::shared_ptr<Synth> pluck_saw();
std::shared_ptr<Synth> lead_square();
std::shared_ptr<Synth> lead_saw();
std::shared_ptr<Synth> power_guitar();
std::shared_ptr<Synth> strings();
std::shared_ptr<Synth> strings_staccato();
std::shared_ptr<Synth> brass();
std::shared_ptr<Fm> epiano();
std::shared_ptr<Fm> bell();
std::shared_ptr<Fm> mallet();
std::shared_ptr<Pluck> harp();
std::shared_ptr<Choir> choir_ah();
std::shared_ptr<Choir> choir_oh();

}  // namespace snd::preset
