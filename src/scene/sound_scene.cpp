// The table of every sound: its file, kind, loudness correction and the credit shown while it plays.
#include "scene/sound_scene.h"

namespace {

constexpr const char* MAOU = "魔王魂";
constexpr const char* MAOU_URL = "https://maou.audio/";
constexpr const char* DOVA = "DOVA-SYNDROME";
constexpr const char* DOVA_URL = "https://dova-s.jp/";
constexpr const char* SPRINGIN = "Springin'";
constexpr const char* SPRINGIN_URL = "https://www.springin.org/";
constexpr const char* MUS_MUS = "MusMus";
constexpr const char* MUS_MUS_URL = "https://musmus.main.jp/";

// In the order of the enumeration: entry i belongs to the member with value i + 1.
constexpr SoundInfo SOUND_TABLE[SOUND_SCENE_COUNT] = {
    {DataFile::SE_HIT_WALL, "se", 2.0, "システム41", MAOU, MAOU_URL},
    {DataFile::SE_HIT_PADDLE, "se", 2.0, "システム27", MAOU, MAOU_URL},
    {DataFile::SE_HIT_BLOCK, "se", 2.0, "システム13", MAOU, MAOU_URL},
    {DataFile::SE_DESTROY_BLOCK, "se", 2.0, "システム08", MAOU, MAOU_URL},
    {DataFile::SE_LOST_BALL, "se", 3.2, "ワンポイント33", MAOU, MAOU_URL},
    {DataFile::SE_GOT_BONUS, "se", 2.0, "ワンポイント16", MAOU, MAOU_URL},
    {DataFile::SE_GOT_PENALTY, "se", 3.5, "ワンポイント06", MAOU, MAOU_URL},
    {DataFile::SE_GAME_OVER, "se", 1.0, "ジングル02", MAOU, MAOU_URL},
    {DataFile::SE_STAGE_CLEAR, "se", 1.7, "栄光のファンファーレ", DOVA, DOVA_URL},
    {DataFile::SE_COMPLETED, "se", 2.0, "少し長めのファンファーレ", DOVA, DOVA_URL},
    {DataFile::SE_STORED, "se", 2.0, "ワンポイント09", MAOU, MAOU_URL},
    {DataFile::BGM_TITLE, "bgm", 1.0, "サイバー15", MAOU, MAOU_URL},
    {DataFile::BGM_NORMAL_1ST, "bgm", 1.0, "ハウス1", SPRINGIN, SPRINGIN_URL},
    {DataFile::BGM_NORMAL_2ND, "bgm", 1.3, "ドラムンベース1", SPRINGIN, SPRINGIN_URL},
    {DataFile::BGM_NORMAL_3RD, "bgm", 1.2, "トランス1", SPRINGIN, SPRINGIN_URL},
    {DataFile::BGM_NORMAL_4TH, "bgm", 2.0, "Battle#1 死霊達の誘う声", DOVA, DOVA_URL},
    {DataFile::BGM_NORMAL_FINAL, "bgm", 1.0, "覇道", MUS_MUS, MUS_MUS_URL},
    {DataFile::BGM_HARD_1ST, "bgm", 1.0, "デジロック1", SPRINGIN, SPRINGIN_URL},
    {DataFile::BGM_HARD_2ND, "bgm", 1.75, "ドラムンベース3", SPRINGIN, SPRINGIN_URL},
    {DataFile::BGM_HARD_3RD, "bgm", 1.0, "サイバー12", MAOU, MAOU_URL},
    {DataFile::BGM_HARD_4TH, "bgm", 1.0, "オーケストラ12", MAOU, MAOU_URL},
    {DataFile::BGM_HARD_FINAL, "bgm", 1.0, "オーケストラ11", MAOU, MAOU_URL},
    {DataFile::BGM_RANKING, "bgm", 1.0, "サイバー03", MAOU, MAOU_URL},
};

constexpr std::array<SoundScene, SOUND_SCENE_COUNT> make_all_scenes() {
  std::array<SoundScene, SOUND_SCENE_COUNT> scenes{};
  for (int i = 0; i < SOUND_SCENE_COUNT; ++i) scenes[i] = static_cast<SoundScene>(i + 1);
  return scenes;
}

constexpr std::array<SoundScene, SOUND_SCENE_COUNT> ALL_SCENES = make_all_scenes();

}  // namespace

const SoundInfo& sound_info(SoundScene scene) {
  int index = static_cast<int>(scene) - 1;
  // A value outside the enumeration can only come from a cast; answer with the first member
  // rather than read past the table.
  if (index < 0 || index >= SOUND_SCENE_COUNT) index = 0;
  return SOUND_TABLE[index];
}

const std::array<SoundScene, SOUND_SCENE_COUNT>& all_sound_scenes() { return ALL_SCENES; }

double sound_volume(SoundScene scene, int bgm_volume) {
  const double volume = bgm_volume * sound_info(scene).volume_scale / 100.0;
  return volume > 1.0 ? 1.0 : volume;
}
