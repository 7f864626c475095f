// Heading-pitch-roll rotations and local matrices. A local matrix is T * H * P * R * S: a vertex
// is scaled first, then rolled (about +y), pitched (about +x), headed (about +z) and moved.
#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;

// Turns -0.0 (and tiny float dust) into a clean zero so round trips compare nicely.
double tidy(double deg) { return std::abs(deg) < 1e-12 ? 0.0 : deg; }

}  // namespace

Mat4 hpr_to_matrix(const Vec3& hpr) {
  const double h = hpr.x * DEG_TO_RAD, p = hpr.y * DEG_TO_RAD, r = hpr.z * DEG_TO_RAD;
  const double ch = std::cos(h), sh = std::sin(h);
  const double cp = std::cos(p), sp = std::sin(p);
  const double cr = std::cos(r), sr = std::sin(r);
  // Product Rz(h) * Rx(p) * Ry(r), written out. glm indexes m[column][row].
  Mat4 m(1.0);
  m[0][0] = ch * cr - sh * sp * sr;
  m[1][0] = -sh * cp;
  m[2][0] = ch * sr + sh * sp * cr;
  m[0][1] = sh * cr + ch * sp * sr;
  m[1][1] = ch * cp;
  m[2][1] = sh * sr - ch * sp * cr;
  m[0][2] = -cp * sr;
  m[1][2] = sp;
  m[2][2] = cp * cr;
  return m;
}

Vec3 matrix_to_hpr(const Mat4& m) {
  // Take the scale out of the columns so a scaled matrix gives its rotation's angles.
  Vec3 c0(m[0]), c1(m[1]), c2(m[2]);
  const double l0 = glm::length(c0), l1 = glm::length(c1), l2 = glm::length(c2);
  if (l0 > 0.0) c0 /= l0;
  if (l1 > 0.0) c1 /= l1;
  if (l2 > 0.0) c2 /= l2;

  const double sp = std::clamp(c1.z, -1.0, 1.0);
  const double p = std::asin(sp);
  double h, r;
  if (std::abs(sp) < 1.0 - 1e-12) {
    h = std::atan2(-c1.x, c1.y);
    r = std::atan2(-c0.z, c2.z);
  } else {
    // Looking straight up or down: heading and roll turn about the same axis; keep roll 0.
    r = 0.0;
    h = std::atan2(c0.y, c0.x);
  }
  return Vec3(tidy(h * RAD_TO_DEG), tidy(p * RAD_TO_DEG), tidy(r * RAD_TO_DEG));
}

Mat4 compose_transform(const Vec3& pos, const Vec3& hpr, const Vec3& scale) {
  Mat4 m = hpr_to_matrix(hpr);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(pos, 1.0);
  return m;
}

}  // namespace engine
