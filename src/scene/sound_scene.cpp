// The table of every sound: its file, kind, loudness correction and the credit shown while it plays.
#include "scene/sound_scene.h"

namespace {

constexpr std::array<SoundScene, SOUND_SCENE_COUNT> make_all_scenes() {
  std::array<SoundScene, SOUND_SCENE_COUNT> scenes{};
  for (int i = 0; i < SOUND_SCENE_COUNT; ++i) scenes[i] = static_cast<SoundScene>(i + 1);
  return scenes;
}

constexpr std::array<SoundScene, SOUND_SCENE_COUNT> ALL_SCENES = make_all_scenes();

}  // namespace

const std::array<SoundScene, SOUND_SCENE_COUNT>& all_sound_scenes() { return ALL_SCENES; }

double sound_volume(SoundScene scene, int bgm_volume) {
  const double volume = bgm_volume * sound_info(scene).volume_scale / 100.0;
  return volume > 1.0 ? 1.0 : volume;
}
