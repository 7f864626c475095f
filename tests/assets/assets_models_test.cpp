// The models the asset tool makes: each loads through the engine's loader, faces the way it is
// seen, and has the sizes play needs. The game reads every size from the models' tight bounds,
// so these tests read them the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/context.h"
#include "support/assets_mesh_support.h"

using asset_test::load_model;
using asset_test::triangles_of;
using engine::Bounds;
using engine::Vec3;

namespace {

// Block grid of the stage layouts: centres from -12 to 12 across and from 4.8 to 28.8 in depth,
// five per row 6 apart at the closest.
constexpr double GRID_HALF = 12.0;
constexpr double FIRST_LAYER_Y = 4.8;
constexpr double LAST_LAYER_Y = 28.8;
constexpr double CLOSEST_SPACING = 6.0;
constexpr double STAGE_ONE_SPEED = 30.0;

Bounds bounds_of(engine::Loader& loader, const char* path) {
  const auto model = load_model(loader, path);
  const auto b = model.is_empty() ? std::nullopt : model.get_tight_bounds();
  EXPECT_TRUE(b.has_value()) << path;
  return b.value_or(Bounds{});
}

Vec3 centre(const Bounds& b) { return (b.min + b.max) * 0.5; }
Vec3 size(const Bounds& b) { return b.max - b.min; }

const char* const MODELS[] = {"models/field.glb",  "models/paddle.glb",
                              "models/ball.glb",   "models/block.glb",
                              "models/b_item.glb", "models/p_item.glb",
                              "models/s_item.glb", "models/alice-skies--blue-sky-sphere/blue-sky-sphere.egg"};

}  // namespace

TEST(AssetModels, EveryModelLoadsAndItsNormalsAgreeWithItsWinding) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  for (const char* path : MODELS) {
    const auto model = load_model(loader, path);
    if (model.is_empty()) continue;
    const auto triangles = triangles_of(model);
    EXPECT_GT(triangles.size(), 10u) << path;
    // A stored normal turned against the winding lights the face from the wrong side.
    size_t disagreeing = 0;
    for (const auto& t : triangles)
      if (glm::dot(t.normal_sum, t.winding_normal()) <= 0.0) ++disagreeing;
    EXPECT_EQ(disagreeing, 0u) << path;
  }
}

TEST(AssetModels, SolidsAreClosedAndFaceOutward) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  for (const char* path : {"models/paddle.glb", "models/ball.glb", "models/block.glb", "models/b_item.glb",
                           "models/p_item.glb", "models/s_item.glb"}) {
    const auto model = load_model(loader, path);
    if (model.is_empty()) continue;
    const Bounds b = model.get_tight_bounds().value_or(Bounds{});
    // Faces wound inward would be culled from outside: the solid would show its far side only.
    const double volume = asset_test::signed_volume(triangles_of(model));
    const double box = size(b).x * size(b).y * size(b).z;
    EXPECT_GT(volume, 0.1 * box) << path;
    EXPECT_LE(volume, box * 1.0001) << path;
  }
}

TEST(AssetModels, FieldHoldsTheBlockGridWithRoomForTheBall) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const Bounds field = bounds_of(loader, "models/field.glb");
  const Bounds block = bounds_of(loader, "models/block.glb");
  const double r = size(bounds_of(loader, "models/ball.glb")).x / 2;
  const Vec3 half_block = size(block) * 0.5;

  EXPECT_DOUBLE_EQ(field.min.x, -field.max.x);
  EXPECT_DOUBLE_EQ(field.min.z, -field.max.z);
  // A lane at least one ball wide between the outer blocks and every wall.
  EXPECT_GE(field.max.x - (GRID_HALF + half_block.x), 2 * r);
  EXPECT_GE(field.max.z - (GRID_HALF + half_block.z), 2 * r);
  EXPECT_GE(field.max.y - (LAST_LAYER_Y + half_block.y), 2 * r);
  // In front of the first layer the ball flies long enough at stage 1 for a player to react:
  // more than the 0.6 s in which the game already warns by turning the ball orange.
  const double free_run = (FIRST_LAYER_Y - half_block.y) - (field.min.y + r);
  EXPECT_GE(free_run / STAGE_ONE_SPEED, 0.75);
}

TEST(AssetModels, FieldIsOpenInFrontAndItsWallsAreSeenFromInside) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const auto field = load_model(loader, "models/field.glb");
  if (field.is_empty()) return;
  const Bounds b = field.get_tight_bounds().value();
  const Vec3 middle = centre(b);
  size_t in_front_face = 0, facing_out = 0;
  for (const auto& t : triangles_of(field)) {
    const double eps = 1e-4;
    if (std::abs(t.a.y - b.min.y) < eps && std::abs(t.b.y - b.min.y) < eps && std::abs(t.c.y - b.min.y) < eps)
      ++in_front_face;
    if (glm::dot(t.winding_normal(), middle - t.centre()) <= 0.0) ++facing_out;
  }
  EXPECT_EQ(in_front_face, 0u) << "the front face must stay open for the paddle";
  EXPECT_EQ(facing_out, 0u) << "walls must face the inside, where the camera looks from";
}

TEST(AssetModels, PaddleFaceLiesAtItsOriginWithTheBodyBehind) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const Bounds paddle = bounds_of(loader, "models/paddle.glb");
  const Bounds field = bounds_of(loader, "models/field.glb");
  const double r = size(bounds_of(loader, "models/ball.glb")).x / 2;
  EXPECT_NEAR(centre(paddle).x, 0.0, 1e-6);
  EXPECT_NEAR(centre(paddle).z, 0.0, 1e-6);
  EXPECT_EQ(paddle.max.y, 0.0);
  EXPECT_LT(paddle.min.y, 0.0);
  // Wider than the ball, and even enlarged by the bonus item (x 1.3) smaller than the front face.
  EXPECT_GT(size(paddle).x, 4 * r);
  EXPECT_LT(size(paddle).x * 1.3, size(field).x);
  EXPECT_LT(size(paddle).z * 1.3, size(field).z);
}

TEST(AssetModels, BallIsASphereCentredOnItsOrigin) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const auto ball = load_model(loader, "models/ball.glb");
  if (ball.is_empty()) return;
  const Bounds b = ball.get_tight_bounds().value();
  const double r = size(b).x / 2;
  EXPECT_GT(r, 0.0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.min[k], -r, 1e-6) << "axis " << k;
    EXPECT_NEAR(b.max[k], r, 1e-6) << "axis " << k;
  }
  for (const auto& t : triangles_of(ball))
    for (const Vec3& p : {t.a, t.b, t.c}) ASSERT_NEAR(glm::length(p), r, 1e-5);
}

TEST(AssetModels, BlockIsACentredBoxThatNeverTouchesItsNeighbours) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const Bounds block = bounds_of(loader, "models/block.glb");
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(centre(block)[k], 0.0, 1e-6) << "axis " << k;
    EXPECT_LT(size(block)[k], CLOSEST_SPACING - 0.5) << "axis " << k;
    EXPECT_GT(size(block)[k], 1.0) << "axis " << k;
  }
}

TEST(AssetModels, ItemsAreSmallCentredAndShapedApart) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const Bounds block = bounds_of(loader, "models/block.glb");
  const Bounds items[] = {bounds_of(loader, "models/b_item.glb"), bounds_of(loader, "models/p_item.glb"),
                          bounds_of(loader, "models/s_item.glb")};
  for (const Bounds& item : items) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(centre(item)[k], 0.0, 1e-5);
      EXPECT_GT(size(item)[k], 0.3);
      // Small: no larger than the block that hides it.
      EXPECT_LE(size(item)[k], size(block)[k]);
    }
  }
  // Seen from the front (x across, z up) no two items have the same outline box.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const Vec3 d = size(items[i]) - size(items[j]);
      EXPECT_GT(std::max(std::abs(d.x), std::abs(d.z)), 0.2) << i << " and " << j;
    }
}

TEST(AssetSky, SphereSurroundsTheOrbitFacesInwardAndCarriesItsPicture) {
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  const auto sky = load_model(loader, "models/alice-skies--blue-sky-sphere/blue-sky-sphere.egg");
  if (sky.is_empty()) return;
  size_t facing_out = 0;
  double nearest = 1e300;
  for (const auto& t : triangles_of(sky)) {
    if (glm::dot(t.winding_normal(), -t.centre()) <= 0.0) ++facing_out;
    nearest = std::min({nearest, glm::length(t.a), glm::length(t.b), glm::length(t.c)});
  }
  EXPECT_EQ(facing_out, 0u) << "the camera inside must see every face";
  // The camera orbits at 120 and can be zoomed out a long way; the far plane is at 100000.
  EXPECT_GT(nearest, 1000.0);
  EXPECT_LT(nearest, 50000.0);

  std::shared_ptr<engine::Texture> texture;
  std::function<void(const engine::NodePath&)> find = [&](const engine::NodePath& n) {
    if (n.get_texture()) texture = n.get_texture();
    for (const auto& c : n.get_children()) find(c);
  };
  find(sky);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 2 * texture->height);
  EXPECT_FALSE(texture->has_alpha);
}
