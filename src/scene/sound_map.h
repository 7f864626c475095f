// The loaded sounds by member, as the application holds them and hands them to the objects that
// make a sound when the ball hits them.
#pragma once

#include <map>
#include <memory>

#include "engine/audio.h"
#include "engine/context.h"
#include "scene/sound_scene.h"

using SoundMap = std::map<SoundScene, std::shared_ptr<engine::AudioSound>>;

// Every member's sound from its file in the data folder of `context`, music through `music` and
// effects through `sfx`. A file that is missing or cannot be decoded leaves its member out: it
// then never sounds.
SoundMap load_sounds(const engine::EngineContext& context, engine::AudioManager& music,
                     engine::AudioManager& sfx);

// Starts a sound effect over whatever plays. A sound that could not be loaded stays silent.
void play_sound(const SoundMap& sounds, SoundScene scene);
