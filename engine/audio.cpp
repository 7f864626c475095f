// Picks the audio backend: the mixer when a device opens, else the silent stand-in.
#include "engine/audio.h"

#include "engine/audio_internal.h"

namespace engine {

std::unique_ptr<AudioManager> create_audio_manager(EngineContext& context, AudioManager::Kind kind,
                                                   bool silent) {
  if (!silent) {
    if (auto m = make_mixer_audio_manager(context, kind)) return m;
  }
  return make_silent_audio_manager(context, kind);
}

}  // namespace engine
