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
    case DataFile::FIRST_SOUND:
      break;
  }
  // The sounds, one file each in the order of their enumeration, from the table of sounds.
  const int sound = static_cast<int>(file) - static_cast<int>(DataFile::FIRST_SOUND);
  if (sound >= 0 && sound < SOUND_SCENE_COUNT) return {SOUND_TABLE[sound].path, K::SOUND, false};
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
