// The table of sounds and the path from a song to finished MP3 bytes.
#include "sound_catalog.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "sound_master.h"
#include "sound_mp3.h"
#include "sound_music.h"
#include "sound_song.h"
#include "src/scene/sound_scene.h"

namespace snd {

namespace {

// Loudness of a sound the game plays at full scale (1.0). Leaves room for the limiter to catch
// drum peaks without squashing the music.
constexpr double REFERENCE_LOUDNESS = -15.0;
constexpr double CEILING_DB = -1.5;  // sample peaks; the MP3 round trip adds a few tenths

// FNV-1a of the file's name without its folder: a file keeps its seed whatever its row.
uint64_t seed_of(SoundScene sound) {
  // With no '/' in the path, rfind gives npos and npos + 1 wraps to 0, so the whole path is
  // hashed.
  const std::string path = sound_info(sound).path;
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : path.substr(path.rfind('/') + 1)) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The file and the loudness correction come from the game's table of sounds.
SoundEntry music(SoundScene sound, Song song) {
  // The song moves into a shared pointer, so copying the entry and its std::function copies only
  // the pointer, not the song.
  auto shared = std::make_shared<const Song>(std::move(song));
  const uint64_t seed = seed_of(sound);
  const SoundInfo& info = sound_info(sound);
  // The frame count comes from the song's loop length so make_sound_file can check the rendered
  // buffer against it; render starts null and is set just below.
  SoundEntry e{info.path, SoundKind::MUSIC, info.volume_scale, shared->loop_frames(), nullptr};
  e.render = [shared, seed] { return render_loop(*shared, seed); };
  return e;
}

SoundEntry once(SoundScene sound, SoundKind kind, OneShot shot) {
  auto shared = std::make_shared<const OneShot>(std::move(shot));
  const uint64_t seed = seed_of(sound);
  // Rounds to the nearest frame: 0.5 s at 44100 frames per second gives 22050.
  const size_t frames = static_cast<size_t>(std::llround(shared->seconds * RATE));
  const SoundInfo& info = sound_info(sound);
  SoundEntry e{info.path, kind, info.volume_scale, frames, nullptr};
  // The fade handed to render_once is short for effects and longer for jingles.
  const double fade = kind == SoundKind::EFFECT ? 0.01 : 0.25;
  e.render = [shared, seed, fade, kind] {
    Stereo pcm = render_once(shared->song, shared->seconds, fade, seed);
    if (kind == SoundKind::EFFECT) {
      // Effects are folded to mono by writing the average of both channels into each, matching the
      // one-channel MP3 they are encoded to below.
      for (size_t i = 0; i < pcm.frames(); ++i) pcm.l[i] = pcm.r[i] = 0.5f * (pcm.l[i] + pcm.r[i]);
    }
    return pcm;
  };
  return e;
}

}  // namespace

// No audio is rendered here; each entry's render runs only when make_sound_file calls it.
std::vector<SoundEntry> sound_catalog() {
  using K = SoundKind;
  std::vector<SoundEntry> c;
  c.push_back(once(SoundScene::SE_HIT_WALL, K::EFFECT, effect_hit_wall()));
  c.push_back(once(SoundScene::SE_HIT_PADDLE, K::EFFECT, effect_hit_paddle()));
  c.push_back(once(SoundScene::SE_HIT_BLOCK, K::EFFECT, effect_hit_block()));
  c.push_back(once(SoundScene::SE_DESTROY_BLOCK, K::EFFECT, effect_destroy_block()));
  c.push_back(once(SoundScene::SE_LOST_BALL, K::EFFECT, effect_lost_ball()));
  c.push_back(once(SoundScene::SE_GOT_BONUS, K::EFFECT, effect_bonus()));
  c.push_back(once(SoundScene::SE_GOT_PENALTY, K::EFFECT, effect_penalty()));
  c.push_back(once(SoundScene::SE_GAME_OVER, K::JINGLE, jingle_game_over()));
  c.push_back(once(SoundScene::SE_STAGE_CLEAR, K::JINGLE, jingle_stage_clear()));
  c.push_back(once(SoundScene::SE_COMPLETED, K::JINGLE, jingle_all_cleared()));
  c.push_back(once(SoundScene::SE_STORED, K::EFFECT, effect_stored()));
  c.push_back(music(SoundScene::BGM_TITLE, tune_title_cyber()));
  c.push_back(music(SoundScene::BGM_NORMAL_1ST, tune_house()));
  c.push_back(music(SoundScene::BGM_NORMAL_2ND, tune_drum_and_bass()));
  c.push_back(music(SoundScene::BGM_NORMAL_3RD, tune_trance()));
  c.push_back(music(SoundScene::BGM_NORMAL_4TH, tune_battle()));
  c.push_back(music(SoundScene::BGM_NORMAL_FINAL, tune_final_normal()));
  c.push_back(music(SoundScene::BGM_HARD_1ST, tune_digital_rock()));
  c.push_back(music(SoundScene::BGM_HARD_2ND, tune_drum_and_bass_dark()));
  c.push_back(music(SoundScene::BGM_HARD_3RD, tune_cyber_drive()));
  c.push_back(music(SoundScene::BGM_HARD_4TH, tune_orchestral()));
  c.push_back(music(SoundScene::BGM_HARD_FINAL, tune_final_hard()));
  c.push_back(music(SoundScene::BGM_RANKING, tune_ranking_cyber()));
  return c;
}

double target_loudness(const SoundEntry& entry) {
  // A scale of 0.5 gives -15 - 20 * log10(0.5) ≈ -8.98: the file is levelled about 6 dB louder and
  // the game's halving brings it back to -15. A scale of 1.0 leaves -15; the scale must be above
  // zero for the logarithm.
  return REFERENCE_LOUDNESS - 20.0 * std::log10(entry.volume_scale);
}

std::vector<unsigned char> make_sound_file(const SoundEntry& entry) {
  Stereo pcm = entry.render();
  // A wrong length throws instead of encoding, since music must loop over exactly `frames` frames.
  if (pcm.frames() != entry.frames) throw std::runtime_error(entry.file + ": rendered to the wrong length");
  const bool loop = entry.kind == SoundKind::MUSIC;
  // Effects skip the tone balancing; only music is passed as a loop.
  if (entry.kind != SoundKind::EFFECT) balance_tone(pcm, loop);
  master(pcm, target_loudness(entry), entry.kind == SoundKind::EFFECT ? Measure::LOUDEST : Measure::WHOLE,
         CEILING_DB, loop);
  switch (entry.kind) {
    case SoundKind::EFFECT:
      // Effects go out as one channel, jingles and music as two, each with its own encoder
      // settings.
      return encode_mp3(pcm, 1, 80);
    case SoundKind::JINGLE:
      return encode_mp3(pcm, 2, 128);
    default:
      return encode_mp3(pcm, 2, 96, true);
  }
}

}  // namespace snd
