// One frame of ball motion in the game's own field among the blocks of the last stage: the
// collision tests the play loop runs on every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app_base.h"
#include "play/ball_motion.h"
#include "play/block_placer.h"
#include "scene/ball.h"
#include "scene/block.h"
#include "scene/field.h"
#include "scene/paddle.h"

namespace {

// The bodies take the boxes of the game's own models, as the play world does.
struct Stage20 {
  FieldBox field;
  BallBody ball;
  PaddleBody paddle;
  std::vector<BlockBody> blocks;
  std::vector<ItemBody> items;
  PlayEvents events;

  Stage20() {
    engine::AppBase base(engine::WindowMode::NONE);
    field.box = Field(base).box();
    ball.model = Ball(base, engine::Vec3(0.0, 0.0, -1.0)).model_box();
    paddle.model = Paddle(base, 0.0).model_box();
    paddle.pos = engine::Vec3(0.0, field.min_y(), 0.0);
    const auto block_model = Block(base, "0", 1).model_box();
    for (const BlockSpot& spot : get_block_spots(20)) {
      BlockBody block;
      block.model = block_model;
      block.pos = spot.pos;
      block.durability = spot.durability;
      block.layer = spot.layer;
      blocks.push_back(block);
    }
    ball.change_speed(20, 1.0);
    ball.is_moving = true;
    events.reserve(16);
  }

  void place(const engine::Vec3& pos, const engine::Vec3& velocity) {
    ball.pos = pos;
    ball.direction_vector = velocity;
    events.clear();
  }

  BallWorld world() { return BallWorld{ball, field, paddle, blocks, items, events}; }
};

// Between the front layer and the paddle: several blocks within reach, none met.
void BM_BallFrameNearBlocks(benchmark::State& state) {
  Stage20 stage;
  BallWorld world = stage.world();
  const engine::Vec3 velocity(10.0, -50.0, 20.0);
  for (auto _ : state) {
    stage.place(engine::Vec3(1.0, 1.5, 1.0), velocity);
    benchmark::DoNotOptimize(get_next_ball_position(world, velocity / 60.0));
  }
}
BENCHMARK(BM_BallFrameNearBlocks);

// Off the right wall: the field answers and the blocks are not asked.
void BM_BallFrameWallBounce(benchmark::State& state) {
  Stage20 stage;
  BallWorld world = stage.world();
  const engine::Vec3 velocity(58.5, 0.0, 0.0);
  for (auto _ : state) {
    stage.place(engine::Vec3(16.5, -10.0, 0.0), velocity);
    benchmark::DoNotOptimize(get_next_ball_position(world, velocity / 60.0));
  }
}
BENCHMARK(BM_BallFrameWallBounce);

}  // namespace
