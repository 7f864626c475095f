// The scene's two lights: a soft ambient light and the day light shining steeply down. Neither
// casts shadows; the shadows the player sees are cards.
#pragma once

#include "engine/app_base.h"
#include "engine/lights.h"

class BasicAmbientLight : public engine::AmbientLight {
 public:
  explicit BasicAmbientLight(engine::AppBase& base);
};

class BasicDayLight : public engine::DirectionalLight {
 public:
  explicit BasicDayLight(engine::AppBase& base);
};
