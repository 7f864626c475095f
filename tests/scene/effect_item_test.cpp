// Effect items: how their pictures are made and look, and how their bodies leave their block.
#include "scene/effect_item.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/app_base.h"
#include "play/play_bodies.h"
#include "support/box_model.h"

namespace {

// The face lies in the plane y = -15 and spans ±16 in x and z. The item box is a cube of side 1
// centred on the origin.
const FaceCorners FACE{{-16.0, -15.0, -16.0}, {16.0, -15.0, 16.0}};
const engine::Bounds ITEM_BOX{engine::Vec3(-0.5), engine::Vec3(0.5)};

// The item as the play world holds it, hidden at `pos`.
ItemBody make_body(ItemType type, const engine::Vec3& pos, int index = 0) {
  ItemBody body;
  body.type = type;
  body.is_bonus = is_bonus(type);
  body.index = index;
  body.model = ITEM_BOX;
  body.pos = pos;
  return body;
}

class EffectItems : public ::testing::Test {
 protected:
  std::shared_ptr<EffectItem> make(ItemType type, int index = 0) {
    return std::make_shared<EffectItem>(app, type, index, make_box_model({0.5, 0.5, 0.5}));
  }
  engine::AppBase app{engine::WindowMode::NONE};
};

TEST_F(EffectItems, CreatedHiddenNamedByKindAndIndexAndColouredByKind) {
  auto bonus = make(ItemType::BONUS_P, 1);
  EXPECT_TRUE(bonus->is_enabled);
  EXPECT_TRUE(bonus->is_stashed());
  // The name is the kind in lower case, then '_', then the index.
  EXPECT_EQ(bonus->get_name(), "bonus_p_1");
  EXPECT_TRUE(bonus->is_bonus);
  // The box the play world's items of its kind take.
  ASSERT_TRUE(bonus->model_box());
  EXPECT_EQ(bonus->model_box()->min, ITEM_BOX.min);
  EXPECT_EQ(bonus->model_box()->max, ITEM_BOX.max);
  auto penalty = make(ItemType::PENALTY_S, 99);
  EXPECT_EQ(penalty->get_name(), "penalty_s_99");
  EXPECT_FALSE(penalty->is_bonus);

  // An empty model leaves the item disabled, unparented and named plainly "effect_item".
  EffectItem broken(app, ItemType::BONUS_B, 3, engine::NodePath());
  EXPECT_FALSE(broken.is_enabled);
  EXPECT_EQ(broken.get_name(), "effect_item");
  EXPECT_FALSE(broken.has_parent());
  EXPECT_FALSE(broken.model_box());
  // A body without a model is never released; it stays hidden where it was.
  ItemBody body = make_body(ItemType::BONUS_B, {0, 10, 0}, 3);
  // The body takes the broken picture's missing model box, and move_start then leaves it still and
  // at its place.
  body.model = broken.model_box();
  body.move_start({0, 9, 0}, {0, -30, 0}, FACE, {0, -15, 0}, 4.0);
  EXPECT_FALSE(body.is_moving);
  EXPECT_EQ(body.pos, engine::Vec3(0, 10, 0));
  // Starting a picture that has no model gives it no shadow.
  broken.move_start();
  EXPECT_FALSE(broken.shadow);
}

TEST_F(EffectItems, BonusFallsStraightAtTenWhateverTheBall) {
  ItemBody body = make_body(ItemType::BONUS_B, {3, 20, 4});
  EXPECT_FALSE(body.is_moving);
  // A bonus moves at (0, -10, 0) whatever the ball's direction is, here (5, -30, 2).
  body.move_start({3, 19, 4}, {5, -30, 2}, FACE, {0, -15, 0}, 4.0);
  EXPECT_TRUE(body.is_moving);
  EXPECT_EQ(body.direction_vector, engine::Vec3(0, -10, 0));

  auto item = make(ItemType::BONUS_B);
  item->move_start();
  EXPECT_FALSE(item->is_stashed());
  EXPECT_TRUE(item->shadow);
}

TEST_F(EffectItems, PenaltyAimsAtTheBallsArrivalPointAheadOrBehindIt) {
  // Ball at y = 20 moving straight at the face: it arrives at (0, -15, 0) after 35 / 30 s.
  const engine::Vec3 ball(0, 20, 0), dir(0, -30, 0);
  const engine::Vec3 aim(0, -15, 0);
  const double time = 35.0 / 30.0;
  struct Case {
    const char* what;
    engine::Vec3 item_pos;
    double factor;
  };
  // For the first case the item is √645 ≈ 25.40 from the aim point, so its speed is 25.40 / (35 /
  // 30) × 1.08 ≈ 23.51. Its heading points straight at the aim point.
  for (const Case& c : {Case{"nearer than the ball: a little early", {4, 10, 2}, 1.08},
                        Case{"farther than the ball: a little late", {10, 28, -9}, 0.92}}) {
    ItemBody item = make_body(ItemType::PENALTY_B, c.item_pos);
    item.move_start(ball, dir, FACE, {0, -15, 0}, 4.0);
    const engine::Vec3 v = item.direction_vector;
    const double item_distance = glm::distance(c.item_pos, aim);
    EXPECT_NEAR(glm::length(v), item_distance / time * c.factor, 1e-9) << c.what;
    const engine::Vec3 heading = glm::normalize(aim - c.item_pos);
    EXPECT_NEAR(glm::dot(glm::normalize(v), heading), 1.0, 1e-12) << c.what;
  }
}

TEST_F(EffectItems, PenaltyWithoutAnArrivalPointCreepsOrDashesAtThePaddle) {
  struct Case {
    const char* what;
    engine::Vec3 ball_dir;
    engine::Vec3 item_pos;
    engine::Vec3 want;
  };
  const engine::Vec3 paddle(2.0, -15.0, -1.0);
  const double half = 4.0;
  // The cases give either (0, -3, 0) or (0, -80, 0). With the ball moving away, the item at x = 12
  // (min x 11.5, past 2 + 4) gets (0, -3, 0) and the item at x = 5 gets (0, -80, 0). With the ball
  // parallel, that same item at x = 5 still gets (0, -3, 0).
  const std::vector<Case> cases{
      {"ball moving away, item off the paddle", {3, 30, 1}, {12, 20, 12}, {0, -3, 0}},
      {"ball moving away, item in front of the paddle", {3, 30, 1}, {5, 20, 2}, {0, -80, 0}},
      {"ball parallel to the face", {30, 0, 0}, {5, 20, 2}, {0, -3, 0}},
      {"arrival outside the face, item in front of the paddle", {-40, -20, 0}, {2, 20, -1}, {0, -80, 0}},
      // Touching the paddle's square counts: item's min x = paddle x + half width.
      {"item just touching the square", {3, 30, 1}, {6.5, 20, 2}, {0, -80, 0}},
      {"item just off the square", {3, 30, 1}, {6.51, 20, 2}, {0, -3, 0}},
  };
  for (const Case& c : cases) {
    ItemBody item = make_body(ItemType::PENALTY_P, c.item_pos);
    item.move_start({0, 20, 0}, c.ball_dir, FACE, paddle, half);
    EXPECT_EQ(item.direction_vector, c.want) << c.what;
  }
}

TEST_F(EffectItems, FlashesOnlyNearTheFaceAndRemovalTakesTheShadow) {
  auto item = make(ItemType::BONUS_S);
  ItemBody body = make_body(ItemType::BONUS_S, {0, 0, 0});
  // A pointer to the "box" child's material lets the emission be read after each call.
  const auto* material = &*item->find("box").get_material();
  // The base emission is (0.25, 0.25, 0.25, 1), and it stays so while the body is not moving.
  item->flash_color(body, -15.0, 0.3);  // not moving yet: unchanged
  EXPECT_EQ(material->emission, engine::Vec4(0.25, 0.25, 0.25, 1.0));
  body.move_start({0, 1, 0}, {0, -30, 0}, FACE, {0, -15, 0}, 4.0);
  item->move_start();
  body.pos = engine::Vec3(0, -7.9, 0);  // 7.1 from the face at 10 per second: not yet
  item->follow(body);
  item->flash_color(body, -15.0, 0.3);
  EXPECT_EQ(material->emission, engine::Vec4(0.25, 0.25, 0.25, 1.0));
  body.pos = engine::Vec3(0, -8.5, 0);  // 6.5 from the face: twice the glow at play time 0
  item->follow(body);
  item->flash_color(body, -15.0, 0.0);
  EXPECT_EQ(material->emission, engine::Vec4(0.5, 0.5, 0.5, 2.0));
  // follow copies the body's position onto the picture.
  EXPECT_EQ(item->get_pos(), body.pos);

  ASSERT_TRUE(item->shadow);
  // A copy of the shadow node is kept to check that, after removal, the shadow member is cleared
  // and the node is detached.
  engine::NodePath shadow = *item->shadow;
  item->remove_node();
  EXPECT_TRUE(item->is_empty());
  EXPECT_FALSE(item->shadow);
  EXPECT_FALSE(shadow.has_parent());
}

}  // namespace
