// The audio backend without a device. Sounds keep the states they would have aloud: playing from
// play() until stop(), or until their length has passed on the monotonic clock when they don't
// loop; one music piece at a time. So the game and its tests behave the same with or without sound.
#include <map>

#include "engine/audio_internal.h"
#include "engine/loader.h"
#include "engine/tasks.h"

namespace engine {

namespace {

class SilentSound;

// Which music piece of a manager is playing; shared with its sounds, which may outlive it.
struct MusicSlot {
  const SilentSound* current = nullptr;
};

class SilentSound : public AudioSound {
 public:
  SilentSound(std::string name, double length, std::shared_ptr<MusicSlot> slot)
      : name_(std::move(name)), length_(length), slot_(std::move(slot)) {}
  ~SilentSound() override {
    if (slot_ && slot_->current == this) slot_->current = nullptr;
  }

  void play() override {
    if (slot_) slot_->current = this;  // starting a piece of music ends the one before
    playing_ = true;
    start_ = monotonic_time();
  }
  void stop() override {
    playing_ = false;
    if (slot_ && slot_->current == this) slot_->current = nullptr;
  }
  void set_volume(double v) override { volume_ = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }
  double get_volume() const override { return volume_; }
  void set_loop(bool loop) override { loop_ = loop; }
  bool get_loop() const override { return loop_; }
  Status status() const override {
    if (!playing_) return Status::Ready;
    if (slot_ && slot_->current != this) return Status::Ready;
    // Without a known length we can't tell when it would end: it plays until stopped.
    if (!loop_ && length_ > 0.0 && monotonic_time() - start_ >= length_) return Status::Ready;
    return Status::Playing;
  }
  double length() const override { return length_; }
  const std::string& get_name() const override { return name_; }

 private:
  std::string name_;
  double length_;
  std::shared_ptr<MusicSlot> slot_;  // null for effects, which overlap freely
  double volume_ = 1.0;
  bool loop_ = false;
  bool playing_ = false;
  double start_ = 0.0;
};

class SilentManager : public AudioManager {
 public:
  explicit SilentManager(Kind kind) : kind_(kind) {
    if (kind_ == Kind::Music) slot_ = std::make_shared<MusicSlot>();
  }

  std::shared_ptr<AudioSound> get_sound(const std::string& path) override {
    const std::string resolved = resolve_data_path(path);
    if (resolved.empty()) return nullptr;
    auto it = lengths_.find(resolved);
    if (it == lengths_.end()) {
      std::string bytes;
      if (!read_file_bytes(resolved, bytes) || !looks_like_audio(bytes)) return nullptr;
      it = lengths_.emplace(resolved, mp3_duration_seconds(bytes)).first;
    }
    auto sound = std::make_shared<SilentSound>(path, it->second, slot_);
    sounds_.push_back(sound);
    return sound;
  }

  void stop_all_sounds() override {
    for (auto& w : sounds_) {
      if (auto s = w.lock()) s->stop();
    }
  }
  bool is_silent() const override { return true; }
  void update() override {
    std::erase_if(sounds_, [](const std::weak_ptr<SilentSound>& w) { return w.expired(); });
  }

 private:
  Kind kind_;
  std::shared_ptr<MusicSlot> slot_;
  std::map<std::string, double> lengths_;  // each file is read once
  std::vector<std::weak_ptr<SilentSound>> sounds_;
};

}  // namespace

std::unique_ptr<AudioManager> make_silent_audio_manager(AudioManager::Kind kind) {
  return std::make_unique<SilentManager>(kind);
}

}  // namespace engine
