// Playing music and jingles as the one current sound while effects sound over them, at the
// volume the settings give each.
#include "app/main.h"
#include "records/status.h"
#include "scene/sound_map.h"
#include "screens/credit_panel.h"

SoundMap Main::_load_sounds() {
  return load_sounds(_app.context(), _app.music_manager(), _app.sfx_manager());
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
    if (sound && sound->status() == engine::AudioSound::Status::PLAYING) sound->stop();
  }
}

void Main::_play_sound(SoundScene scene) { play_sound(_sounds, scene); }
