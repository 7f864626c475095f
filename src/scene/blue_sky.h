// The sky sphere around the field and the camera. It stays at the origin, unscaled: the model's
// own size puts it around everything.
#pragma once

#include "engine/app_base.h"
#include "engine/node.h"

class BlueSky : public engine::NodePath {
 public:
  explicit BlueSky(engine::AppBase& base);

  bool is_enabled = false;
};
