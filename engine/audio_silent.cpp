// The audio backend without a device. Sounds keep the states they would have aloud: playing from
// play() until stop(), or until their length has passed on the monotonic clock when they don't
// loop; one music piece at a time. So the game and its tests behave the same with or without sound.
#include <map>

#include "engine/audio_internal.h"
#include "engine/context.h"
#include "engine/loader.h"

namespace engine {

namespace {

class SilentSound;

// Which music piece of a manager is playing; shared with its sounds, which may outlive it.
struct MusicSlot {
  const SilentSound* current = nullptr;
};

class SilentSound : public AudioSound {
 public:
  SilentSound(std::weak_ptr<EngineContext> context, std::string name, double length,
              std::shared_ptr<MusicSlot> slot)
      : _context(std::move(context)), _name(std::move(name)), _length(length), _slot(std::move(slot)) {}
  ~SilentSound() override {
    if (_slot && _slot->current == this) _slot->current = nullptr;
  }

  void play() override {
    if (_slot) _slot->current = this;  // starting a piece of music ends the one before
    _playing = true;
    _start = now();
  }
  void stop() override {
    _playing = false;
    if (_slot && _slot->current == this) _slot->current = nullptr;
  }
  void set_volume(double v) override { _volume = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }
  double get_volume() const override { return _volume; }
  void set_loop(bool loop) override { _loop = loop; }
  bool get_loop() const override { return _loop; }
  Status status() const override {
    if (!_playing) return Status::READY;
    if (_slot && _slot->current != this) return Status::READY;
    // Without a known length we can't tell when it would end: it plays until stopped.
    if (!_loop && _length > 0.0 && now() - _start >= _length) return Status::READY;
    return Status::PLAYING;
  }
  double length() const override { return _length; }
  const std::string& get_name() const override { return _name; }

 private:
  // The application's clock, which tests pin; a sound kept after its application is gone has
  // long since ended.
  double now() const {
    auto context = _context.lock();
    return context ? context->monotonic_time() : _start + _length;
  }

  std::weak_ptr<EngineContext> _context;
  std::string _name;
  double _length;
  std::shared_ptr<MusicSlot> _slot;  // null for effects, which overlap freely
  double _volume = 1.0;
  bool _loop = false;
  bool _playing = false;
  double _start = 0.0;
};

class SilentManager : public AudioManager {
 public:
  SilentManager(EngineContext& context, Kind kind) : _context(context), _kind(kind) {
    if (_kind == Kind::MUSIC) _slot = std::make_shared<MusicSlot>();
  }

  std::shared_ptr<AudioSound> get_sound(const std::string& path) override {
    const std::string resolved = _context.resolve_data_path(path);
    if (resolved.empty()) return nullptr;
    auto it = _lengths.find(resolved);
    if (it == _lengths.end()) {
      std::string bytes;
      if (!read_file_bytes(resolved, bytes) || !looks_like_audio(bytes)) return nullptr;
      it = _lengths.emplace(resolved, mp3_duration_seconds(bytes)).first;
    }
    auto sound = std::make_shared<SilentSound>(_context.weak_from_this(), path, it->second, _slot);
    _sounds.push_back(sound);
    return sound;
  }

  void stop_all_sounds() override {
    for (auto& w : _sounds) {
      if (auto s = w.lock()) s->stop();
    }
  }
  bool is_silent() const override { return true; }
  void update() override {
    std::erase_if(_sounds, [](const std::weak_ptr<SilentSound>& w) { return w.expired(); });
  }

 private:
  EngineContext& _context;
  Kind _kind;
  std::shared_ptr<MusicSlot> _slot;
  std::map<std::string, double> _lengths;  // each file is read once
  std::vector<std::weak_ptr<SilentSound>> _sounds;
};

}  // namespace

std::unique_ptr<AudioManager> make_silent_audio_manager(EngineContext& context, AudioManager::Kind kind) {
  return std::make_unique<SilentManager>(context, kind);
}

}  // namespace engine
