// The pictures of a play world: the box, the paddle, the ball with its shadow, warning colour and
// reach marker, the blocks with their shadows and the items with theirs. They follow a world frame
// by frame and show what its events did to the bodies; they never change the world. Any screen
// that plays a stage puts one on show for its session: the game, and a test play of a stage.
#pragma once

#include <memory>
#include <vector>

#include "engine/app_base.h"
#include "play/play_world.h"

class Ball;
class Field;
class FrontPlane;
class Paddle;
class Block;
class EffectItem;

class WorldView {
 public:
  // Loads the box, the ball and the paddle; the stage's blocks and items come with show_stage.
  explicit WorldView(engine::AppBase& app);
  ~WorldView();
  WorldView(const WorldView&) = delete;
  WorldView& operator=(const WorldView&) = delete;

  // The pictures of a stage just set up: its blocks with their shadows and its hidden items,
  // and every body where the world has it.
  void show_stage(const PlayWorld& world);
  // Draws the ball, the paddle and the falling items where the world has them (an item from the
  // frame of its release on), with the shadows, the ball's warning colour and the reach marker.
  void follow(const PlayWorld& world);
  // What a frame's events did, from what the events carry: a block's colour or its removal, an
  // item's catch or fall, the marker put away when the ball is lost or the stage cleared. After
  // follow, in the same frame.
  void show_events(const PlayEvents& events);
  // The paddle's colour and transparency from the settings.
  void show_settings(const PlaySettings& settings);
  // Takes the falling items away (a cleared stage's screen shows none).
  void remove_items();
  // Takes the stage's pictures away: blocks, items, the reach marker.
  void clear_stage();

 private:
  void _move_ball_shadow(const PlayWorld& world);
  void _move_item_shadow(EffectItem& item, const PlayWorld& world);

  engine::AppBase& _app;
  engine::Vec3 _shadow_vector;
  std::unique_ptr<Ball> _ball;
  std::unique_ptr<Field> _field;
  std::unique_ptr<FrontPlane> _front_plane;
  std::unique_ptr<Paddle> _paddle;
  // In the order of the world's lists.
  std::vector<std::unique_ptr<Block>> _block_nodes;
  std::vector<std::unique_ptr<EffectItem>> _item_nodes;
};
