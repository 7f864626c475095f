// Audio: the silent backend keeps the states sounds would have aloud; the mixer backend (on
// SDL's dummy driver) plays music one piece at a time and lets effects overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio.h"
#include "engine/context.h"
#include "support/engine_test_files.h"

using namespace engine;

namespace {

// MPEG-1 layer III frames, 128 kbit/s at 44.1 HZ: 417 bytes and 1152 samples each.
std::string make_mp3(int frames, bool id3_tag = false) {
  std::string out;
  if (id3_tag) {
    out = std::string("ID3\x03\x00\x00\x00\x00\x00\x20", 10) + std::string(32, '\0');
  }
  for (int i = 0; i < frames; ++i) {
    out += std::string("\xff\xfb\x90\x00", 4);
    out += std::string(413, '\0');
  }
  return out;
}

// One second of a quiet 16-bit mono tone as a WAV file, which the mixer decodes as music or effect.
std::string make_wav(int rate = 8000) {
  std::string pcm;
  for (int i = 0; i < rate; ++i) {
    const int16_t s = int16_t((i % 40 < 20) ? 500 : -500);
    pcm.append(reinterpret_cast<const char*>(&s), 2);
  }
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(uint32_t(36 + pcm.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
         u32(uint32_t(rate)) + u32(uint32_t(rate * 2)) + u16(2) + u16(16) + "data" +
         u32(uint32_t(pcm.size())) + pcm;
}

// Pins the clock of a context, which the silent sounds of its managers keep time on.
struct PinnedClock {
  explicit PinnedClock(EngineContext& c) : context(c) { context.set_monotonic_time_override(1000.0); }
  void at(double t) { context.set_monotonic_time_override(t); }
  EngineContext& context;
};

using Status = AudioSound::Status;

}  // namespace

TEST(SilentAudio, SoundsPlayForTheirLengthUnlessLoopedOrStopped) {
  const auto context = EngineContext::create();
  ScratchDir dir;
  PinnedClock clock(*context);
  auto sfx = create_audio_manager(*context, AudioManager::Kind::EFFECTS, true);
  EXPECT_TRUE(sfx->is_silent());
  auto hit = sfx->get_sound(dir.write("hit.mp3", make_mp3(100, true)));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->length(), 100 * 1152 / 44100.0, 1e-9);
  EXPECT_EQ(hit->status(), Status::READY);

  hit->play();
  EXPECT_EQ(hit->status(), Status::PLAYING);
  clock.at(1002.0);
  EXPECT_EQ(hit->status(), Status::PLAYING);
  clock.at(1003.0);  // past 2.61 s
  EXPECT_EQ(hit->status(), Status::READY);

  hit->set_loop(true);
  hit->play();
  clock.at(5000.0);
  EXPECT_EQ(hit->status(), Status::PLAYING);
  hit->stop();
  EXPECT_EQ(hit->status(), Status::READY);

  // Effects overlap; stop_all ends them all.
  auto other = sfx->get_sound(dir.write("other.mp3", make_mp3(10)));
  ASSERT_TRUE(other);
  hit->play();
  other->play();
  EXPECT_EQ(hit->status(), Status::PLAYING);
  EXPECT_EQ(other->status(), Status::PLAYING);
  sfx->stop_all_sounds();
  EXPECT_EQ(hit->status(), Status::READY);
  EXPECT_EQ(other->status(), Status::READY);

  hit->set_volume(1.7);
  EXPECT_DOUBLE_EQ(hit->get_volume(), 1.0);
  hit->set_volume(-1);
  EXPECT_DOUBLE_EQ(hit->get_volume(), 0.0);
}

TEST(SilentAudio, OneMusicPieceAtATime) {
  const auto context = EngineContext::create();
  ScratchDir dir;
  PinnedClock clock(*context);
  auto music = create_audio_manager(*context, AudioManager::Kind::MUSIC, true);
  auto a = music->get_sound(dir.write("a.mp3", make_mp3(50)));
  auto b = music->get_sound(dir.write("b.wav", make_wav()));  // length unknown here
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(b->length(), 0.0);
  a->set_loop(true);
  a->play();
  b->play();
  EXPECT_EQ(a->status(), Status::READY);
  EXPECT_EQ(b->status(), Status::PLAYING);
  clock.at(1e6);
  EXPECT_EQ(b->status(), Status::PLAYING);  // without a length it plays until stopped
  a->play();
  EXPECT_EQ(b->status(), Status::READY);
  EXPECT_EQ(a->status(), Status::PLAYING);
}

TEST(SilentAudio, UnreadableFilesGiveNoSound) {
  const auto context = EngineContext::create();
  ScratchDir dir;
  auto sfx = create_audio_manager(*context, AudioManager::Kind::EFFECTS, true);
  EXPECT_FALSE(sfx->get_sound(dir.path("missing.mp3")));
  EXPECT_FALSE(sfx->get_sound(dir.write("junk.mp3", std::string(1000, 'x'))));
  EXPECT_FALSE(sfx->get_sound(dir.write("empty.mp3", "")));
  EXPECT_FALSE(sfx->get_sound(dir.write("one_bad_frame.mp3", make_mp3(1).substr(0, 200))));
}

TEST(MixerAudio, MusicIsExclusiveAndEffectsOverlap) {
  const auto context = EngineContext::create();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto music = create_audio_manager(*context, AudioManager::Kind::MUSIC, false);
  auto sfx = create_audio_manager(*context, AudioManager::Kind::EFFECTS, false);
  if (music->is_silent() || sfx->is_silent()) GTEST_SKIP() << "no audio device, even a dummy one";
  ScratchDir dir;
  const std::string wav = dir.write("tone.wav", make_wav());
  EXPECT_FALSE(sfx->get_sound(dir.path("missing.wav")));
  EXPECT_FALSE(sfx->get_sound(dir.write("junk.mp3", std::string(3000, 'x'))));
  EXPECT_FALSE(music->get_sound(dir.write("junk2.mp3", std::string(3000, 'y'))));

  // Looping keeps them playing however slowly the test runs.
  auto m1 = music->get_sound(wav), m2 = music->get_sound(dir.write("tone2.wav", make_wav(11025)));
  auto e1 = sfx->get_sound(wav), e2 = sfx->get_sound(wav);
  ASSERT_TRUE(m1 && m2 && e1 && e2);
  EXPECT_NEAR(e1->length(), 1.0, 0.01);
  for (auto* s : {&m1, &m2, &e1, &e2}) (*s)->set_loop(true);

  m1->play();
  EXPECT_EQ(m1->status(), Status::PLAYING);
  m2->play();
  EXPECT_EQ(m1->status(), Status::READY);
  EXPECT_EQ(m2->status(), Status::PLAYING);

  e1->play();
  e2->play();
  e1->play();  // a restart, not a second copy
  EXPECT_EQ(e1->status(), Status::PLAYING);
  EXPECT_EQ(e2->status(), Status::PLAYING);
  e1->set_volume(0.3);
  EXPECT_DOUBLE_EQ(e1->get_volume(), 0.3);
  e1->stop();
  EXPECT_EQ(e1->status(), Status::READY);
  EXPECT_EQ(e2->status(), Status::PLAYING);
  sfx->update();
  music->update();
  EXPECT_EQ(m2->status(), Status::PLAYING);
  music->stop_all_sounds();
  sfx->stop_all_sounds();
  EXPECT_EQ(m2->status(), Status::READY);
  EXPECT_EQ(e2->status(), Status::READY);
}

TEST(MixerAudio, EffectsDecodeInTheBackgroundAndMayBeDroppedUnplayed) {
  const auto context = EngineContext::create();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ScratchDir dir;
  const std::string wav = dir.write("long.wav", make_wav(44100));
  {
    auto sfx = create_audio_manager(*context, AudioManager::Kind::EFFECTS, false);
    if (sfx->is_silent()) GTEST_SKIP() << "no audio device, even a dummy one";
    // Sounds and their manager go while their files may still be decoding.
    for (int i = 0; i < 8; ++i)
      ASSERT_TRUE(sfx->get_sound(dir.write("t" + std::to_string(i) + ".wav", make_wav(44100))));
  }
  auto sfx = create_audio_manager(*context, AudioManager::Kind::EFFECTS, false);
  std::vector<std::shared_ptr<AudioSound>> sounds;
  for (int i = 0; i < 8; ++i) sounds.push_back(sfx->get_sound(wav));
  // Asked for at once, played at once: each waits for its own decoding, none is lost.
  for (auto& s : sounds) {
    ASSERT_TRUE(s);
    s->set_loop(true);
    s->play();
    EXPECT_EQ(s->status(), Status::PLAYING);
    EXPECT_NEAR(s->length(), 1.0, 0.01);
  }
  sfx->stop_all_sounds();
}
