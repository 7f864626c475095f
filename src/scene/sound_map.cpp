// Starting a loaded sound by its member.
#include "scene/sound_map.h"

#include <string>

#include "engine/loader.h"
#include "scene/data_files.h"

SoundMap load_sounds(const engine::EngineContext& context, engine::AudioManager& music,
                     engine::AudioManager& sfx) {
  SoundMap sounds;
  // Music goes through the music manager and every other kind through the effects manager.
  for (const SoundScene scene : all_sound_scenes()) {
    const SoundInfo& info = sound_info(scene);
    const std::string relative = info.path;
    const std::string resolved = context.resolve_data_path(relative);
    engine::AudioManager& manager = std::string(info.type) == "bgm" ? music : sfx;
    // When resolving gives an empty path the relative path is tried; only sounds that load are
    // stored.
    if (auto sound = manager.get_sound(resolved.empty() ? relative : resolved)) sounds.emplace(scene, sound);
  }
  return sounds;
}

void play_sound(const SoundMap& sounds, SoundScene scene) {
  const auto it = sounds.find(scene);
  // A member that is missing or mapped to a null sound plays nothing.
  if (it != sounds.end() && it->second) it->second->play();
}
