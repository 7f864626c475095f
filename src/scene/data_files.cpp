// The paths of the data files. The switch has no default, and the table is filled from it while
// compiling: a member left without a path does not build.
#include "scene/data_files.h"

namespace {

constexpr DataFileInfo describe(DataFile file) {
  using K = DataKind;
  switch (file) {
    case DataFile::TITLE_IMAGE:
      return {"images/title.png", K::SCREEN_IMAGE, true};
    case DataFile::NEW_GAME_BUTTON:
      return {"images/button_new_game.png", K::SCREEN_IMAGE, true};
    case DataFile::CONTINUE_BUTTON:
      return {"images/button_continue.png", K::SCREEN_IMAGE, true};
    case DataFile::CONTINUE_DISABLED_BUTTON:
      return {"images/button_continue_disabled.png", K::SCREEN_IMAGE, true};
    case DataFile::RANKING_BUTTON:
      return {"images/button_ranking.png", K::SCREEN_IMAGE, true};
    case DataFile::QUIT_BUTTON:
      return {"images/button_quit.png", K::SCREEN_IMAGE, true};
    case DataFile::NORMAL_MODE_BUTTON:
      return {"images/button_normal_mode.png", K::SCREEN_IMAGE, true};
    case DataFile::HARD_MODE_BUTTON:
      return {"images/button_hard_mode.png", K::SCREEN_IMAGE, true};
    case DataFile::RETURN_TO_TITLE_BUTTON:
      return {"images/button_return_to_title.png", K::SCREEN_IMAGE, true};
    case DataFile::COMPLETED_PICTURE:
      return {"images/publicdomainq-0000989bun.jpg", K::SCREEN_IMAGE, true};
    case DataFile::EMBLEM_IMAGE:
      return {"images/image_256.png", K::SCREEN_IMAGE, true};
    case DataFile::SKY_TEXTURE:
      return {"models/alice-skies--blue-sky-sphere/sky-material-24-cl.png", K::TEXTURE, false};
    case DataFile::BALL_SHADOW_TEXTURE:
      return {"textures/ball_shadow.png", K::TEXTURE, false};
    case DataFile::BLOCK_SHADOW_TEXTURE:
      return {"textures/block_shadow.png", K::TEXTURE, false};
    case DataFile::BALL_REACH_MARKER_TEXTURE:
      return {"textures/ball_reach_marker.png", K::TEXTURE, false};
    case DataFile::WINDOW_ICON:
      return {"images/favicon.ico", K::ICON, false};
    case DataFile::HOVER_CURSOR:
      return {"images/mouse_cursor.ico", K::ICON, false};
    case DataFile::FIELD_MODEL:
      return {"models/field.glb", K::MODEL, true};
    case DataFile::PADDLE_MODEL:
      return {"models/paddle.glb", K::MODEL, true};
    case DataFile::BALL_MODEL:
      return {"models/ball.glb", K::MODEL, true};
    case DataFile::BLOCK_MODEL:
      return {"models/block.glb", K::MODEL, true};
    case DataFile::BALL_ITEM_MODEL:
      return {"models/b_item.glb", K::MODEL, true};
    case DataFile::PADDLE_ITEM_MODEL:
      return {"models/p_item.glb", K::MODEL, true};
    case DataFile::SPEED_ITEM_MODEL:
      return {"models/s_item.glb", K::MODEL, true};
    case DataFile::SKY_MODEL:
      return {"models/alice-skies--blue-sky-sphere/blue-sky-sphere.egg", K::MODEL, false};
    case DataFile::REGULAR_FONT:
      return {"Koruri-20210720/Koruri-Regular.ttf", K::FONT, true};
    case DataFile::BOLD_FONT:
      return {"Koruri-20210720/Koruri-Bold.ttf", K::FONT, true};
    case DataFile::LICENSE_TEXT:
      return {"LICENSE.TXT", K::TEXT, false};
    case DataFile::APACHE_LICENSE_TEXT:
      return {"APACHE_LICENSE.TXT", K::TEXT, false};
    case DataFile::SE_HIT_WALL:
      return {"sounds/maou_se_system41.mp3", K::SOUND, false};
    case DataFile::SE_HIT_PADDLE:
      return {"sounds/maou_se_system27.mp3", K::SOUND, false};
    case DataFile::SE_HIT_BLOCK:
      return {"sounds/maou_se_system13.mp3", K::SOUND, false};
    case DataFile::SE_DESTROY_BLOCK:
      return {"sounds/maou_se_system08.mp3", K::SOUND, false};
    case DataFile::SE_LOST_BALL:
      return {"sounds/maou_se_onepoint33.mp3", K::SOUND, false};
    case DataFile::SE_GOT_BONUS:
      return {"sounds/maou_se_onepoint16.mp3", K::SOUND, false};
    case DataFile::SE_GOT_PENALTY:
      return {"sounds/maou_se_onepoint06.mp3", K::SOUND, false};
    case DataFile::SE_GAME_OVER:
      return {"sounds/maou_se_jingle02.mp3", K::SOUND, false};
    case DataFile::SE_STAGE_CLEAR:
      return {"sounds/eiko_no_fanfare.mp3", K::SOUND, false};
    case DataFile::SE_COMPLETED:
      return {"sounds/slightly_extended_fanfare.mp3", K::SOUND, false};
    case DataFile::SE_STORED:
      return {"sounds/maou_se_onepoint09.mp3", K::SOUND, false};
    case DataFile::BGM_TITLE:
      return {"sounds/maou_bgm_cyber15.mp3", K::SOUND, false};
    case DataFile::BGM_NORMAL_1ST:
      return {"sounds/House_01.mp3", K::SOUND, false};
    case DataFile::BGM_NORMAL_2ND:
      return {"sounds/Drumnbass_01.mp3", K::SOUND, false};
    case DataFile::BGM_NORMAL_3RD:
      return {"sounds/Trance_01.mp3", K::SOUND, false};
    case DataFile::BGM_NORMAL_4TH:
      return {"sounds/Battle_1_DeepVoice.mp3", K::SOUND, false};
    case DataFile::BGM_NORMAL_FINAL:
      return {"sounds/MusMus-BGM-039.mp3", K::SOUND, false};
    case DataFile::BGM_HARD_1ST:
      return {"sounds/Digi_Rock_01.mp3", K::SOUND, false};
    case DataFile::BGM_HARD_2ND:
      return {"sounds/Drumnbass_03.mp3", K::SOUND, false};
    case DataFile::BGM_HARD_3RD:
      return {"sounds/maou_bgm_cyber12.mp3", K::SOUND, false};
    case DataFile::BGM_HARD_4TH:
      return {"sounds/maou_bgm_orchestra12.mp3", K::SOUND, false};
    case DataFile::BGM_HARD_FINAL:
      return {"sounds/maou_bgm_orchestra11.mp3", K::SOUND, false};
    case DataFile::BGM_RANKING:
      return {"sounds/maou_bgm_cyber03.mp3", K::SOUND, false};
  }
  // Reached only for a value outside the enumeration: in a constant expression that is an error.
  throw "a data file without a path";
}

constexpr std::array<DataFile, DATA_FILE_COUNT> ALL_FILES = [] {
  std::array<DataFile, DATA_FILE_COUNT> all{};
  for (size_t i = 0; i < DATA_FILE_COUNT; ++i) all[i] = static_cast<DataFile>(i);
  return all;
}();

constexpr std::array<DataFileInfo, DATA_FILE_COUNT> TABLE = [] {
  std::array<DataFileInfo, DATA_FILE_COUNT> table{};
  for (size_t i = 0; i < DATA_FILE_COUNT; ++i) table[i] = describe(ALL_FILES[i]);
  return table;
}();

}  // namespace

const DataFileInfo& data_file_info(DataFile file) {
  const auto index = static_cast<size_t>(file);
  // A value outside the enumeration can only come from a cast; answer with the first member
  // rather than read past the table.
  return TABLE[index < DATA_FILE_COUNT ? index : 0];
}

const std::array<DataFile, DATA_FILE_COUNT>& all_data_files() { return ALL_FILES; }
