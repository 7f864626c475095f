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
#include "temp_folder.h"

class RecordingSound : public engine::AudioSound {
 public:
  explicit RecordingSound(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  void play() override {
    playing_ = true;
    if (log_) log_->push_back(name_);
  }
  void stop() override { playing_ = false; }
  void set_volume(double v) override { volume_ = v; }
  double get_volume() const override { return volume_; }
  void set_loop(bool loop) override { loop_ = loop; }
  bool get_loop() const override { return loop_; }
  Status status() const override { return playing_ ? Status::Playing : Status::Ready; }
  double length() const override { return 1.0; }
  const std::string& get_name() const override { return name_; }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  bool playing_ = false;
  bool loop_ = false;
  double volume_ = 1.0;
};

// Changes the working folder for the lifetime of the object.
class WorkingFolder {
 public:
  WorkingFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  const TempFolder& folder() const { return folder_; }

 private:
  std::filesystem::path previous_;
  TempFolder folder_;
};

struct PlayApp {
  explicit PlayApp(engine::WindowMode mode = engine::WindowMode::None) {
    app = std::make_unique<Main>(mode);
    for (const SoundScene scene : all_sound_scenes()) {
      app->_sounds[scene] =
          std::make_shared<RecordingSound>(std::to_string(static_cast<int>(scene)), &played);
    }
  }
  ~PlayApp() { engine::set_monotonic_time_override(std::nullopt); }

  bool is_playing(SoundScene scene) const {
    return app->_sounds.at(scene)->status() == engine::AudioSound::Status::Playing;
  }
  int times_played(SoundScene scene) const {
    const std::string name = std::to_string(static_cast<int>(scene));
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }

  WorkingFolder cwd;
  std::vector<std::string> played;
  std::unique_ptr<Main> app;
};
