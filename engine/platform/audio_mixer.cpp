// The audio backend on SDL2_mixer. One device serves both managers and stays open while any
// manager or sound needs it. Music streams from its file, one piece at a time; effects are
// decoded once per file into chunks and play on channels, overlapping. Effects decode on a
// thread of their own, so that loading them does not hold up start-up: a sound waits for its
// chunk only when it is first played.
#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio_internal.h"
#include "engine/loader.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// The mixer's loading functions share state of the mixer's own (the decoders it opens on first
// use), so no two of them may run at once, on whichever thread.
std::mutex& loading_mutex() {
  static std::mutex mutex;
  return mutex;
}

// Decodes files into chunks, one after another, on a thread of its own. Requests wait until
// release(): start-up's own loading then runs alone, and the decoding overlaps the first frames.
class ChunkDecoder {
 public:
  ~ChunkDecoder() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      start_if_needed();  // whatever was asked for is decoded: someone may be waiting for it
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // The chunk, or nullptr when the bytes cannot be decoded.
  std::shared_future<Mix_Chunk*> decode(std::string bytes) {
    std::promise<Mix_Chunk*> promise;
    std::shared_future<Mix_Chunk*> result = promise.get_future().share();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.emplace_back(std::move(bytes), std::move(promise));
      if (released_) start_if_needed();
    }
    wake_.notify_one();
    return result;
  }

  // Lets the decoding begin; called every frame, and before anyone waits for a chunk.
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (released_ && thread_.joinable()) return;
      released_ = true;
      start_if_needed();
    }
    wake_.notify_one();
  }

 private:
  void start_if_needed() {
    if (!thread_.joinable() && !jobs_.empty()) thread_ = std::thread([this] { work(); });
  }

  void work() {
#ifdef __linux__
    // Background work: what it makes is needed only when a sound first plays, so the threads
    // that draw and build come first when the cores are busy.
    setpriority(PRIO_PROCESS, gettid(), 10);
#endif
    for (;;) {
      std::pair<std::string, std::promise<Mix_Chunk*>> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Mix_Chunk* chunk = nullptr;
      if (SDL_RWops* rw = SDL_RWFromConstMem(job.first.data(), int(job.first.size()))) {
        std::lock_guard<std::mutex> lock(loading_mutex());
        chunk = Mix_LoadWAV_RW(rw, 1);  // decodes the whole file; the bytes may go
      }
      job.second.set_value(chunk);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::promise<Mix_Chunk*>>> jobs_;
  bool stopping_ = false;
  bool released_ = false;
  std::thread thread_;
};

// The open device, and which sound last started the music and each channel: a sound is playing
// only while the mixer plays *and* it is the one that started that stream.
struct MixerDevice {
  std::vector<const void*> channel_owner;
  const void* music_owner = nullptr;
  // Declared last among what outlives the chunks: its thread stops before the device closes.
  std::unique_ptr<ChunkDecoder> decoder = std::make_unique<ChunkDecoder>();

  ~MixerDevice() {
    decoder.reset();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

std::weak_ptr<MixerDevice>& shared_device() {
  static std::weak_ptr<MixerDevice> device;
  return device;
}

std::shared_ptr<MixerDevice> acquire_device() {
  if (auto dev = shared_device().lock()) return dev;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto dev = std::make_shared<MixerDevice>();
  dev->channel_owner.assign(size_t(Mix_AllocateChannels(kInitialChannels)), nullptr);
  shared_device() = dev;
  return dev;
}

int mixer_volume(double v) { return int(v * MIX_MAX_VOLUME + 0.5); }

// Whether a decoder recognises the bytes and reads their first frame: what is not audio at all is
// refused at once, without waiting for the whole decoding.
bool opens_as_audio(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (rw == nullptr) return false;
  std::lock_guard<std::mutex> lock(loading_mutex());
  Mix_Music* probe = Mix_LoadMUS_RW(rw, 1);
  if (probe == nullptr) return false;
  Mix_FreeMusic(probe);
  return true;
}

// Decoded data of one file, shared by every sound made from it. Freed before the device closes.
struct ChunkData {
  std::shared_ptr<MixerDevice> device;
  std::shared_future<Mix_Chunk*> pending;

  // Waits for the decoding; nullptr when it failed.
  Mix_Chunk* chunk() const {
    device->decoder->release();
    return pending.get();
  }
  bool failed() const {
    return pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready && pending.get() == nullptr;
  }
  ~ChunkData() {
    if (Mix_Chunk* c = chunk()) Mix_FreeChunk(c);
  }
};

struct MusicData {
  std::shared_ptr<MixerDevice> device;
  Mix_Music* music = nullptr;  // streams from its file while it plays
  double length = 0.0;
  ~MusicData() {
    if (music) Mix_FreeMusic(music);
  }
};

double chunk_seconds(const Mix_Chunk* c) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (c == nullptr || Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) return 0.0;
  const int bytes_per_sample = SDL_AUDIO_BITSIZE(format) / 8;
  if (bytes_per_sample <= 0) return 0.0;
  return double(c->alen) / (double(freq) * channels * bytes_per_sample);
}

class MixerSound : public AudioSound {
 public:
  MixerSound(std::string name, std::shared_ptr<MixerDevice> dev, std::shared_ptr<ChunkData> chunk,
             std::shared_ptr<MusicData> music, double length = 0.0)
      : name_(std::move(name)),
        dev_(std::move(dev)),
        chunk_(std::move(chunk)),
        music_(std::move(music)),
        length_(length) {}

  ~MixerSound() override {
    stop();
    for (auto& owner : dev_->channel_owner) {
      if (owner == this) owner = nullptr;
    }
    if (dev_->music_owner == this) dev_->music_owner = nullptr;
  }

  void play() override {
    if (music_) {
      Mix_HaltMusic();  // one piece at a time, whoever started the last one
      dev_->music_owner = nullptr;
      Mix_VolumeMusic(mixer_volume(volume_));
      if (Mix_PlayMusic(music_->music, loop_ ? -1 : 1) == 0) dev_->music_owner = this;
      return;
    }
    if (owns_channel()) Mix_HaltChannel(channel_);  // playing again starts from the beginning
    channel_ = -1;
    Mix_Chunk* chunk = chunk_->chunk();
    if (chunk == nullptr) return;  // it could not be decoded: it never sounds
    int ch = Mix_PlayChannel(-1, chunk, loop_ ? -1 : 0);
    if (ch < 0 && int(dev_->channel_owner.size()) < kMaxChannels) {
      dev_->channel_owner.resize(size_t(Mix_AllocateChannels(int(dev_->channel_owner.size()) * 2)), nullptr);
      ch = Mix_PlayChannel(-1, chunk, loop_ ? -1 : 0);
    }
    if (ch < 0 || ch >= int(dev_->channel_owner.size())) return;
    Mix_Volume(ch, mixer_volume(volume_));
    dev_->channel_owner[size_t(ch)] = this;
    channel_ = ch;
  }

  void stop() override {
    if (music_) {
      if (dev_->music_owner == this) {
        Mix_HaltMusic();
        dev_->music_owner = nullptr;
      }
      return;
    }
    if (owns_channel()) Mix_HaltChannel(channel_);
    channel_ = -1;
  }

  void set_volume(double v) override {
    volume_ = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
    if (music_ && dev_->music_owner == this) Mix_VolumeMusic(mixer_volume(volume_));
    if (owns_channel()) Mix_Volume(channel_, mixer_volume(volume_));
  }
  double get_volume() const override { return volume_; }
  void set_loop(bool loop) override { loop_ = loop; }
  bool get_loop() const override { return loop_; }

  Status status() const override {
    if (music_) return dev_->music_owner == this && Mix_PlayingMusic() ? Status::Playing : Status::Ready;
    if (chunk_->failed()) return Status::Bad;
    return owns_channel() && Mix_Playing(channel_) ? Status::Playing : Status::Ready;
  }
  double length() const override { return music_ ? length_ : chunk_seconds(chunk_->chunk()); }
  const std::string& get_name() const override { return name_; }

 private:
  bool owns_channel() const {
    return channel_ >= 0 && size_t(channel_) < dev_->channel_owner.size() &&
           dev_->channel_owner[size_t(channel_)] == this;
  }

  std::string name_;
  std::shared_ptr<MixerDevice> dev_;
  std::shared_ptr<ChunkData> chunk_;  // effects
  std::shared_ptr<MusicData> music_;  // music
  double length_;                     // of the music
  double volume_ = 1.0;
  bool loop_ = false;
  int channel_ = -1;
};

class MixerManager : public AudioManager {
 public:
  MixerManager(Kind kind, std::shared_ptr<MixerDevice> dev) : kind_(kind), dev_(std::move(dev)) {}

  std::shared_ptr<AudioSound> get_sound(const std::string& path) override {
    const std::string resolved = resolve_data_path(path);
    if (resolved.empty()) return nullptr;
    std::shared_ptr<MixerSound> sound =
        kind_ == Kind::Music ? make_music(path, resolved) : make_effect(path, resolved);
    if (sound) sounds_.push_back(sound);
    return sound;
  }

  void stop_all_sounds() override {
    for (auto& w : sounds_) {
      if (auto s = w.lock()) s->stop();
    }
  }
  bool is_silent() const override { return false; }

  void update() override {
    dev_->decoder->release();
    // Channels that finished by themselves no longer belong to the sound that started them.
    for (size_t ch = 0; ch < dev_->channel_owner.size(); ++ch) {
      if (dev_->channel_owner[ch] != nullptr && !Mix_Playing(int(ch))) dev_->channel_owner[ch] = nullptr;
    }
    std::erase_if(sounds_, [](const std::weak_ptr<MixerSound>& w) { return w.expired(); });
  }

 private:
  std::shared_ptr<MixerSound> make_effect(const std::string& name, const std::string& resolved) {
    auto it = chunks_.find(resolved);
    if (it == chunks_.end()) {
      std::string bytes;
      if (!read_file_bytes(resolved, bytes) || !opens_as_audio(bytes)) return nullptr;
      auto data = std::make_shared<ChunkData>();
      data->device = dev_;
      data->pending = dev_->decoder->decode(std::move(bytes));
      it = chunks_.emplace(resolved, data).first;
    }
    return std::make_shared<MixerSound>(name, dev_, it->second, nullptr);
  }

  std::shared_ptr<MixerSound> make_music(const std::string& name, const std::string& resolved) {
    auto it = music_.find(resolved);
    if (it == music_.end()) {
      auto data = std::make_shared<MusicData>();
      data->device = dev_;
      // Only the stream's buffer stays in memory, not the whole file.
      {
        std::lock_guard<std::mutex> lock(loading_mutex());
        data->music = Mix_LoadMUS(resolved.c_str());
      }
      if (data->music == nullptr) return nullptr;
      data->length = Mix_MusicDuration(data->music);
      if (data->length <= 0.0) {
        std::string bytes;
        if (read_file_bytes(resolved, bytes)) data->length = mp3_duration_seconds(bytes);
      }
      it = music_.emplace(resolved, data).first;
    }
    return std::make_shared<MixerSound>(name, dev_, nullptr, it->second, it->second->length);
  }

  Kind kind_;
  std::shared_ptr<MixerDevice> dev_;
  std::map<std::string, std::shared_ptr<ChunkData>> chunks_;
  std::map<std::string, std::shared_ptr<MusicData>> music_;
  std::vector<std::weak_ptr<MixerSound>> sounds_;
};

}  // namespace

std::unique_ptr<AudioManager> make_mixer_audio_manager(AudioManager::Kind kind) {
  auto dev = acquire_device();
  if (!dev) return nullptr;
  return std::make_unique<MixerManager>(kind, std::move(dev));
}

}  // namespace engine
