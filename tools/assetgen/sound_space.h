// The shared room of a piece: a reverb and a ping-pong echo fed from the tracks' send levels.
#pragma once

#include <cstddef>
#include <vector>

#include "sound_dsp.h"

namespace snd {

// Adds a stereo hall built from parallel damped combs and series all-passes (the classic
// Schroeder-Moorer layout). `size` 0..1 sets the decay, `damping` 0..1 how fast highs die away.
void add_reverb(const std::vector<float>& send, Stereo& mix, float size, float damping);

// Adds echoes that bounce left, right, left ... each `delay_frames` apart and a little darker.
// A share of every echo also goes to `reverb_send` so the repeats sit in the same room.
void add_echo(const std::vector<float>& send, Stereo& mix, std::vector<float>& reverb_send,
              size_t delay_frames, float feedback);

}  // namespace snd
