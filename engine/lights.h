// Light and lens objects held by scene-graph nodes. The renderer uses one ambient and one
// directional light; a directional light shines along its node's +y axis.
#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

class LightBase {
 public:
  virtual ~LightBase() = default;
  Vec4 color{1.0, 1.0, 1.0, 1.0};
  virtual bool is_ambient() const = 0;
};

// Orthographic lens of a directional light (kept for completeness of the light's description).
struct OrthoLens {
  Vec2 film_size{1.0, 1.0};
  double near_distance = 1.0;
  double far_distance = 100.0;
};

class AmbientLightData : public LightBase {
 public:
  bool is_ambient() const override { return true; }
};

class DirectionalLightData : public LightBase {
 public:
  bool is_ambient() const override { return false; }
  OrthoLens lens;
};

// Node paths to light nodes. Attach them anywhere, then switch them on with set_light.
class AmbientLight : public NodePath {
 public:
  explicit AmbientLight(const std::string& name);
  AmbientLightData& data() const;
  void set_color(const Vec4& c) const { data().color = c; }
};

class DirectionalLight : public NodePath {
 public:
  explicit DirectionalLight(const std::string& name);
  DirectionalLightData& data() const;
  void set_color(const Vec4& c) const { data().color = c; }
  OrthoLens& get_lens() const { return data().lens; }
};

// Perspective lens of the camera: vertical field of view in degrees whatever the aspect ratio.
// projection() takes a point in the camera node's own coordinates (it looks along +y, +z up,
// +x to the right) straight to OpenGL clip space: the turn to OpenGL's eye axes (looking along
// -z, +y up) is inside it. So clip = projection() * inverse(camera net transform) * world point.
struct PerspectiveLens {
  double fov_vertical = 30.0;
  double near_distance = 1.0;
  double far_distance = 100000.0;
  double aspect_ratio = 800.0 / 600.0;
  Mat4 projection() const;
};

}  // namespace engine
