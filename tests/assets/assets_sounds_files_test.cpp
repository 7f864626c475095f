// The sound files the asset tool made beside the binary, decoded by the mixer the game plays them
// with: each has its intended length, the music loops without a click, and levels follow the
// game's loudness corrections so music and effects meet at the same loudness.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "scene/sound_scene.h"
#include "tools/assetgen/sound_catalog.h"
#include "tools/assetgen/sound_master.h"

namespace {

// Opens the mixer on SDL's dummy driver for one test; shares the device if the engine has it open.
class Mixer {
 public:
  Mixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) return;
    Uint16 format = 0;
    _open = Mix_QuerySpec(&_rate, &format, &_channels) != 0 && format == AUDIO_S16SYS && _channels == 2;
  }
  ~Mixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool open() const { return _open; }
  int rate() const { return _rate; }

  // The whole file decoded as an effect chunk, as stereo floats at the device's rate.
  std::optional<snd::Stereo> decode(const std::string& path) const {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return std::nullopt;
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    snd::Stereo pcm(chunk->alen / 4);
    for (size_t i = 0; i < pcm.frames(); ++i) {
      pcm.l[i] = s[2 * i] / 32768.0f;
      pcm.r[i] = s[2 * i + 1] / 32768.0f;
    }
    Mix_FreeChunk(chunk);
    return pcm;
  }

 private:
  bool _open = false;
  int _rate = 0, _channels = 0;
};

bool is_loop(const snd::SoundEntry& e) { return e.kind == snd::SoundKind::MUSIC; }

// Largest step between neighbouring samples of one channel over [from, to), indices taken round
// the loop.
float largest_step(const std::vector<float>& x, long from, long to) {
  const long n = static_cast<long>(x.size());
  auto at = [&](long i) { return x[static_cast<size_t>(((i % n) + n) % n)]; };
  float most = 0.0f;
  for (long i = from; i < to; ++i) most = std::max(most, std::fabs(at(i) - at(i - 1)));
  return most;
}

}  // namespace

TEST(SoundFiles, CatalogueMatchesTheGamesSoundTable) {
  std::map<std::string, snd::SoundEntry> by_file;
  for (auto& e : snd::sound_catalog()) by_file.emplace(e.file, e);
  EXPECT_EQ(by_file.size(), all_sound_scenes().size());
  for (SoundScene scene : all_sound_scenes()) {
    const SoundInfo& info = sound_info(scene);
    const std::string file = info.path;
    auto it = by_file.find(file);
    ASSERT_NE(it, by_file.end()) << file << " is not made";
    EXPECT_EQ(it->second.volume_scale, info.volume_scale) << file;
    EXPECT_EQ(is_loop(it->second), std::string(info.type) == "bgm") << file;
  }
}

TEST(SoundFiles, EachDecodesToItsIntendedLength) {
  Mixer mixer;
  ASSERT_TRUE(mixer.open()) << SDL_GetError();
  // Longest each may last, in seconds: impacts stay short enough not to pile up in fast play.
  const std::map<std::string, double> longest{{sound_info(SoundScene::SE_HIT_WALL).path, 0.4},
                                              {sound_info(SoundScene::SE_HIT_PADDLE).path, 0.4},
                                              {sound_info(SoundScene::SE_HIT_BLOCK).path, 0.4},
                                              {sound_info(SoundScene::SE_DESTROY_BLOCK).path, 0.4},
                                              {sound_info(SoundScene::SE_LOST_BALL).path, 1.5},
                                              {sound_info(SoundScene::SE_GOT_BONUS).path, 1.5},
                                              {sound_info(SoundScene::SE_GOT_PENALTY).path, 1.5},
                                              {sound_info(SoundScene::SE_STORED).path, 1.5},
                                              {sound_info(SoundScene::SE_GAME_OVER).path, 3.5},
                                              {sound_info(SoundScene::SE_STAGE_CLEAR).path, 4.5},
                                              {sound_info(SoundScene::SE_COMPLETED).path, 9.0}};
  for (const snd::SoundEntry& e : snd::sound_catalog()) {
    SCOPED_TRACE(e.file);
    const double seconds = static_cast<double>(e.frames) / snd::RATE;
    if (is_loop(e)) {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 120.0);
    } else {
      ASSERT_TRUE(longest.count(e.file));
      EXPECT_LE(seconds, longest.at(e.file));
    }
    const auto pcm = mixer.decode(e.file);
    ASSERT_TRUE(pcm) << Mix_GetError();
    // The encoder's tag frame lets the decoder drop its delay and padding: not one frame more.
    const double expected = static_cast<double>(e.frames) * mixer.rate() / snd::RATE;
    EXPECT_NEAR(static_cast<double>(pcm->frames()), expected, mixer.rate() == snd::RATE ? 0.0 : 2.0);
  }
}

TEST(SoundFiles, MusicJoinsItsEndToItsStartWithoutAClick) {
  Mixer mixer;
  ASSERT_TRUE(mixer.open()) << SDL_GetError();
  for (const snd::SoundEntry& e : snd::sound_catalog()) {
    if (!is_loop(e)) continue;
    SCOPED_TRACE(e.file);
    const auto pcm = mixer.decode(e.file);
    ASSERT_TRUE(pcm);
    const long n = static_cast<long>(pcm->frames());
    const long ms10 = mixer.rate() / 100;
    for (const auto* channel : {&pcm->l, &pcm->r}) {
      // A click is a jump in the wave: from the last sample to the first it must be no larger
      // than the steps the music itself takes in the 10 ms either side. Coding noise alone moves
      // a single step by up to about a third, hence the margin.
      const float seam = largest_step(*channel, 0, 1);
      const float around = std::max(largest_step(*channel, -ms10, 0), largest_step(*channel, 1, ms10));
      EXPECT_LE(seam, 1.5f * around);
      // And the level carries on: the first and last 50 ms are within 12 dB of each other.
      auto rms = [&](long from, long count) {
        double sum = 0.0;
        for (long i = from; i < from + count; ++i) sum += double((*channel)[i]) * (*channel)[i];
        return std::sqrt(sum / count);
      };
      const double head = rms(0, 5 * ms10), tail = rms(n - 5 * ms10, 5 * ms10);
      EXPECT_LT(std::fabs(20.0 * std::log10(head / tail)), 12.0);
    }
  }
}

TEST(SoundFiles, LevelsMeetOnceTheGameAppliesItsCorrections) {
  Mixer mixer;
  ASSERT_TRUE(mixer.open()) << SDL_GetError();
  if (mixer.rate() != snd::RATE) GTEST_SKIP() << "the level filters are set for 44.1 kHz";
  for (const snd::SoundEntry& e : snd::sound_catalog()) {
    SCOPED_TRACE(e.file);
    const auto pcm = mixer.decode(e.file);
    ASSERT_TRUE(pcm);
    const auto measure = e.kind == snd::SoundKind::EFFECT ? snd::Measure::LOUDEST : snd::Measure::WHOLE;
    // Times the game's correction, every sound comes out at the same loudness.
    EXPECT_NEAR(snd::loudness(*pcm, measure), snd::target_loudness(e), 1.0);
    EXPECT_LT(snd::peak_db(*pcm), -0.1);  // never clipped
    for (const auto* channel : {&pcm->l, &pcm->r}) {
      double sum = 0.0;
      for (float v : *channel) sum += v;
      EXPECT_LT(std::fabs(sum / channel->size()), 1e-3);  // no DC offset
    }
  }
}
