// Starting a loaded sound by its member.
#include "sound_map.h"

void play_sound(const SoundMap& sounds, SoundScene scene) {
  const auto it = sounds.find(scene);
  if (it != sounds.end() && it->second) it->second->play();
}
