// Every sound of the game with its file, kind, loudness correction and credit.
#pragma once

#include <array>
#include <string>

enum class SoundScene {
  SE_HIT_WALL = 1,
  SE_HIT_PADDLE,
  SE_HIT_BLOCK,
  SE_DESTROY_BLOCK,
  SE_LOST_BALL,
  SE_GOT_BONUS,
  SE_GOT_PENALTY,
  SE_GAME_OVER,
  SE_STAGE_CLEAR,
  SE_COMPLETED,
  SE_STORED,
  BGM_TITLE,
  BGM_NORMAL_1ST,
  BGM_NORMAL_2ND,
  BGM_NORMAL_3RD,
  BGM_NORMAL_4TH,
  BGM_NORMAL_FINAL,
  BGM_HARD_1ST,
  BGM_HARD_2ND,
  BGM_HARD_3RD,
  BGM_HARD_4TH,
  BGM_HARD_FINAL,
  BGM_RANKING,
};

struct SoundInfo {
  const char* path;  // the file, relative to the data folder (see data_files.h)
  const char* type;  // "se" or "bgm"
  double volume_scale;
  const char* title;          // credit
  const char* web_site_name;  // credit
  const char* web_site_url;   // credit
};

inline constexpr int SOUND_SCENE_COUNT = 23;

namespace sound_credits {
inline constexpr const char* MAOU = "魔王魂";
inline constexpr const char* MAOU_URL = "https://maou.audio/";
inline constexpr const char* DOVA = "DOVA-SYNDROME";
inline constexpr const char* DOVA_URL = "https://dova-s.jp/";
inline constexpr const char* SPRINGIN = "Springin'";
inline constexpr const char* SPRINGIN_URL = "https://www.springin.org/";
inline constexpr const char* MUS_MUS = "MusMus";
inline constexpr const char* MUS_MUS_URL = "https://musmus.main.jp/";
}  // namespace sound_credits

// The table of every sound: its file, kind, loudness correction and the credit shown while it
// plays. In the order of the enumeration: entry i belongs to the member with value i + 1.
inline constexpr SoundInfo SOUND_TABLE[SOUND_SCENE_COUNT] = {
    {"sounds/maou_se_system41.mp3", "se", 2.0, "システム41", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/maou_se_system27.mp3", "se", 2.0, "システム27", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/maou_se_system13.mp3", "se", 2.0, "システム13", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/maou_se_system08.mp3", "se", 2.0, "システム08", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/maou_se_onepoint33.mp3", "se", 3.2, "ワンポイント33", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_se_onepoint16.mp3", "se", 2.0, "ワンポイント16", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_se_onepoint06.mp3", "se", 3.5, "ワンポイント06", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_se_jingle02.mp3", "se", 1.0, "ジングル02", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/eiko_no_fanfare.mp3", "se", 1.7, "栄光のファンファーレ", sound_credits::DOVA,
     sound_credits::DOVA_URL},
    {"sounds/slightly_extended_fanfare.mp3", "se", 2.0, "少し長めのファンファーレ", sound_credits::DOVA,
     sound_credits::DOVA_URL},
    {"sounds/maou_se_onepoint09.mp3", "se", 2.0, "ワンポイント09", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_bgm_cyber15.mp3", "bgm", 1.0, "サイバー15", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/House_01.mp3", "bgm", 1.0, "ハウス1", sound_credits::SPRINGIN, sound_credits::SPRINGIN_URL},
    {"sounds/Drumnbass_01.mp3", "bgm", 1.3, "ドラムンベース1", sound_credits::SPRINGIN,
     sound_credits::SPRINGIN_URL},
    {"sounds/Trance_01.mp3", "bgm", 1.2, "トランス1", sound_credits::SPRINGIN, sound_credits::SPRINGIN_URL},
    {"sounds/Battle_1_DeepVoice.mp3", "bgm", 2.0, "Battle#1 死霊達の誘う声", sound_credits::DOVA,
     sound_credits::DOVA_URL},
    {"sounds/MusMus-BGM-039.mp3", "bgm", 1.0, "覇道", sound_credits::MUS_MUS, sound_credits::MUS_MUS_URL},
    {"sounds/Digi_Rock_01.mp3", "bgm", 1.0, "デジロック1", sound_credits::SPRINGIN,
     sound_credits::SPRINGIN_URL},
    {"sounds/Drumnbass_03.mp3", "bgm", 1.75, "ドラムンベース3", sound_credits::SPRINGIN,
     sound_credits::SPRINGIN_URL},
    {"sounds/maou_bgm_cyber12.mp3", "bgm", 1.0, "サイバー12", sound_credits::MAOU, sound_credits::MAOU_URL},
    {"sounds/maou_bgm_orchestra12.mp3", "bgm", 1.0, "オーケストラ12", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_bgm_orchestra11.mp3", "bgm", 1.0, "オーケストラ11", sound_credits::MAOU,
     sound_credits::MAOU_URL},
    {"sounds/maou_bgm_cyber03.mp3", "bgm", 1.0, "サイバー03", sound_credits::MAOU, sound_credits::MAOU_URL},
};

// Properties of one sound.
constexpr const SoundInfo& sound_info(SoundScene scene) {
  int index = static_cast<int>(scene) - 1;
  // A value outside the enumeration can only come from a cast; answer with the first member
  // rather than read past the table.
  if (index < 0 || index >= SOUND_SCENE_COUNT) index = 0;
  return SOUND_TABLE[index];
}
// Every member in order.
const std::array<SoundScene, SOUND_SCENE_COUNT>& all_sound_scenes();
// The volume a sound plays at for the player's volume setting (0 to 100): one setting drives music
// and effects alike, each corrected by its own loudness and never above full volume.
double sound_volume(SoundScene scene, int bgm_volume);
