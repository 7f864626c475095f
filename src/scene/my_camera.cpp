// Orbit camera placement, wrapping and clamping.
#include "scene/my_camera.h"

#include <algorithm>

#include "play/constants.h"
#include "play/helper.h"

MyCamera::MyCamera(engine::AppBase& base) : _camera(base.camera) {
  // reset already places the camera through _update, so the following call only places it again.
  reset();
  _update();
}

void MyCamera::reset() {
  orbit_radius = constants::ORBIT_RADIUS;
  orbit_angle = constants::ORBIT_ANGLE;
  elevation_angle = constants::ELEVATION_ANGLE;
  target_pos = engine::Vec3(constants::TARGET_POS[0], constants::TARGET_POS[1], constants::TARGET_POS[2]);
  _update();
}

// The order matches set_angle's parameters, so a stored view comes back with set_angle(a[0], a[1],
// a[2]).
std::array<double, 3> MyCamera::get_angle() const { return {orbit_angle, elevation_angle, orbit_radius}; }

void MyCamera::set_angle(double _orbit_angle, double _elevation_angle, double _orbit_radius) {
  orbit_angle = _orbit_angle;
  elevation_angle = _elevation_angle;
  orbit_radius = _orbit_radius;
  _update();
}

void MyCamera::change_angle(double h_delta, double v_delta) {
  // Both helpers read the current angles before either is overwritten.
  orbit_angle = _get_orbit_angle(h_delta);
  elevation_angle = _get_elevation_angle(v_delta);
  _update();
}

void MyCamera::zoom(double delta) {
  orbit_radius += delta;
  _update();
}

void MyCamera::_update() {
  _camera.set_pos(_get_camera_pos());
  _camera.look_at(target_pos);
}

engine::Vec3 MyCamera::_get_camera_pos() const {
  // A negative radius puts the camera on the opposite side of the target, still looking at it.
  return target_pos + spherical_to_cartesian(orbit_radius, orbit_angle, elevation_angle);
}

double MyCamera::_get_orbit_angle(double delta) const {
  const double angle = orbit_angle + delta;
  // Wraps only once: 350 + 20 = 370 becomes 10, but a delta beyond 360 can leave the angle outside
  // 0 to 360; exactly 0 and 360 are kept.
  if (angle < 0.0) return angle + 360.0;
  if (angle > 360.0) return angle - 360.0;
  return angle;
}

double MyCamera::_get_elevation_angle(double delta) const {
  // Clamped, not wrapped: 80 + 15 gives 90.
  return std::max(-90.0, std::min(90.0, elevation_angle + delta));
}
