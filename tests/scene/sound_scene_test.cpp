// The sound table and the one volume rule over music and effects.
#include "scene/sound_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "scene/data_files.h"

TEST(SoundTable, MembersInOrderWithTheirKindsAndOneAddressPerSite) {
  const auto& scenes = all_sound_scenes();
  std::map<std::string, std::string> site_urls;
  std::set<DataFile> files;
  for (int i = 0; i < SOUND_SCENE_COUNT; ++i) {
    // Members come in enum order with values 1 to SOUND_SCENE_COUNT, so no member uses 0.
    ASSERT_EQ(static_cast<int>(scenes[i]), i + 1);
    const SoundInfo& info = sound_info(scenes[i]);
    // The test treats every member from BGM_TITLE on as music and everything before it as an
    // effect.
    const bool is_music = scenes[i] >= SoundScene::BGM_TITLE;
    const DataFile file = sound_file(scenes[i]);
    EXPECT_EQ(std::string(info.type), is_music ? "bgm" : "se") << info.path;
    EXPECT_EQ(data_file_info(file).kind, DataKind::SOUND) << info.path;
    EXPECT_EQ(std::string(data_path(file)), info.path);
    files.insert(file);
    // emplace keeps the first URL seen for a site, so comparing against it catches one site name
    // given two different URLs.
    auto [it, inserted] = site_urls.emplace(info.web_site_name, info.web_site_url);
    EXPECT_EQ(it->second, info.web_site_url) << info.web_site_name;
  }
  // A set of files as large as the member list means no two members share a file.
  EXPECT_EQ(files.size(), all_sound_scenes().size()) << "two members share a file";
  EXPECT_EQ(site_urls.size(), 4u);
  EXPECT_EQ(site_urls.at("魔王魂"), "https://maou.audio/");
  EXPECT_EQ(std::string(sound_info(SoundScene::BGM_NORMAL_4TH).title), "Battle#1 死霊達の誘う声");
  EXPECT_EQ(std::string(data_path(sound_file(SoundScene::BGM_NORMAL_FINAL))), "sounds/MusMus-BGM-039.mp3");
  EXPECT_EQ(sound_info(SoundScene::BGM_HARD_2ND).volume_scale, 1.75);
}

TEST(SoundVolume, SettingTimesLoudnessCorrectionCappedAtFull) {
  struct Case {
    SoundScene scene;
    int setting;
    double volume;
  };
  // Volume is setting/100 times the member's volume_scale, capped at 1.0. For example, 0.15 × 1.75
  // = 0.2625 for BGM_HARD_2ND, and 0.5 × 1.7 = 0.85 for SE_STAGE_CLEAR.
  const Case cases[] = {
      {SoundScene::SE_GOT_PENALTY, 15, 0.525}, {SoundScene::BGM_HARD_2ND, 15, 0.2625},
      {SoundScene::BGM_TITLE, 15, 0.15},       {SoundScene::SE_LOST_BALL, 100, 1.0},
      {SoundScene::SE_GAME_OVER, 100, 1.0},    {SoundScene::SE_STAGE_CLEAR, 50, 0.85},
      {SoundScene::SE_GOT_PENALTY, 0, 0.0},    {SoundScene::BGM_RANKING, 0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(sound_volume(c.scene, c.setting), c.volume, 1e-12) << static_cast<int>(c.scene);
  }
  // For every member, a setting of 0 gives silence and 100 never goes past full volume.
  for (const SoundScene scene : all_sound_scenes()) {
    EXPECT_LE(sound_volume(scene, 100), 1.0);
    EXPECT_EQ(sound_volume(scene, 0), 0.0);
  }
}
