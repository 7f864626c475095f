// Every data file the game reads, by name: the one table of their paths. The game loads its
// models, pictures, fonts, sounds and licence texts through these names, the start-up check takes
// from it the files the game cannot do without, and the asset tool takes from it the names of the
// files it writes; a file renamed here is renamed for all of them at once.
// Plain data with no engine header, so the asset tool includes it as well (with the table of
// sounds, whose files it names). The paths are relative
// to the data folder (see data_folder.h). The asset tool also writes a few files the game itself
// never reads (the desktop's menu icons, the sky model's description); those are not listed.
#pragma once

#include <array>
#include <cstddef>

#include "scene/sound_scene.h"

enum class DataFile {
  // Pictures of the screens, in the order start-up reads them: the title's first.
  TITLE_IMAGE,
  NEW_GAME_BUTTON,
  CONTINUE_BUTTON,
  CONTINUE_DISABLED_BUTTON,
  RANKING_BUTTON,
  QUIT_BUTTON,
  NORMAL_MODE_BUTTON,
  HARD_MODE_BUTTON,
  RETURN_TO_TITLE_BUTTON,
  COMPLETED_PICTURE,
  EMBLEM_IMAGE,
  // Pictures on the objects of the play field.
  SKY_TEXTURE,
  BALL_SHADOW_TEXTURE,
  BLOCK_SHADOW_TEXTURE,
  BALL_REACH_MARKER_TEXTURE,
  // The window's icon and the cursor over buttons.
  WINDOW_ICON,
  HOVER_CURSOR,
  // Models.
  FIELD_MODEL,
  PADDLE_MODEL,
  BALL_MODEL,
  BLOCK_MODEL,
  BALL_ITEM_MODEL,
  PADDLE_ITEM_MODEL,
  SPEED_ITEM_MODEL,
  SKY_MODEL,
  // Fonts.
  REGULAR_FONT,
  BOLD_FONT,
  // The licence texts of the version screen.
  LICENSE_TEXT,
  APACHE_LICENSE_TEXT,
  // The sounds follow, one file for each member of SoundScene in its order: the sounds are listed
  // once, in sound_scene.h, and sound_file() names each one's file here.
  FIRST_SOUND,
};

inline constexpr size_t DATA_FILE_COUNT = static_cast<size_t>(DataFile::FIRST_SOUND) + SOUND_SCENE_COUNT;

// The file of a sound.
constexpr DataFile sound_file(SoundScene scene) {
  return static_cast<DataFile>(static_cast<int>(DataFile::FIRST_SOUND) + static_cast<int>(scene) - 1);
}

enum class DataKind {
  SCREEN_IMAGE,  // PNG or JPEG shown on a screen
  TEXTURE,       // PNG on an object of the play field
  ICON,          // ICO, read by the window
  MODEL,         // glTF binary, or the sky's .egg
  FONT,          // TrueType
  TEXT,          // UTF-8 text
  SOUND,         // MP3
};

struct DataFileInfo {
  const char* path;  // relative to the data folder
  DataKind kind;
  // The game cannot run without it: the start-up check loads it and stops the game with a
  // message naming it when it can't. Without any other file the game runs on without what it gives.
  bool required;
};

const DataFileInfo& data_file_info(DataFile file);
inline const char* data_path(DataFile file) { return data_file_info(file).path; }

// Every member in order.
const std::array<DataFile, DATA_FILE_COUNT>& all_data_files();
