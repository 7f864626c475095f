// Pieces shared by the audio backends; not part of the engine's interface.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"

namespace engine {

// The two backends. The mixer one gives nullptr when no audio device can be opened. Both find
// their files in the context's data folder; the context outlives the manager.
std::unique_ptr<AudioManager> make_silent_audio_manager(EngineContext& context, AudioManager::Kind kind);
std::unique_ptr<AudioManager> make_mixer_audio_manager(EngineContext& context, AudioManager::Kind kind);

// Playing time of MP3 bytes in seconds (encoder delay and padding taken off when the file
// says them), or 0 when the bytes hold no MPEG audio frames.
double mp3_duration_seconds(const std::string& bytes);

// True for bytes the mixer could decode as a sound: MPEG audio, RIFF WAVE or Ogg.
bool looks_like_audio(const std::string& bytes);

}  // namespace engine
