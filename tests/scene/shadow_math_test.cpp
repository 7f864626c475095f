// The light's direction, the front plane and where shadows land.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "play/helper.h"
#include "scene/front_plane.h"
#include "scene/shadow_surface.h"

namespace {

// Unit light direction at azimuth 30 and elevation -80; the checks below give it components of
// about (0.150, 0.087, -0.985), so it points mostly down and slightly toward +x and +y.
engine::Vec3 shadow_direction() { return spherical_to_cartesian(1.0, 30.0, -80.0); }

TEST(ShadowMath, FrontPlaneFootOfPerpendicularAndRatio) {
  const engine::Vec3 v = shadow_direction();
  // The plane's normal is v and it passes through -80 v, so d = -v·(-80 v) = 80 because v has unit
  // length.
  const FrontPlane plane(v, engine::Vec3(0.0) - 80.0 * v);
  EXPECT_NEAR(plane.d, 80.0, 1e-9);
  EXPECT_NEAR(-80.0 * v.x, -12.03, 0.01);
  EXPECT_NEAR(-80.0 * v.y, -6.95, 0.01);
  EXPECT_NEAR(-80.0 * v.z, 78.78, 0.01);
  const engine::Vec3 p(3.0, 7.0, -2.0);
  // Foot of p projected along v onto the plane. Its signed distance is v·p + d, which is why the
  // length check expects 80 + v·p.
  const engine::Vec3 foot = plane.get_intersection(v, p);
  EXPECT_NEAR(plane.a * foot.x + plane.b * foot.y + plane.c * foot.z + plane.d, 0.0, 1e-9);
  // p lies 80 + v.p from the plane along v.
  EXPECT_NEAR(glm::length(p - foot), 80.0 + glm::dot(v, p), 1e-9);

  const engine::Vec3 shadow = floor_point(p, v, -20.0);
  // The ratio compares the ball-to-shadow distance with the ball-to-plane distance, so a ball well
  // above the floor gets a ratio strictly between 0 and 1.
  const double ratio = shadow_size_ratio(p, shadow, foot);
  EXPECT_GT(ratio, 0.0);
  EXPECT_LT(ratio, 1.0);
  // Approaching the surface the ratio approaches 1.
  const engine::Vec3 close(3.0, 7.0, -19.999);
  // At 0.001 above the floor the shadow almost touches the ball, so the ratio comes out within
  // 1e-3 of 1.
  EXPECT_NEAR(shadow_size_ratio(close, floor_point(close, v, -20.0), plane.get_intersection(v, close)), 1.0,
              1e-3);
}

TEST(ShadowMath, SurfacePointsSitJustInsideTheBox) {
  const engine::Vec3 v = shadow_direction();
  const engine::Vec3 p(0.0, 10.0, 0.0);
  // Each surface point is pulled 0.01 inside its plane: 20 gives 19.99, -20 gives -19.99 and 40
  // gives 39.99.
  const engine::Vec3 r = right_wall_point(p, v, 20.0);
  EXPECT_DOUBLE_EQ(r.x, 19.99);
  const engine::Vec3 f = floor_point(p, v, -20.0);
  EXPECT_DOUBLE_EQ(f.z, -19.99);
  // Straight below and slightly right of and behind the ball.
  EXPECT_GT(f.x, 0.0);
  EXPECT_GT(f.y, 10.0);
  const engine::Vec3 b = back_wall_point(p, v, 40.0);
  EXPECT_DOUBLE_EQ(b.y, 39.99);
}

TEST(ShadowMath, NearestSurfaceWinsAndTiesGoToTheEarlier) {
  const engine::Vec3 origin(0.0);
  // Distances from the origin are 3, 3 and 5; the first of the two at 3 wins, so hpr.x is 1.
  const std::array<ShadowPlacement, 3> tie{ShadowPlacement{{3.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
                                           ShadowPlacement{{0.0, 0.0, -3.0}, {2.0, 0.0, 0.0}},
                                           ShadowPlacement{{0.0, 5.0, 0.0}, {3.0, 0.0, 0.0}}};
  EXPECT_EQ(nearest_placement(origin, tie).hpr.x, 1.0);
  // Distances are 9, 3 and 2, so the back-wall placement wins with hpr.x 3.
  const std::array<ShadowPlacement, 3> back_nearest{ShadowPlacement{{9.0, 0.0, 0.0}, {1.0, 0.0, 0.0}},
                                                    ShadowPlacement{{0.0, 0.0, -3.0}, {2.0, 0.0, 0.0}},
                                                    ShadowPlacement{{0.0, 2.0, 0.0}, {3.0, 0.0, 0.0}}};
  EXPECT_EQ(nearest_placement(origin, back_nearest).hpr.x, 3.0);
}

}  // namespace
