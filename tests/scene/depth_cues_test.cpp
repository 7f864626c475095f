// The orbit camera, the shadow cards and the reach marker, on an application without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/app_base.h"
#include "play/helper.h"
#include "play/play_bodies.h"
#include "scene/ball_reach_marker.h"
#include "scene/ball_shadow.h"
#include "scene/block_shadow.h"
#include "scene/front_plane.h"
#include "scene/my_camera.h"
#include "scene/shadow_card.h"
#include "scene/shadow_surface.h"

namespace {

// A unit-length shadow direction built from spherical angles; each test that needs a light
// direction casts along it.
const engine::Vec3 SHADOW = spherical_to_cartesian(1.0, 30.0, -80.0);

// Gives each test its own application with no window.
class DepthCues : public ::testing::Test {
 protected:
  engine::AppBase app{engine::WindowMode::NONE};
};

// Compares each component separately within `tol`, which is 1e-6 unless given.
void expect_vec(const engine::Vec3& got, const engine::Vec3& want, double tol = 1e-6) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Where the camera looks: its +y axis in world coordinates.
engine::Vec3 forward(const engine::NodePath& camera) {
  // With w = 0 the translation drops out, so only the camera's rotation acts on its +y axis.
  return glm::normalize(engine::Vec3(camera.get_net_transform() * engine::Vec4(0.0, 1.0, 0.0, 0.0)));
}

TEST_F(DepthCues, CameraResetsInFrontOfTheFieldLookingIn) {
  MyCamera camera(app);
  // After reset the camera sits 120 units down -y and looks along +y toward the origin.
  expect_vec(app.camera.get_pos(), {0.0, -120.0, 0.0});
  expect_vec(forward(app.camera), {0.0, 1.0, 0.0});
  // The reset orbit angle is 270. At 269° and radius 120 the camera moves to (120 cos 269°, 120
  // sin 269°) ≈ (-2.094, -119.982).
  camera.change_angle(-1.0, 0.0);
  EXPECT_DOUBLE_EQ(camera.orbit_angle, 269.0);
  expect_vec(app.camera.get_pos(), {-2.094, -119.982, 0.0}, 1e-3);
  // After the orbit the camera still looks at the origin.
  expect_vec(forward(app.camera), glm::normalize(-app.camera.get_pos()));
}

TEST_F(DepthCues, CameraOrbitWrapsOnceAndElevationStopsAtThePoles) {
  MyCamera camera(app);
  struct Case {
    double start, delta, want;
  };
  // Wrapping happens only when a step crosses a bound: 0 − 1 gives 359, 359 + 1 stays at 360, 360
  // + 1 gives 1, and 1 − 1 stays at 0.
  for (const Case& c : {Case{0.0, -1.0, 359.0}, Case{359.0, 1.0, 360.0}, Case{360.0, 1.0, 1.0},
                        Case{1.0, -1.0, 0.0}, Case{180.0, 1.0, 181.0}}) {
    camera.set_angle(c.start, 0.0, 120.0);
    camera.change_angle(c.delta, 0.0);
    EXPECT_DOUBLE_EQ(camera.orbit_angle, c.want) << c.start << " + " << c.delta;
  }
  camera.reset();
  // Elevation clamps at 90 going up and at -90 going down, however many steps are taken past the
  // bound.
  for (int i = 0; i < 95; ++i) camera.change_angle(0.0, 1.0);
  EXPECT_DOUBLE_EQ(camera.elevation_angle, 90.0);
  for (int i = 0; i < 200; ++i) camera.change_angle(0.0, -1.0);
  EXPECT_DOUBLE_EQ(camera.elevation_angle, -90.0);
}

TEST_F(DepthCues, CameraStoredViewComesBackExactlyAndZoomHasNoBounds) {
  MyCamera camera(app);
  // From the reset view, 270 + 17 gives an orbit of 287, the elevation becomes -33 and seven zooms
  // of 1 take the radius from 120 to 127.
  camera.change_angle(17.0, 0.0);
  camera.change_angle(0.0, -33.0);
  for (int i = 0; i < 7; ++i) camera.zoom(1.0);
  const auto stored = camera.get_angle();
  EXPECT_EQ(stored, (std::array<double, 3>{287.0, -33.0, 127.0}));
  camera.reset();
  camera.set_angle(stored[0], stored[1], stored[2]);
  EXPECT_EQ(camera.get_angle(), stored);
  const engine::Vec3 pos = app.camera.get_pos();
  EXPECT_NEAR(glm::length(pos), 127.0, 1e-9);
  // Values are taken as they are, without wrapping or clamping.
  camera.set_angle(400.0, 100.0, -5.0);
  EXPECT_EQ(camera.get_angle(), (std::array<double, 3>{400.0, 100.0, -5.0}));
  camera.reset();
  // 121 steps of -1 take the radius from 120 to -1. A negative radius puts the camera on the
  // opposite side of the origin, at (0, 1, 0).
  for (int i = 0; i < 121; ++i) camera.zoom(-1.0);
  EXPECT_DOUBLE_EQ(camera.orbit_radius, -1.0);
  expect_vec(app.camera.get_pos(), {0.0, 1.0, 0.0});  // the other side of the target
}

TEST_F(DepthCues, ShadowCardsFaceIntoTheBoxOrOutWhileTheBallIsInFront) {
  BallShadow ball(app);
  BlockShadow block(app, "s_0");
  const engine::Vec3 v = SHADOW;
  struct Case {
    const char* surface;
    engine::Vec3 ball_in, ball_out, block;
  };
  // `inside` lies behind the front face at y_front = -15, and `outside` lies in front of it.
  const engine::Vec3 inside(0.0, 10.0, 0.0), outside(0.0, -20.0, 0.0);
  const double y_front = -15.0;
  // Inside, each card turns into the box. Outside, it turns the other way: the right wall goes
  // from -90 to 90 heading, the floor from -90 to 90 pitch and the back wall from 0 to 180
  // heading.
  EXPECT_EQ(ball.get_right_wall_intersection(inside, v, 20.0, y_front).hpr, engine::Vec3(-90, 0, 0));
  EXPECT_EQ(ball.get_right_wall_intersection(outside, v, 20.0, y_front).hpr, engine::Vec3(90, 0, 0));
  EXPECT_EQ(ball.get_floor_intersection(inside, v, -20.0, y_front).hpr, engine::Vec3(0, -90, 0));
  EXPECT_EQ(ball.get_floor_intersection(outside, v, -20.0, y_front).hpr, engine::Vec3(0, 90, 0));
  EXPECT_EQ(ball.get_back_wall_intersection(inside, v, 40.0, y_front).hpr, engine::Vec3(0, 0, 0));
  EXPECT_EQ(ball.get_back_wall_intersection(outside, v, 40.0, y_front).hpr, engine::Vec3(180, 0, 0));
  // Exactly on the front face counts as in front.
  EXPECT_EQ(ball.get_floor_intersection({0.0, y_front, 0.0}, v, -20.0, y_front).hpr, engine::Vec3(0, 90, 0));
  // A block's right-wall card also carries a roll of -90, unlike the ball's card. The block calls
  // take no y_front argument.
  EXPECT_EQ(block.get_right_wall_intersection(inside, v, 20.0).hpr, engine::Vec3(-90, 0, -90));
  EXPECT_EQ(block.get_floor_intersection(inside, v, -20.0).hpr, engine::Vec3(0, -90, 0));
  EXPECT_EQ(block.get_back_wall_intersection(inside, v, 40.0).hpr, engine::Vec3(0, 0, 0));

  // The card's face (its -y side) really turns toward the inside of the box on each surface.
  auto face_normal = [](const engine::Vec3& hpr) {
    // Rotates the card's -y face direction by the hpr. With w = 0 only the rotation applies.
    return engine::Vec3(engine::hpr_to_matrix(hpr) * engine::Vec4(0.0, -1.0, 0.0, 0.0));
  };
  // The first three normals point into the box (-x for the right wall, +z for the floor, -y for
  // the back wall). The last three are the outward ones, each the exact opposite.
  expect_vec(face_normal({-90, 0, -90}), {-1, 0, 0});
  expect_vec(face_normal({0, -90, 0}), {0, 0, 1});
  expect_vec(face_normal({0, 0, 0}), {0, -1, 0});
  expect_vec(face_normal({90, 0, 0}), {1, 0, 0});
  expect_vec(face_normal({0, 90, 0}), {0, 0, -1});
  expect_vec(face_normal({180, 0, 0}), {0, 1, 0});
}

TEST_F(DepthCues, TieBetweenRightWallAndFloorGoesToTheWall) {
  BlockShadow block(app, "s_1");
  BallShadow ball(app);
  // Along (1, 0, -1) from the origin the right wall x = 10 and the floor z = -10 are equally near,
  // card offsets included: (9.99, 0, -10) against (10, 0, -9.99).
  const engine::Vec3 v(1.0, 0.0, -1.0);
  // With both surfaces at distance 10 the wall wins. Moving the floor up to z = -9.5 makes it
  // nearer, and the floor card is chosen.
  EXPECT_EQ(block.choose_surface(engine::Vec3(0.0), v, {10.0, 1000.0, -10.0}).hpr, engine::Vec3(-90, 0, -90));
  EXPECT_EQ(block.choose_surface(engine::Vec3(0.0), v, {10.0, 1000.0, -9.5}).hpr, engine::Vec3(0, -90, 0));
  // The ball's candidates, passed through nearest_placement, settle the same tie in favour of the
  // right wall.
  const std::array<ShadowPlacement, 3> candidates{ball.get_right_wall_intersection({}, v, 10.0, -20.0),
                                                  ball.get_floor_intersection({}, v, -10.0, -20.0),
                                                  ball.get_back_wall_intersection({}, v, 1000.0, -20.0)};
  EXPECT_EQ(nearest_placement(engine::Vec3(0.0), candidates).hpr, engine::Vec3(-90, 0, 0));
}

TEST_F(DepthCues, BlockShadowScaleApproachesSixNearItsSurface) {
  BlockShadow block(app, "s_2");
  const engine::Vec3 v = SHADOW;
  // The plane goes through the point 80 units back along -v from the origin, and get_intersection
  // projects each position onto it along v.
  const FrontPlane plane(v, engine::Vec3(0.0) - 80.0 * v);
  const engine::Vec3 walls(16.0, 40.0, -16.0);
  double previous = 0.0;
  // As z falls toward the wall at -16, the scale rises strictly but stays under 6, and at z =
  // -15.9 it is within 0.05 of 6.
  for (double z : {10.0, 0.0, -10.0, -15.0, -15.9}) {
    const engine::Vec3 pos(0.0, 10.0, z);
    block.put_shadow(pos, v, walls, plane.get_intersection(v, pos));
    const double scale = block.get_scale().x;
    EXPECT_GT(scale, previous);
    EXPECT_LT(scale, 6.0);
    previous = scale;
  }
  EXPECT_NEAR(previous, 6.0, 0.05);
  expect_vec(block.get_hpr(), {0, -90, 0});
}

// A box like the game's field: its open front face at y = -16.
const FieldBox FIELD{engine::Bounds{engine::Vec3(-16.0, -16.0, -16.0), engine::Vec3(16.0, 40.0, 16.0)}};

TEST(ShadowPlacement, BallShadowGrowsTowardThreeNearItsSurfaceAndFacesOutInFront) {
  const engine::Vec3 v = shadow_unit_vector();
  const FrontPlane plane = front_plane_toward_light(engine::Vec3(0.0), v);
  double previous = 0.0;
  // From 30 units above the floor down to 0.1, the scale rises strictly and stays under 3. The
  // card always lies on the floor, raised by SHADOW_SURFACE_OFFSET.
  for (double height : {30.0, 15.0, 5.0, 1.0, 0.1}) {
    const BallShadowSpot spot = BallShadow::place({0.0, 5.0, FIELD.min_z() + height}, v, FIELD, plane);
    EXPECT_GT(spot.scale, previous);
    EXPECT_LT(spot.scale, 3.0);
    previous = spot.scale;
    EXPECT_EQ(spot.placement.hpr, engine::Vec3(0.0, -90.0, 0.0));
    EXPECT_NEAR(spot.placement.point.z, FIELD.min_z() + SHADOW_SURFACE_OFFSET, 1e-9);
  }
  EXPECT_NEAR(previous, 3.0, 0.02);
  // Out in front of the open face the card turns to face out of the box.
  const BallShadowSpot out = BallShadow::place({0.0, FIELD.min_y() - 3.0, 0.0}, v, FIELD, plane);
  EXPECT_EQ(out.placement.hpr, engine::Vec3(0.0, 90.0, 0.0));
}

TEST(ShadowPlacement, AnItemsShadowGoesOnceItsPlaceIsPastTheFrontFace) {
  const engine::Vec3 v = shadow_unit_vector();
  const FrontPlane plane = front_plane_toward_light(engine::Vec3(0.0), v);
  // Low over the floor the shadow lies just behind the item, on the floor inside the box.
  engine::Vec3 pos(0.0, FIELD.min_y() + 3.0, FIELD.min_z() + 2.0);
  const std::optional<ItemShadowSpot> first = BlockShadow::place_item_shadow(pos, v, FIELD, plane);
  ASSERT_TRUE(first);
  EXPECT_GT(first->placement.point.y, FIELD.min_y());
  EXPECT_EQ(first->placement.hpr, engine::Vec3(0.0, -90.0, 0.0));
  EXPECT_GT(first->size_ratio, 0.0);
  EXPECT_LT(first->size_ratio, 1.0);
  // Falling straight out of the box, the item has none once its shadow's place has followed it past
  // the front face, and none again for the rest of its fall.
  std::optional<double> gone_at;
  // 300 frames of 0.1 carry the item 30 units down y, from min_y + 3 to min_y − 27.
  for (int frame = 0; frame < 300; ++frame) {
    pos.y -= 0.1;
    const bool has = BlockShadow::place_item_shadow(pos, v, FIELD, plane).has_value();
    // The first y without a shadow is recorded, and every later frame must also have none.
    if (!has && !gone_at) gone_at = pos.y;
    if (gone_at) {
      EXPECT_FALSE(has) << pos.y;
    }
  }
  ASSERT_TRUE(gone_at);
  // The shadow vanishes only after the item is past the face, but within 3 units of it.
  EXPECT_LT(*gone_at, FIELD.min_y());
  EXPECT_GT(*gone_at, FIELD.min_y() - 3.0);
}

TEST_F(DepthCues, ReachMarkerShowsOnlyForAStraightLineIntoTheFaceInterior) {
  BallReachMarker marker(app);
  EXPECT_TRUE(marker.is_stashed());
  const std::pair<engine::Vec3, engine::Vec3> face{{-16.0, -15.0, -16.0}, {16.0, -15.0, 16.0}};
  // The ball radius moves the touch plane one unit off the face, to y = -14, so the centre travels
  // 34 units from y = 20.
  const double r = 1.0;
  struct Case {
    const char* what;
    engine::Vec3 pos, dir;
    bool shown;
    engine::Vec3 at;
  };
  // In the slanted case, 34 / 36 of (6, -36, 3) lands at about (5.67, -15, 2.83). A path landing
  // exactly on x = -16 counts as outside, and a centre already at -14.5 has passed the touch
  // plane.
  const std::vector<Case> cases{
      {"straight at the face", {0, 20, 0}, {0, -30, 0}, true, {0, -15, 0}},
      {"slanted", {0, 20, 0}, {6, -36, 3}, true, {6 * 34.0 / 36.0, -15, 3 * 34.0 / 36.0}},
      {"moving away", {0, 20, 0}, {0, 30, 0}, false, {}},
      {"parallel", {0, 20, 0}, {30, 0, 0}, false, {}},
      {"onto the left edge", {0, 20, 0}, {-16, -34, 0}, false, {}},
      {"outside the face", {0, 20, 0}, {-40, -34, 0}, false, {}},
      {"centre already nearer than the touch plane", {0, -14.5, 0}, {0, -30, 0}, false, {}},
  };
  for (const Case& c : cases) {
    marker.put_marker(c.pos, c.dir, r, face);
    EXPECT_EQ(!marker.is_stashed(), c.shown) << c.what;
    if (c.shown) expect_vec(marker.get_pos(), c.at);
  }
  // A bounce that changes the direction moves the marker.
  marker.put_marker({0, 20, 0}, {0, -30, 0}, r, face);
  const engine::Vec3 before = marker.get_pos();
  marker.put_marker({0, 20, 0}, {10, -30, 0}, r, face);
  EXPECT_FALSE(marker.is_stashed());
  EXPECT_GT(marker.get_pos().x, before.x + 5.0);
}

TEST_F(DepthCues, ACardWhoseTextureCannotLoadStaysDetached) {
  engine::NodePath root("ball_shadow");
  // When the texture cannot be loaded, build_textured_card returns false. It still adds the "card"
  // child but leaves the root detached and without a texture.
  EXPECT_FALSE(build_textured_card(root, app, 0.5, "textures/there_is_no_such_file.png"));
  EXPECT_FALSE(root.has_parent());
  EXPECT_FALSE(root.find("card").is_empty());
  EXPECT_FALSE(root.get_texture());
}

}  // namespace
