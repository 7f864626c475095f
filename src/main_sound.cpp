// Loading the sounds once, and playing music and jingles as the one current sound while effects
// sound over them.
#include "data_files.h"
#include "engine/loader.h"
#include "main.h"
#include "screens/credit_panel.h"
#include "sound_map.h"
#include "status.h"

std::map<SoundScene, std::shared_ptr<engine::AudioSound>> Main::_load_sounds() {
  std::map<SoundScene, std::shared_ptr<engine::AudioSound>> sounds;
  for (const SoundScene scene : all_sound_scenes()) {
    const SoundInfo& info = sound_info(scene);
    const std::string relative = data_path(info.file);
    const std::string resolved = engine::resolve_data_path(relative);
    engine::AudioManager& manager = std::string(info.type) == "bgm" ? music_manager() : sfx_manager();
    // A file that is missing or cannot be decoded leaves its member out: it then never sounds.
    if (auto sound = manager.get_sound(resolved.empty() ? relative : resolved)) sounds.emplace(scene, sound);
  }
  return sounds;
}

void Main::_set_volume_for_all_sounds() {
  for (auto& [scene, sound] : _sounds) {
    if (sound) sound->set_volume(sound_volume(scene, _stat->bgm_volume));
  }
}

void Main::_play_bgm(SoundScene scene) {
  _stop_all_sounds();
  const auto it = _sounds.find(scene);
  if (it != _sounds.end() && it->second) {
    it->second->set_loop(std::string(sound_info(scene).type) == "bgm");
    it->second->play();
  }
  if (_credit_panel) _credit_panel->set_info(scene);
}

void Main::_stop_all_sounds() {
  for (auto& [scene, sound] : _sounds) {
    if (sound && sound->status() == engine::AudioSound::Status::Playing) sound->stop();
  }
}

void Main::_play_sound(SoundScene scene) { play_sound(_sounds, scene); }
