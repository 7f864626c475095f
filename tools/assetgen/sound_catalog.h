// Every sound file the game loads, with what it is and how it is made: file (named by the game's
// table of data files), kind, the game's loudness correction for it, its exact decoded length, and
// the function that renders it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "sound_dsp.h"

namespace snd {

enum class SoundKind { EFFECT, JINGLE, MUSIC };

struct SoundEntry {
  std::string file;  // relative to the data folder: its name in the table of data files
  SoundKind kind = SoundKind::EFFECT;
  double volume_scale = 1.0;  // the game multiplies the player's volume by this
  size_t frames = 0;          // length at 44.1 HZ; music loops over exactly this many frames
  std::function<Stereo()> render;
};

std::vector<SoundEntry> sound_catalog();

// Loudness every sound is levelled to, given the game's correction: after the game scales it, all
// sounds meet at the same loudness.
double target_loudness(const SoundEntry& entry);

// The finished MP3 bytes of one entry: rendered, levelled and encoded.
std::vector<unsigned char> make_sound_file(const SoundEntry& entry);

}  // namespace snd
