// A game application for play tests: built in a fresh working folder (so no save file of the
// machine is read or written), with sounds that record what was played; and the pictures of play
// as the player sees them, found in the scene by their names.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "engine/audio.h"
#include "engine/tasks.h"
#include "play/item_type.h"
#include "scene/sound_map.h"
#include "support/auto_player.h"
#include "support/temp_folder.h"

class RecordingSound : public engine::AudioSound {
 public:
  explicit RecordingSound(std::string name, std::vector<std::string>* log)
      : _name(std::move(name)), _log(log) {}
  void play() override {
    _playing = true;
    if (_log) _log->push_back(_name);
  }
  void stop() override { _playing = false; }
  void set_volume(double v) override { _volume = v; }
  double get_volume() const override { return _volume; }
  void set_loop(bool loop) override { _loop = loop; }
  bool get_loop() const override { return _loop; }
  Status status() const override { return _playing ? Status::PLAYING : Status::READY; }
  double length() const override { return 1.0; }
  const std::string& get_name() const override { return _name; }

 private:
  std::string _name;
  std::vector<std::string>* _log;
  bool _playing = false;
  bool _loop = false;
  double _volume = 1.0;
};

// Changes the working folder for the lifetime of the object.
class WorkingFolder {
 public:
  WorkingFolder() : _previous(std::filesystem::current_path()) {
    std::filesystem::current_path(_folder.path());
  }
  ~WorkingFolder() { std::filesystem::current_path(_previous); }
  const TempFolder& folder() const { return _folder; }

 private:
  std::filesystem::path _previous;
  TempFolder _folder;
};

struct PlayApp {
  explicit PlayApp(engine::WindowMode mode = engine::WindowMode::NONE, MainOptions options = {}) {
    for (const SoundScene scene : all_sound_scenes()) {
      sounds[scene] = std::make_shared<RecordingSound>(std::to_string(static_cast<int>(scene)), &played);
    }
    options.sounds = sounds;
    app = std::make_unique<Main>(mode, engine::WindowStart{}, std::move(options));
  }

  bool is_playing(SoundScene scene) const {
    return sounds.at(scene)->status() == engine::AudioSound::Status::PLAYING;
  }
  int times_played(SoundScene scene) const {
    const std::string name = std::to_string(static_cast<int>(scene));
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }

  WorkingFolder cwd;
  std::vector<std::string> played;
  SoundMap sounds;  // the same sounds the game plays
  std::unique_ptr<Main> app;
};

// A picture in the 3D scene (the ball, its shadow and marker, the paddle, the field, the sky, the
// lights, the items) or a panel of the 2D layers (the corner panels sit on the overlay), by its
// name; empty when there is none.
inline engine::NodePath picture(const Main& m, const std::string& name) { return m.scene_3d().find(name); }
// The camera the scene is seen through.
inline engine::NodePath camera(const Main& m) { return m.scene_3d().find("camera"); }
inline engine::NodePath panel(const Main& m, const std::string& name) {
  const engine::NodePath in_corner = m.overlay_layer().find(name);
  return in_corner.is_empty() ? m.screen_layer().find(name) : in_corner;
}

// The children of the 3D scene whose names pass `keep`, in the order they were placed.
template <class Keep>
std::vector<engine::NodePath> scene_children(const Main& m, Keep keep) {
  std::vector<engine::NodePath> found;
  for (const engine::NodePath& child : m.scene_3d().get_children()) {
    if (keep(child.get_name())) found.push_back(child);
  }
  return found;
}

// The standing blocks, named by their layer, in the play world's order.
inline std::vector<engine::NodePath> block_pictures(const Main& m) {
  return scene_children(m, [](const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
  });
}

// The blocks' shadow cards, "s_" and the block's name, in the same order.
inline std::vector<engine::NodePath> block_shadow_pictures(const Main& m) {
  return scene_children(m, [](const std::string& name) { return name.rfind("s_", 0) == 0; });
}

// An item's picture (hidden in its block until released) and its shadow while it falls.
inline std::string item_name(const ItemBody& item) {
  return std::string(nodepath_name(item.type)) + "_" + std::to_string(item.index);
}
inline engine::NodePath item_picture(const Main& m, const ItemBody& item) {
  return picture(m, item_name(item));
}
inline engine::NodePath item_shadow_picture(const Main& m, const ItemBody& item) {
  return picture(m, item_name(item) + "_shadow");
}

// Clicks through the title, the mode screen and the stage number screen, as a person does, until
// the first stage is in play with its ball held.
inline void enter_play(AutoPlayer& player) {
  player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
}
