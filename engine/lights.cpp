// Light nodes and the camera's perspective projection.
#include "engine/lights.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

AmbientLight::AmbientLight(const std::string& name) : NodePath(name) {
  node()->light = std::make_shared<AmbientLightData>();
}

AmbientLightData& AmbientLight::data() const { return static_cast<AmbientLightData&>(*node()->light); }

DirectionalLight::DirectionalLight(const std::string& name) : NodePath(name) {
  node()->light = std::make_shared<DirectionalLightData>();
}

DirectionalLightData& DirectionalLight::data() const {
  return static_cast<DirectionalLightData&>(*node()->light);
}

Mat4 PerspectiveLens::projection() const {
  const double aspect = aspect_ratio > 0.0 ? aspect_ratio : 1.0;
  const Mat4 gl_projection =
      glm::perspective(glm::radians(fov_vertical), aspect, near_distance, far_distance);
  // Our camera axes to OpenGL's eye axes: x stays, our +z (up) is OpenGL's +y, our +y
  // (forward) is OpenGL's -z.
  Mat4 axes(0.0);
  axes[0] = Vec4(1.0, 0.0, 0.0, 0.0);
  axes[1] = Vec4(0.0, 0.0, -1.0, 0.0);
  axes[2] = Vec4(0.0, 1.0, 0.0, 0.0);
  axes[3] = Vec4(0.0, 0.0, 0.0, 1.0);
  return gl_projection * axes;
}

}  // namespace engine
