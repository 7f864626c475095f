// The application's scenes. Only equality matters; the values are never stored.
#pragma once

enum class GameScene {
  TITLE = 1,
  VERSION,
  RANKING_FROM_TITLE,
  GAME_MODE_SELECTION,
  SAVED_DATA_SELECTION,
  STAGE_NUMBER_DISPLAY,
  GAME_PLAY,
  STAGE_CLEARED,
  GAME_OVER,
  ALL_STAGES_CLEARED,
  NAME_INPUT,
  RANKING,
};
