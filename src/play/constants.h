// Tuning values and fixed texts that several parts of the game read. Nothing here changes at run
// time; the player's own settings live in the Status record and only start from these defaults.
#pragma once

#include <array>

#include "version.h"

namespace constants {

inline constexpr const char* PRODUCT_NAME = "Orvanel";
// The project's version in CMakeLists.txt, the one the package carries too.
inline constexpr const char* VERSION = ORVANEL_VERSION;
inline constexpr const char* COPYRIGHT = "© 2026 Orvanel developers";

inline constexpr int STAGE_COUNT = 20;

inline constexpr int MAX_SAVE_DATA = 10;
inline constexpr const char* STATUS_FILE_NAME = "status.json";
inline constexpr int MAX_RANKING_DATA = 3;
inline constexpr const char* RANKING_FILE_NAME = "ranking.json";

// Orbit camera defaults: the point it circles, the angle in the horizontal plane measured from +x
// towards +y (270 puts it in front of the box), the elevation and the distance.
inline constexpr std::array<double, 3> TARGET_POS{0.0, 0.0, 0.0};
inline constexpr double ORBIT_ANGLE = 270.0;
inline constexpr double ELEVATION_ANGLE = 0.0;
inline constexpr double ORBIT_RADIUS = 120.0;

// Heading, pitch and roll of the sun; the shadow direction comes from it too.
inline constexpr std::array<double, 3> ANGLE_OF_INCIDENT_LIGHT{-30.0, -80.0, 0.0};

inline constexpr int VERTICAL_MOUSE_SENSITIVITY = 2600;
inline constexpr int HORIZONTAL_MOUSE_SENSITIVITY = 4500;
inline constexpr int BGM_VOLUME = 15;

inline constexpr double LAUNCH_AZIMUTH = 68.0;
inline constexpr double LAUNCH_ELEVATION = 22.0;
inline constexpr double INITIAL_BALL_SPEED = 30.0;
inline constexpr double BALL_SPEED_INCREMENT_PER_STAGE = 1.5;
inline constexpr double PADDLE_SHRINK_RATE_PER_STAGE = 0.015;
inline constexpr int PADDLE_COLOR = 0;
inline constexpr double PADDLE_TRANSPARENCY = 0.3;
inline constexpr int BALLS_LEFT = 2;

inline constexpr double ACCELERATION_SPEED = 1.8;
inline constexpr double DECELERATION_SPEED = 0.7;
inline constexpr double PADDLE_ENLARGEMENT_FACTOR = 1.3;
inline constexpr double PADDLE_REDUCTION_FACTOR = 0.6;

// What the game can do with a value read from a save file. The settings' bounds are those the
// settings panel can reach; the rest keep every number the game can show and count with.
inline constexpr int MAX_BGM_VOLUME = 100;
inline constexpr int MAX_PADDLE_COLOR = 10;
inline constexpr double MIN_PADDLE_TRANSPARENCY = 0.1;
inline constexpr double MAX_PADDLE_TRANSPARENCY = 1.0;
inline constexpr int MIN_VERTICAL_MOUSE_SENSITIVITY = VERTICAL_MOUSE_SENSITIVITY - 2000;
inline constexpr int MAX_VERTICAL_MOUSE_SENSITIVITY = VERTICAL_MOUSE_SENSITIVITY + 3000;
inline constexpr int MIN_HORIZONTAL_MOUSE_SENSITIVITY = HORIZONTAL_MOUSE_SENSITIVITY - 2000;
inline constexpr int MAX_HORIZONTAL_MOUSE_SENSITIVITY = HORIZONTAL_MOUSE_SENSITIVITY + 3000;
// Far beyond what bonus items can give in twenty stages, and short enough for the status panel.
inline constexpr int MAX_BALLS_LEFT = 9999;
// 9999:59:59, the longest time the screens' hours:minutes:seconds rows have room for.
inline constexpr double MAX_CLEAR_TIME = 9999.0 * 3600.0 + 59.0 * 60.0 + 59.0;
// A stored view may be zoomed out as far as this; the box is a speck long before.
inline constexpr double MAX_ORBIT_RADIUS = 10000.0;

}  // namespace constants
