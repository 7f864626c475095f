// The bodies of play as plain data: the field's box, the ball, the paddle, the blocks and the
// items, each with the rules that belong to it (how it answers the ball, how it is sized and
// sped up). Nothing here knows scene nodes, sounds or clocks: what happens is told through
// events, and a body's box is its model's own box placed where the body stands.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/math_types.h"
#include "play/collision_detection.h"
#include "play/constants.h"
#include "play/item_type.h"

// What one frame of play (or a launch) brought about, in the order it happened. Each event carries
// what its reader needs to show it, so that the sounds and the pictures never read the world back
// for it.
enum class PlayEventType {
  WALL_HIT,  // a side wall, the floor, the ceiling or the back wall
  PADDLE_HIT,
  BLOCK_HIT,  // hit and still standing
  BLOCK_BROKEN,
  ITEM_RELEASED,   // falling from its broken block
  ITEM_CAUGHT,     // caught by the paddle, its effect applied
  ITEM_DISCARDED,  // passed the paddle
  BALL_LOST,
  STAGE_CLEARED,
  GAME_OVER,
  LAUNCHED,  // the held ball was launched
  PAUSED,
  RESUMED,
};

struct PlayEvent {
  PlayEventType type;
  // The block or the item concerned, as a position in the world's lists; -1 for the rest.
  int index = -1;
  // BLOCK_HIT: the durability the block has left.
  int durability = 0;
  // ITEM_RELEASED, ITEM_CAUGHT, ITEM_DISCARDED: the item's kind, and whether it is a bonus.
  std::optional<ItemType> item;
  bool is_bonus = false;
  // ITEM_CAUGHT, BALL_LOST: the balls left after it (below 0: the game is lost).
  int balls_left = 0;
  // PAUSED, RESUMED: whether the ball is in flight (resumed with the ball held, the hint stays).
  bool is_ball_moving = false;
  bool operator==(const PlayEvent&) const = default;
};

using PlayEvents = std::vector<PlayEvent>;

// A model's box placed at `pos` with `scale`, corner by corner as the scene draws it, so the rules
// and the picture agree to the last bit.
engine::Bounds place_box(const engine::Bounds& model, const engine::Vec3& pos, const engine::Vec3& scale);

// The ball's corners of the front face: (min x, min y, min z) and (max x, min y, max z).
using FaceCorners = std::pair<engine::Vec3, engine::Vec3>;

struct BallBody {
  std::optional<engine::Bounds> model;  // none: the ball has no size
  engine::Vec3 pos{0.0};
  engine::Vec3 direction_vector{0.0};  // units per second
  engine::Vec3 delta{0.0};             // this frame's displacement
  double speed = constants::INITIAL_BALL_SPEED;
  bool is_moving = false;
  // The orange warning as the last step decided it (see is_near_front).
  bool is_warning = false;

  std::optional<engine::Bounds> bounds() const;
  // Half the x extent of the ball where it stands; 0 without a model.
  double radius() const;
  void change_speed(int stage, double magnification);
  // The orange warning: the moving ball within 0.6 s of straight travel of the paddle's plane.
  bool is_near_front(double field_min_y) const;
  // The ball as the collision tests read it: position, radius, velocity and displacement.
  SphereSweep sweep() const;
};

struct PaddleBody {
  std::optional<engine::Bounds> model;
  engine::Vec3 pos{0.0};
  engine::Vec3 scale{1.0};

  std::optional<engine::Bounds> bounds() const;
  // Measures from the placed box; 0 without a model.
  double half_width() const;
  double thickness() const;
  // Width and height follow the stage and any paddle item; the depth never changes.
  void change_scale(int stage, double magnification);

  // Only asked when the ball's next position lies past the field's front plane; is_over says the
  // ball's current position is already past it. Corners, then edges, then the front face, which
  // returns the ball by where it meets the face rather than by how it came.
  std::optional<Reflection> get_collision_and_reflection(const BallBody& ball, const engine::Vec3& next_pos,
                                                         bool is_over) const;

 private:
  std::optional<ContactHit> _get_surface_collision_point_and_normal(const SphereSweep& ball,
                                                                    const engine::Bounds& box,
                                                                    const engine::Vec3& next_pos,
                                                                    bool is_over) const;
  engine::Vec3 _get_paddle_collision_bounce(const BallBody& ball, const engine::Vec3& next_pos,
                                            double half_width) const;
};

// The play box: its inner faces are the walls, its open front face (minimum y) is where the
// paddle moves. Read once per stage from the field's model.
struct FieldBox {
  std::optional<engine::Bounds> box;

  double min_x() const { return box ? box->min.x : 0.0; }
  double max_x() const { return box ? box->max.x : 0.0; }
  double min_y() const { return box ? box->min.y : 0.0; }
  double max_y() const { return box ? box->max.y : 0.0; }
  double min_z() const { return box ? box->min.z : 0.0; }
  double max_z() const { return box ? box->max.z : 0.0; }
  FaceCorners front_face() const;

  // Whether the ball, on its way to next_pos, meets a side wall, the floor, the ceiling, the back
  // wall or the paddle this frame; the contact nearest the ball's position wins. Every wall or
  // paddle contact found is told as an event, also when another contact wins.
  std::optional<Reflection> get_collision_and_reflection(const BallBody& ball, const PaddleBody& paddle,
                                                         const engine::Vec3& next_pos,
                                                         PlayEvents& events) const;

 private:
  std::optional<Reflection> _get_sidewall_collision(const BallBody& ball, const SphereSweep& sweep,
                                                    double plane, bool is_over, PlayEvents& events) const;
  std::optional<Reflection> _get_backwall_collision(const SphereSweep& sweep, double plane, bool is_over,
                                                    PlayEvents& events) const;
  std::optional<Reflection> _get_ceil_or_floor_collision(const BallBody& ball, const SphereSweep& sweep,
                                                         double plane, bool is_over,
                                                         PlayEvents& events) const;
  // Mirror, then steer the ball away from running nearly parallel to the front face or nearly
  // vertically, at the ball's own speed.
  engine::Vec3 _get_bounce_direction(const BallBody& ball, const engine::Vec3& normal) const;
  std::optional<Reflection> _get_paddle_collision(const BallBody& ball, const PaddleBody& paddle,
                                                  const engine::Vec3& next_pos, bool is_over,
                                                  PlayEvents& events) const;
};

// An item hidden in a block. When the block breaks it is released and flies toward the open
// face: a bonus straight ahead at a steady pace, a penalty aimed at where the ball will arrive and
// timed to get there with it.
struct ItemBody {
  ItemType type = ItemType::BONUS_B;
  bool is_bonus = true;
  int index = 0;  // ends its name: 0, 1, ... for the stage's guaranteed items, 99 for a chance one
  std::optional<engine::Bounds> model;  // none: the item has no body and is never released
  engine::Vec3 pos{0.0};
  double scale = 1.0;
  engine::Vec3 direction_vector{0.0, -10.0, 0.0};
  bool is_moving = false;
  bool is_removed = false;  // caught or passed the paddle

  // `ball_pos` is where the ball hit, `ball_dir` its velocity after the bounce.
  void move_start(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir, const FaceCorners& paddle_area,
                  const engine::Vec3& paddle_pos, double paddle_half_width);
  // A gentle throb of the size on the play clock; the size decides catches.
  void pulse_scale(double time);
  // The item's box; an item without a model is a point at its position.
  engine::Bounds bounds() const;
  double half_thickness() const;
  // Glows brighter and dimmer once less than 0.7 s from the open face.
  bool is_flashing(double field_min_y) const;

 private:
  void _set_direction_vector(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                             const FaceCorners& paddle_area, const engine::Vec3& paddle_pos,
                             double paddle_half_width);
  bool _is_over_lapping(const engine::Vec3& paddle_pos, double paddle_half_width) const;
};

struct BlockBody {
  std::optional<engine::Bounds> model;
  engine::Vec3 pos{0.0};
  int durability = 1;
  int layer = 0;  // names the block
  int item = -1;  // the item hidden in it, as an index into the world's items
  bool is_broken = false;

  std::optional<engine::Bounds> bounds() const;
  // By kind of feature, not by time: a corner met anywhere in this frame's travel wins, then an
  // edge, then a face. Nothing once the block is broken.
  std::optional<Reflection> get_collision_and_reflection(const SphereSweep& ball,
                                                         const engine::Vec3& next_pos) const;
  // Counts a hit; the last one breaks the block and releases its item. `self` is the block's own
  // index, for the events.
  void on_ball_hit(int self, const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                   const FaceCorners& paddle_plane, const engine::Vec3& paddle_pos, double paddle_half_width,
                   std::vector<ItemBody>& items, PlayEvents& events);
};
