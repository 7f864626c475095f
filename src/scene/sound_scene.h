// Every sound of the game with its file, kind, loudness correction and credit.
#pragma once

#include <array>
#include <string>

#include "scene/data_files.h"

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
  DataFile file;
  const char* type;  // "se" or "bgm"
  double volume_scale;
  const char* title;          // credit
  const char* web_site_name;  // credit
  const char* web_site_url;   // credit
};

inline constexpr int SOUND_SCENE_COUNT = 23;

// Properties of one sound; defined with the table in sound_scene.cpp.
const SoundInfo& sound_info(SoundScene scene);
// Every member in order.
const std::array<SoundScene, SOUND_SCENE_COUNT>& all_sound_scenes();
// The volume a sound plays at for the player's volume setting (0 to 100): one setting drives music
// and effects alike, each corrected by its own loudness and never above full volume.
double sound_volume(SoundScene scene, int bgm_volume);
