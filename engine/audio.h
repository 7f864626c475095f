// Music and sound effects. Music streams, one piece at a time; effects are decoded once and may
// overlap. Without an audio device a silent backend keeps the same states, so the game behaves
// alike with and without sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioManager;
class EngineContext;

class AudioSound {
 public:
  enum class Status { BAD, READY, PLAYING };
  virtual ~AudioSound() = default;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual void set_volume(double v) = 0;  // 0.0 to 1.0
  virtual double get_volume() const = 0;
  virtual void set_loop(bool loop) = 0;
  virtual bool get_loop() const = 0;
  virtual Status status() const = 0;
  virtual double length() const = 0;  // seconds, 0 when unknown
  virtual const std::string& get_name() const = 0;
};

class AudioManager {
 public:
  enum class Kind { MUSIC, EFFECTS };
  virtual ~AudioManager() = default;
  // A sound from a file; nullptr when the file cannot be read or decoded.
  virtual std::shared_ptr<AudioSound> get_sound(const std::string& path) = 0;
  virtual void stop_all_sounds() = 0;
  virtual bool is_silent() const = 0;  // true when no audio device is open
  virtual void update() = 0;           // once per frame: notices sounds that finished
};

// Opens the audio device once for both managers; falls back to silent managers when it can't.
// `silent` forces the silent backend (none mode). The manager finds its files in the context's
// data folder, and its silent sounds keep time on the context's clock.
std::unique_ptr<AudioManager> create_audio_manager(EngineContext& context, AudioManager::Kind kind,
                                                   bool silent);

}  // namespace engine
