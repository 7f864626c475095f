// The orbit camera: keeps the application's camera on a sphere around a target point, always
// looking at it. The player turns, tilts, zooms, resets and recalls stored views during play.
#pragma once

#include <array>

#include "engine/app_base.h"
#include "engine/node.h"

class MyCamera {
 public:
  explicit MyCamera(engine::AppBase& base);

  void reset();
  // (orbit angle, elevation angle, orbit radius): the view as stored in a game record.
  std::array<double, 3> get_angle() const;
  // Takes the three values as they are, without wrapping or clamping.
  void set_angle(double orbit_angle, double elevation_angle, double orbit_radius);
  // The orbit angle wraps once past 0 or 360; the elevation stops at straight above or below.
  void change_angle(double h_delta, double v_delta);
  // The radius has no bounds: past zero the camera looks back from the other side.
  void zoom(double delta);

  double orbit_radius = 0.0;
  double orbit_angle = 0.0;
  double elevation_angle = 0.0;
  engine::Vec3 target_pos{0.0};

 private:
  engine::NodePath _camera;

  void _update();
  engine::Vec3 _get_camera_pos() const;
  double _get_orbit_angle(double delta) const;
  double _get_elevation_angle(double delta) const;
};
