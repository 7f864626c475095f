// A game application for play tests: built in a fresh working folder (so no save file of the
// machine is read or written), with sounds that record what was played.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/tasks.h"
#include "main.h"
#include "sound_map.h"
#include "temp_folder.h"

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
  Status status() const override { return _playing ? Status::Playing : Status::Ready; }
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
  explicit PlayApp(engine::WindowMode mode = engine::WindowMode::None, MainOptions options = {}) {
    for (const SoundScene scene : all_sound_scenes()) {
      sounds[scene] = std::make_shared<RecordingSound>(std::to_string(static_cast<int>(scene)), &played);
    }
    options.sounds = sounds;
    app = std::make_unique<Main>(mode, engine::WindowStart{}, std::move(options));
  }
  ~PlayApp() { engine::set_monotonic_time_override(std::nullopt); }

  bool is_playing(SoundScene scene) const {
    return sounds.at(scene)->status() == engine::AudioSound::Status::Playing;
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
