// Sphere-against-box contacts: rounding of planes, the discriminant threshold, root and distance
// limits, the order of features, and mirroring about a normal.
#include "play/collision_detection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

using engine::Bounds;
using engine::Vec3;

namespace {

SphereSweep moving(const Vec3& position, double radius, const Vec3& velocity, double dt) {
  return SphereSweep{position, radius, velocity, velocity * dt};
}

double printed_and_read_back(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return std::strtod(text, nullptr);
}

void expect_vec_near(const Vec3& got, const Vec3& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

TEST(RoundToHundredths, NearestHundredthOfTheExactValueWithTiesToEven) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {
      {2.675, 2.67},      // stored just below the half
      {-19.945, -19.95},  // stored just beyond the half
      {0.125, 0.12},      // exact tie: to the even hundredth
      {0.375, 0.38},      // exact tie: to the even hundredth, upwards
      {-0.125, -0.12},   {1.005, 1.0},   {-14.004, -14.0}, {-14.005, -14.01},  // stored just beyond the half
      {15.0, 15.0},      {-0.001, -0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(round_to_hundredths(c.in), c.out) << c.in;
  }
}

TEST(RoundToHundredths, AgreesWithPrintingTwoDecimalsAndReadingBack) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> any(-60.0, 60.0);
  std::uniform_int_distribution<int> halves(-12000, 12000);
  std::uniform_int_distribution<int> nudge(-2, 2);
  for (int i = 0; i < 200000; ++i) {
    double value = any(rng);
    if (i % 2 == 1) {
      // Near every half-hundredth, where multiplying by 100 goes wrong.
      value = (halves(rng) + 0.5) / 100.0;
      for (int n = nudge(rng); n > 0; --n) value = std::nextafter(value, 1e9);
      for (int n = nudge(rng); n > 0; --n) value = std::nextafter(value, -1e9);
    }
    ASSERT_EQ(round_to_hundredths(value), printed_and_read_back(value)) << value;
  }
}

// The corner (0, 0, 0) of a box reaching to (5, 5, 5); the ball passes it along +x at distance s.
TEST(CornerCollision, GrazingContactNeedsTheDiscriminantToReachOne) {
  const Bounds box{Vec3(0.0), Vec3(5.0)};
  const double r = 0.5;
  struct Case {
    double speed;
    double depth;  // r^2 - s^2
    bool hit;
  };
  // |V|^2 (r^2 - s^2) must reach 0.25: 0.25 / 900 at speed 30, 0.25 / 100 at speed 10.
  const Case cases[] = {
      {30.0, 0.00020, false},
      {30.0, 0.00030, true},
      {10.0, 0.0024, false},
      {10.0, 0.0026, true},
  };
  for (const Case& c : cases) {
    const double offset = -std::sqrt((r * r - c.depth) / 2.0);
    const SphereSweep ball = moving(Vec3(-0.3, offset, offset), r, Vec3(c.speed, 0.0, 0.0), 0.1);
    const auto hit = get_corner_collision_point_and_normal(ball, box, glm::length(ball.delta));
    EXPECT_EQ(hit.has_value(), c.hit) << c.speed << " " << c.depth;
    if (hit) {
      EXPECT_LT(hit->point.x, 0.0);
      EXPECT_NEAR(glm::length(hit->normal), r, 1e-9);
    }
  }
}

// Corner (0, 0, 0) of the box (0..5)^3, radius 3; (1, 2, 2) has length 3, so these are exact.
TEST(CornerCollision, RootAndDistanceLimits) {
  const Bounds box{Vec3(0.0), Vec3(5.0)};
  const Vec3 out(-1.0, -2.0, -2.0);
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 velocity;
    double length;
    bool hit;
  };
  const Case cases[] = {
      // Touching exactly at the frame's start: the earlier root is 0 and does not count, the
      // later one lies inside the box's extent.
      {"touching at start", out, Vec3(10.0, 20.0, 20.0), 3.0, false},
      // Contact exactly at the end of this frame's travel counts; a hair shorter does not.
      {"contact at travel end", 2.0 * out, Vec3(10.0, 20.0, 20.0), 3.0, true},
      {"contact past travel end", 2.0 * out, Vec3(10.0, 20.0, 20.0), 2.999, false},
      // Already overlapping and moving away: reported where it leaves the corner.
      {"overlap, leaving", 0.5 * out, Vec3(-10.0, -20.0, -20.0), 3.0, true},
  };
  for (const Case& c : cases) {
    const SphereSweep ball{c.position, 3.0, c.velocity, c.velocity * 0.1};
    const auto hit = get_corner_collision_point_and_normal(ball, box, c.length);
    ASSERT_EQ(hit.has_value(), c.hit) << c.what;
    if (hit) {
      expect_vec_near(hit->point, out);
      expect_vec_near(hit->normal, -out);  // from the ball's centre to the corner
    }
  }
}

TEST(CornerCollision, EarlierCornerInTheTableWinsOverANearerOne) {
  // A thin box; the ball runs along -x below and in front of it, grazing corner 5 (max x) first
  // and corner 1 (min x) later, where it leaves it.
  const Bounds box{Vec3(0.0, 0.0, 0.0), Vec3(1.0, 5.0, 5.0)};
  const SphereSweep ball = moving(Vec3(2.0, -0.6, -0.6), 1.0, Vec3(-30.0, 0.0, 0.0), 0.1);
  const auto hit = get_corner_collision_point_and_normal(ball, box, glm::length(ball.delta));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -std::sqrt(0.28), 1e-9);
}

TEST(EdgeCollision, FixedCoordinatesOfZeroAreSolvedLikeAnyOther) {
  // The edge x = min_x, y = min_y along z, once at the origin and once shifted away from it.
  for (const double shift : {0.0, 7.25}) {
    const Vec3 s(shift, shift, 0.0);
    const Bounds box{Vec3(0.0, 0.0, -5.0) + s, Vec3(2.0, 2.0, 5.0) + s};
    const SphereSweep ball = moving(Vec3(-3.0, -0.5, 1.0) + s, 1.0, Vec3(30.0, 0.0, 0.0), 0.1);
    const auto hit = get_edge_collision_point_and_normal(ball, box, glm::length(ball.delta));
    ASSERT_TRUE(hit) << shift;
    const double x = -std::sqrt(0.75);
    expect_vec_near(hit->point, Vec3(x, -0.5, 1.0) + s);
    expect_vec_near(hit->normal, Vec3(-x, 0.5, 0.0));  // to the nearest point of the line
  }
}

TEST(EdgeCollision, MovingAlongTheEdgeOrStandingStillGivesNothing) {
  const Bounds box{Vec3(0.0), Vec3(2.0)};
  const SphereSweep along = moving(Vec3(-0.5, -0.5, -3.0), 1.0, Vec3(0.0, 0.0, 30.0), 0.1);
  EXPECT_FALSE(get_edge_collision_point_and_normal(along, box, 3.0));
  const SphereSweep still = moving(Vec3(-0.5, -0.5, 1.0), 1.0, Vec3(0.0), 0.1);
  EXPECT_FALSE(get_edge_collision_point_and_normal(still, box, 0.0));
  EXPECT_FALSE(get_corner_collision_point_and_normal(still, box, 0.0));
}

TEST(SurfaceCollision, FacesInTableOrderOnRoundedPushedOutPlanes) {
  const Bounds thin{Vec3(0.0, -2.0, -2.0), Vec3(0.5, 2.0, 2.0)};
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 delta;
    bool hit;
    Vec3 point;
    Vec3 normal;
  };
  const Case cases[] = {
      // Crosses both x planes in one step: the -x face is first in the table, although the +x
      // plane is reached first.
      {"through a thin box", Vec3(2.0, 0.0, 0.0), Vec3(-3.0, 0.0, 0.0), true, Vec3(-0.5, 0.0, 0.0),
       Vec3(-0.5, 0.0, 0.0)},
      {"onto the +x face", Vec3(2.0, 1.0, -1.0), Vec3(-1.5, 0.0, -0.75), true, Vec3(1.0, 1.0, -1.5),
       Vec3(-0.5, 0.0, 0.0)},
      // Ending exactly on the plane still counts.
      {"ends on the plane", Vec3(2.0, 1.0, -1.0), Vec3(-1.0, 0.0, 0.0), true, Vec3(1.0, 1.0, -1.0),
       Vec3(-0.5, 0.0, 0.0)},
      // Crossing beyond the raw extent on another axis belongs to edges and corners.
      {"outside the raw extent", Vec3(2.0, 2.25, 0.0), Vec3(-3.0, 0.0, 0.0), false, Vec3(0.0), Vec3(0.0)},
      {"short of the plane", Vec3(2.0, 0.0, 0.0), Vec3(-0.9, 0.0, 0.0), false, Vec3(0.0), Vec3(0.0)},
      {"no displacement", Vec3(1.0, 0.0, 0.0), Vec3(0.0), false, Vec3(0.0), Vec3(0.0)},
  };
  for (const Case& c : cases) {
    const SphereSweep ball{c.position, 0.5, c.delta * 30.0, c.delta};
    const auto hit = get_surface_collision_point_and_normal(ball, thin);
    ASSERT_EQ(hit.has_value(), c.hit) << c.what;
    if (hit) {
      expect_vec_near(hit->point, c.point);
      expect_vec_near(hit->normal, c.normal);
    }
  }
}

TEST(SurfaceCollision, PlanesAreRoundedBeforeTheCrossingIsComputed) {
  // min_z - r = -0.996 is used as -1.0: the contact lies on the rounded plane.
  const Bounds box{Vec3(-2.0, -2.0, 0.0), Vec3(2.0, 2.0, 1.0)};
  const SphereSweep ball{Vec3(0.0, 0.0, -3.0), 0.996, Vec3(0.0, 0.0, 30.0), Vec3(0.0, 0.0, 3.0)};
  const auto hit = get_surface_collision_point_and_normal(ball, box);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->point.z, -1.0);
  expect_vec_near(hit->normal, Vec3(0.0, 0.0, 0.996));
}

TEST(BounceDirection, MirrorsAboutTheNormalWhateverItsLengthAndSign) {
  expect_vec_near(get_bounce_direction(Vec3(1.0, -1.0, 0.0), Vec3(0.0, 5.0, 0.0)), Vec3(1.0, 1.0, 0.0));
  expect_vec_near(get_bounce_direction(Vec3(1.0, -1.0, 0.0), Vec3(0.0, -1.0, 0.0)), Vec3(1.0, 1.0, 0.0));
  const Vec3 v(3.0, -4.0, 12.0);
  const Vec3 r = get_bounce_direction(v, Vec3(1.0, 2.0, 2.0));
  EXPECT_NEAR(glm::length(r), 13.0, 1e-12);
  EXPECT_NEAR(glm::dot(r, Vec3(1.0, 2.0, 2.0)), -glm::dot(v, Vec3(1.0, 2.0, 2.0)), 1e-12);
  expect_vec_near(get_bounce_direction(v, Vec3(0.0)), v);
}
