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
#include "engine/context.h"
#include "engine/loader.h"

namespace engine {

namespace {

constexpr int INITIAL_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;

// The mixer's loading functions share state of the mixer's own (the decoders it opens on first
// use), so no two of them may run at once, on whichever thread. Process-wide because SDL_mixer's
// state is: this is part of the audio device below.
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
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
      start_if_needed();  // whatever was asked for is decoded: someone may be waiting for it
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
  }

  // The chunk, or nullptr when the bytes cannot be decoded.
  std::shared_future<Mix_Chunk*> decode(std::string bytes) {
    std::promise<Mix_Chunk*> promise;
    std::shared_future<Mix_Chunk*> result = promise.get_future().share();
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _jobs.emplace_back(std::move(bytes), std::move(promise));
      if (_released) start_if_needed();
    }
    _wake.notify_one();
    return result;
  }

  // Lets the decoding begin; called every frame, and before anyone waits for a chunk.
  void release() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (_released && _thread.joinable()) return;
      _released = true;
      start_if_needed();
    }
    _wake.notify_one();
  }

 private:
  void start_if_needed() {
    if (!_thread.joinable() && !_jobs.empty()) _thread = std::thread([this] { work(); });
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
        std::unique_lock<std::mutex> lock(_mutex);
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;
        job = std::move(_jobs.front());
        _jobs.pop_front();
      }
      Mix_Chunk* chunk = nullptr;
      if (SDL_RWops* rw = SDL_RWFromConstMem(job.first.data(), int(job.first.size()))) {
        std::lock_guard<std::mutex> lock(loading_mutex());
        chunk = Mix_LoadWAV_RW(rw, 1);  // decodes the whole file; the bytes may go
      }
      job.second.set_value(chunk);
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::pair<std::string, std::promise<Mix_Chunk*>>> _jobs;
  bool _stopping = false;
  bool _released = false;
  std::thread _thread;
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

// SDL_mixer opens one audio device per process (Mix_OpenAudio has no handle to keep apart), so
// every application in the process shares it: the one piece of engine state that stays
// process-wide besides the GPU release queue. It is opened while any manager or sound holds it.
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
  dev->channel_owner.assign(size_t(Mix_AllocateChannels(INITIAL_CHANNELS)), nullptr);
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
      : _name(std::move(name)),
        _dev(std::move(dev)),
        _chunk(std::move(chunk)),
        _music(std::move(music)),
        _length(length) {}

  ~MixerSound() override {
    stop();
    for (auto& owner : _dev->channel_owner) {
      if (owner == this) owner = nullptr;
    }
    if (_dev->music_owner == this) _dev->music_owner = nullptr;
  }

  void play() override {
    if (_music) {
      Mix_HaltMusic();  // one piece at a time, whoever started the last one
      _dev->music_owner = nullptr;
      Mix_VolumeMusic(mixer_volume(_volume));
      if (Mix_PlayMusic(_music->music, _loop ? -1 : 1) == 0) _dev->music_owner = this;
      return;
    }
    if (owns_channel()) Mix_HaltChannel(_channel);  // playing again starts from the beginning
    _channel = -1;
    Mix_Chunk* chunk = _chunk->chunk();
    if (chunk == nullptr) return;  // it could not be decoded: it never sounds
    int ch = Mix_PlayChannel(-1, chunk, _loop ? -1 : 0);
    if (ch < 0 && int(_dev->channel_owner.size()) < MAX_CHANNELS) {
      _dev->channel_owner.resize(size_t(Mix_AllocateChannels(int(_dev->channel_owner.size()) * 2)), nullptr);
      ch = Mix_PlayChannel(-1, chunk, _loop ? -1 : 0);
    }
    if (ch < 0 || ch >= int(_dev->channel_owner.size())) return;
    Mix_Volume(ch, mixer_volume(_volume));
    _dev->channel_owner[size_t(ch)] = this;
    _channel = ch;
  }

  void stop() override {
    if (_music) {
      if (_dev->music_owner == this) {
        Mix_HaltMusic();
        _dev->music_owner = nullptr;
      }
      return;
    }
    if (owns_channel()) Mix_HaltChannel(_channel);
    _channel = -1;
  }

  void set_volume(double v) override {
    _volume = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
    if (_music && _dev->music_owner == this) Mix_VolumeMusic(mixer_volume(_volume));
    if (owns_channel()) Mix_Volume(_channel, mixer_volume(_volume));
  }
  double get_volume() const override { return _volume; }
  void set_loop(bool loop) override { _loop = loop; }
  bool get_loop() const override { return _loop; }

  Status status() const override {
    if (_music) return _dev->music_owner == this && Mix_PlayingMusic() ? Status::PLAYING : Status::READY;
    if (_chunk->failed()) return Status::BAD;
    return owns_channel() && Mix_Playing(_channel) ? Status::PLAYING : Status::READY;
  }
  double length() const override { return _music ? _length : chunk_seconds(_chunk->chunk()); }
  const std::string& get_name() const override { return _name; }

 private:
  bool owns_channel() const {
    return _channel >= 0 && size_t(_channel) < _dev->channel_owner.size() &&
           _dev->channel_owner[size_t(_channel)] == this;
  }

  std::string _name;
  std::shared_ptr<MixerDevice> _dev;
  std::shared_ptr<ChunkData> _chunk;  // effects
  std::shared_ptr<MusicData> _music;  // music
  double _length;                     // of the music
  double _volume = 1.0;
  bool _loop = false;
  int _channel = -1;
};

class MixerManager : public AudioManager {
 public:
  MixerManager(EngineContext& context, Kind kind, std::shared_ptr<MixerDevice> dev)
      : _context(context), _kind(kind), _dev(std::move(dev)) {}

  std::shared_ptr<AudioSound> get_sound(const std::string& path) override {
    const std::string resolved = _context.resolve_data_path(path);
    if (resolved.empty()) return nullptr;
    std::shared_ptr<MixerSound> sound =
        _kind == Kind::MUSIC ? make_music(path, resolved) : make_effect(path, resolved);
    if (sound) _sounds.push_back(sound);
    return sound;
  }

  void stop_all_sounds() override {
    for (auto& w : _sounds) {
      if (auto s = w.lock()) s->stop();
    }
  }
  bool is_silent() const override { return false; }

  void update() override {
    _dev->decoder->release();
    // Channels that finished by themselves no longer belong to the sound that started them.
    for (size_t ch = 0; ch < _dev->channel_owner.size(); ++ch) {
      if (_dev->channel_owner[ch] != nullptr && !Mix_Playing(int(ch))) _dev->channel_owner[ch] = nullptr;
    }
    std::erase_if(_sounds, [](const std::weak_ptr<MixerSound>& w) { return w.expired(); });
  }

 private:
  std::shared_ptr<MixerSound> make_effect(const std::string& name, const std::string& resolved) {
    auto it = _chunks.find(resolved);
    if (it == _chunks.end()) {
      std::string bytes;
      if (!read_file_bytes(resolved, bytes) || !opens_as_audio(bytes)) return nullptr;
      auto data = std::make_shared<ChunkData>();
      data->device = _dev;
      data->pending = _dev->decoder->decode(std::move(bytes));
      it = _chunks.emplace(resolved, data).first;
    }
    return std::make_shared<MixerSound>(name, _dev, it->second, nullptr);
  }

  std::shared_ptr<MixerSound> make_music(const std::string& name, const std::string& resolved) {
    auto it = _music.find(resolved);
    if (it == _music.end()) {
      auto data = std::make_shared<MusicData>();
      data->device = _dev;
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
      it = _music.emplace(resolved, data).first;
    }
    return std::make_shared<MixerSound>(name, _dev, nullptr, it->second, it->second->length);
  }

  EngineContext& _context;
  Kind _kind;
  std::shared_ptr<MixerDevice> _dev;
  std::map<std::string, std::shared_ptr<ChunkData>> _chunks;
  std::map<std::string, std::shared_ptr<MusicData>> _music;
  std::vector<std::weak_ptr<MixerSound>> _sounds;
};

}  // namespace

std::unique_ptr<AudioManager> make_mixer_audio_manager(EngineContext& context, AudioManager::Kind kind) {
  auto dev = acquire_device();
  if (!dev) return nullptr;
  return std::make_unique<MixerManager>(context, kind, std::move(dev));
}

}  // namespace engine
