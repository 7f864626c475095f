// Scene graph: turns, world transforms, tight bounds, look_at and the node handle's life.
#include <gtest/gtest.h>

#include "engine/node.h"

using namespace engine;

namespace {

void expect_vec_near(const Vec3& got, const Vec3& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// The direction a card's front faces, in its parent's coordinates.
Vec3 facing(const NodePath& card) {
  const auto& v = card.get_geom()->vertices[0];
  return glm::normalize(Vec3(card.get_mat() * Vec4(v.nx, v.ny, v.nz, 0.0)));
}

// Winding of the first triangle seen from outside along its stated normal: +1 counter-clockwise.
double winding_along_normal(const NodePath& card) {
  const Mat4 m = card.get_mat();
  const auto& g = *card.get_geom();
  Vec3 p[3];
  for (int i = 0; i < 3; ++i) {
    const auto& v = g.vertices[g.indices[i]];
    p[i] = Vec3(m * Vec4(v.px, v.py, v.pz, 1.0));
  }
  return glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), facing(card));
}

}  // namespace

TEST(NodeTransform, TurnsMoveAxesWhereTheConventionSays) {
  struct Case {
    Vec3 hpr;
    Vec3 in;
    Vec3 out;
  } cases[] = {
      {{90, 0, 0}, {0, 1, 0}, {-1, 0, 0}},  // heading turns +y toward -x
      {{90, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {0, 1, 0}, {0, 0, 1}},   // pitch lifts +y toward +z
      {{0, 0, 90}, {1, 0, 0}, {0, 0, -1}},  // roll about +y
      {{0, 0, 90}, {0, 0, 1}, {1, 0, 0}},
      // Rolled first, then pitched, then headed: +x rolls to -z, pitching 90 takes -z to +y,
      // heading 90 takes +y to -x.
      {{90, 90, 90}, {1, 0, 0}, {-1, 0, 0}},
      {{90, 90, 0}, {0, 0, 1}, {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hpr " << c.hpr.x << " " << c.hpr.y << " " << c.hpr.z);
    expect_vec_near(Vec3(hpr_to_matrix(c.hpr) * Vec4(c.in, 0.0)), c.out);
  }
}

TEST(NodeTransform, LocalMatrixScalesBeforeTurningAndMoving) {
  const Mat4 m = compose_transform(Vec3(1, 2, 3), Vec3(90, 0, 0), Vec3(2, 3, 4));
  // (1,0,0) scaled to (2,0,0), headed 90 to (0,2,0), moved by (1,2,3).
  expect_vec_near(Vec3(m * Vec4(1, 0, 0, 1)), Vec3(1, 4, 3));
  expect_vec_near(Vec3(m * Vec4(0, 1, 0, 1)), Vec3(-2, 2, 3));
  expect_vec_near(Vec3(m * Vec4(0, 0, 1, 1)), Vec3(1, 2, 7));
}

TEST(NodeTransform, HprRoundTripsThroughMatrix) {
  const Vec3 cases[] = {{0, 0, 0},       {30, 0, 0},     {-30, -80, 0},      {45, 30, -60},
                        {170, -45, 120}, {-179, 89, 10}, {12.5, -7.25, 3.75}};
  for (const Vec3& hpr : cases) {
    SCOPED_TRACE(testing::Message() << hpr.x << " " << hpr.y << " " << hpr.z);
    expect_vec_near(matrix_to_hpr(hpr_to_matrix(hpr)), hpr, 1e-7);
    // A scaled matrix gives the same angles.
    expect_vec_near(matrix_to_hpr(compose_transform(Vec3(5), hpr, Vec3(2, 3, 0.5))), hpr, 1e-7);
  }
  // Straight up: heading and roll share an axis; the matrix must still come back the same.
  const Vec3 up_hpr(40, 90, 25);
  const Mat4 a = hpr_to_matrix(up_hpr), b = hpr_to_matrix(matrix_to_hpr(a));
  for (int c = 0; c < 3; ++c) expect_vec_near(Vec3(b[c]), Vec3(a[c]), 1e-7);
}

TEST(NodeTransform, NetTransformFollowsEveryAncestorChange) {
  NodePath root("root");
  NodePath mid = root.attach_new_node("mid");
  NodePath leaf = mid.attach_new_node("leaf");
  leaf.set_pos(1, 0, 0);
  expect_vec_near(leaf.get_pos(root), Vec3(1, 0, 0));
  mid.set_h(90);  // cached leaf matrix must notice the parent's turn
  expect_vec_near(leaf.get_pos(root), Vec3(0, 1, 0));
  root.set_pos(0, 0, 5);
  expect_vec_near(Vec3(leaf.get_net_transform()[3]), Vec3(0, 1, 5));
  mid.set_scale(2);
  expect_vec_near(Vec3(leaf.get_net_transform()[3]), Vec3(0, 2, 5));
  // Reparenting changes the chain too.
  NodePath other = root.attach_new_node("other");
  other.set_pos(10, 0, 0);
  leaf.reparent_to(other);
  expect_vec_near(Vec3(leaf.get_net_transform()[3]), Vec3(11, 0, 5));

  // A new parent in the place of a gone one (the allocator tends to hand out the very address),
  // its matrix made as many times: the node follows the new parent, not the cache of the old.
  NodePath orphan("orphan");
  {
    NodePath first("first");
    first.set_pos(1, 0, 0);
    orphan.reparent_to(first);
    expect_vec_near(Vec3(orphan.get_net_transform()[3]), Vec3(1, 0, 0));
    orphan.detach_node();
  }
  NodePath second("second");
  second.set_pos(7, 0, 0);
  expect_vec_near(Vec3(second.get_net_transform()[3]), Vec3(7, 0, 0));
  orphan.reparent_to(second);
  expect_vec_near(Vec3(orphan.get_net_transform()[3]), Vec3(7, 0, 0));
}

TEST(NodeTransform, RelativePointsAndPlacementInAnotherSpace) {
  NodePath root("root");
  NodePath a = root.attach_new_node("a");
  a.set_pos(10, 0, 0);
  a.set_h(90);
  NodePath b = root.attach_new_node("b");
  b.set_pos(0, 0, 3);
  b.set_scale(2);
  // (1,0,0) in a is (10,1,0) in root, (5,0.5,-1.5) in b.
  expect_vec_near(b.get_relative_point(a, Vec3(1, 0, 0)), Vec3(5, 0.5, -1.5));
  expect_vec_near(b.get_relative_vector(a, Vec3(1, 0, 0)), Vec3(0, 0.5, 0));
  NodePath c = b.attach_new_node("c");
  c.set_pos(a, Vec3(1, 0, 0));
  expect_vec_near(c.get_pos(root), Vec3(10, 1, 0));
  expect_vec_near(c.get_pos(), Vec3(5, 0.5, -1.5));
}

TEST(NodeLookAt, TurnsPlusYTowardThePointWithZUp) {
  const Vec3 targets[] = {{0, 10, 0}, {10, 0, 0}, {-3, -4, 0}, {5, 5, 5}, {0, -2, -9}, {1, 2, -3}};
  for (const Vec3& target : targets) {
    SCOPED_TRACE(testing::Message() << target.x << " " << target.y << " " << target.z);
    NodePath root("root");
    NodePath cam = root.attach_new_node("cam");
    cam.set_pos(1, 1, 1);
    const Vec3 t = target + Vec3(1, 1, 1);
    cam.look_at(t);
    const Mat4 m = cam.get_mat();
    expect_vec_near(glm::normalize(Vec3(m[1])), glm::normalize(target), 1e-9);
    EXPECT_NEAR(Vec3(m[0]).z, 0.0, 1e-9);  // no roll: the right axis stays level
    EXPECT_GT(Vec3(m[2]).z, 0.0);          // up stays up
    EXPECT_NEAR(cam.get_r(), 0.0, 1e-9);
  }
  NodePath n("n");
  n.look_at(0, 0, 7);  // straight up is still a definite turn
  expect_vec_near(Vec3(n.get_mat()[1]), Vec3(0, 0, 1));
  n.look_at(0, 0, 0);  // its own position: stays as it was
  expect_vec_near(Vec3(n.get_mat()[1]), Vec3(0, 0, 1));
}

TEST(CardMakerTest, CardFacesWhereItsTurnSays) {
  struct Case {
    Vec3 hpr;
    Vec3 faces;
  } cases[] = {
      {{0, 0, 0}, {0, -1, 0}},     {{-90, 0, 0}, {-1, 0, 0}}, {{90, 0, 0}, {1, 0, 0}},
      {{0, -90, 0}, {0, 0, 1}},    {{0, 90, 0}, {0, 0, -1}},  {{180, 0, 0}, {0, 1, 0}},
      {{-90, 0, -90}, {-1, 0, 0}},
  };
  CardMaker cm("card");
  cm.set_frame(-0.5, 0.5, -0.5, 0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hpr " << c.hpr.x << " " << c.hpr.y << " " << c.hpr.z);
    NodePath card = cm.generate();
    card.set_hpr(c.hpr);
    expect_vec_near(facing(card), c.faces);
    EXPECT_GT(winding_along_normal(card), 0.0);  // front face is the counter-clockwise one
  }
}

TEST(CardMakerTest, FrameUvAndColour) {
  CardMaker cm("c");
  cm.set_frame(-1, 3, 2, 5);
  cm.set_uv_range(Vec2(0.25, 0.5), Vec2(0.75, 1.0));
  cm.set_color(Vec4(1, 0, 0, 0.5));
  NodePath card = cm.generate();
  EXPECT_EQ(card.get_name(), "c");
  const auto& g = *card.get_geom();
  ASSERT_EQ(g.indices.size(), 6u);
  expect_vec_near(g.bounds.min, Vec3(-1, 0, 2));
  expect_vec_near(g.bounds.max, Vec3(3, 0, 5));
  for (const auto& v : g.vertices) {
    // The lower-left corner carries the lower-left uv, and so on.
    EXPECT_FLOAT_EQ(v.u, v.px < 0 ? 0.25f : 0.75f);
    EXPECT_FLOAT_EQ(v.v, v.pz < 3 ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(v.r, 1.0f);
    EXPECT_FLOAT_EQ(v.a, 0.5f);
  }
}

TEST(NodeBounds, TightBoundsInParentAndOtherSpaces) {
  CardMaker cm("card");
  cm.set_frame(-0.5, 0.5, -0.5, 0.5);
  struct Case {
    Vec3 pos, hpr, scale;
    Vec3 min, max;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-0.5, 0, -0.5}, {0.5, 0, 0.5}},
      {{10, 2, -3}, {0, 0, 0}, {4, 1, 2}, {8, 2, -4}, {12, 2, -2}},
      {{1, 0, 0}, {-90, 0, 0}, {2, 2, 2}, {1, -1, -1}, {1, 1, 1}},
      {{0, 0, 5}, {0, -90, 0}, {3, 1, 1}, {-1.5, -0.5, 5}, {1.5, 0.5, 5}},
      // 45 degrees: the box of the turned corners, not of the turned box.
      {{0, 0, 0},
       {45, 0, 0},
       {1, 1, 1},
       {-0.5 / std::sqrt(2), -0.5 / std::sqrt(2), -0.5},
       {0.5 / std::sqrt(2), 0.5 / std::sqrt(2), 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.pos.x << " hpr " << c.hpr.x << "," << c.hpr.y);
    NodePath root("root");
    NodePath holder = root.attach_new_node("holder");
    NodePath card = cm.generate();
    card.reparent_to(holder);
    holder.set_pos_hpr_scale(c.pos, c.hpr, c.scale);
    auto b = holder.get_tight_bounds();
    ASSERT_TRUE(b);
    expect_vec_near(b->min, c.min);
    expect_vec_near(b->max, c.max);
    // Same box from the root's point of view, and the root itself sees it as its child's box.
    auto br = card.get_tight_bounds(root);
    ASSERT_TRUE(br);
    expect_vec_near(br->min, c.min);
    expect_vec_near(br->max, c.max);
    // In the card's own space it is the bare frame.
    auto own = card.get_tight_bounds(card);
    expect_vec_near(own->min, Vec3(-0.5, 0, -0.5));
    expect_vec_near(own->max, Vec3(0.5, 0, 0.5));
  }
}

TEST(NodeBounds, StashedSubtreesAreLeftOutAndComeBack) {
  CardMaker cm("card");
  NodePath root("root");
  NodePath a = cm.generate();
  a.reparent_to(root);
  NodePath far_group = root.attach_new_node("far");
  far_group.set_pos(100, 0, 0);
  NodePath b = cm.generate();
  b.reparent_to(far_group);

  EXPECT_DOUBLE_EQ(root.get_tight_bounds()->max.x, 101.0);
  far_group.stash();
  EXPECT_DOUBLE_EQ(root.get_tight_bounds()->max.x, 1.0);
  EXPECT_TRUE(b.is_hidden_in_tree());
  EXPECT_FALSE(b.is_stashed());
  a.stash();
  EXPECT_FALSE(root.get_tight_bounds().has_value());  // nothing visible left
  far_group.unstash();
  EXPECT_DOUBLE_EQ(root.get_tight_bounds()->min.x, 99.0);
  EXPECT_FALSE(NodePath("empty").get_tight_bounds().has_value());
}

TEST(NodeHierarchy, HandlesParentsAndRemoval) {
  NodePath root("root");
  NodePath a = root.attach_new_node("a");
  NodePath b = a.attach_new_node("b");
  EXPECT_EQ(b.get_parent(), a);
  EXPECT_EQ(a.get_parent(), root);
  EXPECT_EQ(root.find("b"), b);
  EXPECT_EQ(root.find("**/b"), b);
  EXPECT_TRUE(root.find("nope").is_empty());

  // A node can't be put under its own descendant.
  a.reparent_to(b);
  EXPECT_EQ(a.get_parent(), root);

  // Reparenting under the same parent brings the node to the end of the drawing order.
  NodePath c = root.attach_new_node("c");
  EXPECT_EQ(root.get_children().back(), c);
  a.reparent_to(root);
  EXPECT_EQ(root.get_children().back(), a);
  EXPECT_EQ(root.get_num_children(), 2u);

  NodePath handle = b;
  b.remove_node();
  EXPECT_TRUE(b.is_empty());
  EXPECT_FALSE(handle.has_parent());
  EXPECT_EQ(a.get_num_children(), 0u);
  // Calls on an empty handle are harmless.
  b.set_pos(1, 2, 3);
  EXPECT_EQ(b.get_name(), "");
  EXPECT_FALSE(b.get_tight_bounds().has_value());

  // A child whose parent goes away is left as a detached root, not a dangling pointer.
  NodePath orphan;
  {
    NodePath temp("temp");
    orphan = temp.attach_new_node("orphan");
  }
  EXPECT_FALSE(orphan.has_parent());
  EXPECT_TRUE(orphan.get_parent().is_empty());
}

TEST(NodeHierarchy, CopySharesGeometryButNotTransforms) {
  CardMaker cm("card");
  NodePath proto("model");
  NodePath card = cm.generate();
  card.reparent_to(proto);
  card.set_pos(1, 0, 0);
  NodePath parent("parent");
  NodePath copy = proto.copy_to(parent);
  EXPECT_EQ(copy.get_parent(), parent);
  NodePath copied_card = copy.find("card");
  ASSERT_FALSE(copied_card.is_empty());
  EXPECT_NE(copied_card, card);
  EXPECT_EQ(copied_card.get_geom(), card.get_geom());
  copied_card.set_pos(5, 0, 0);
  EXPECT_DOUBLE_EQ(card.get_x(), 1.0);
}
