// The loaded sounds by member, as the application holds them and hands them to the objects that
// make a sound when the ball hits them.
#pragma once

#include <map>
#include <memory>

#include "engine/audio.h"
#include "sound_scene.h"

using SoundMap = std::map<SoundScene, std::shared_ptr<engine::AudioSound>>;

// Starts a sound effect over whatever plays. A sound that could not be loaded stays silent.
void play_sound(const SoundMap& sounds, SoundScene scene);
