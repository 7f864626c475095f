// One frame of ball motion in the game's own field among the blocks of the last stage: the
// collision tests the play loop runs on every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ball.h"
#include "ball_motion.h"
#include "block.h"
#include "block_placer.h"
#include "engine/app_base.h"
#include "field.h"
#include "paddle.h"

namespace {

struct Stage20 {
  engine::AppBase base{engine::WindowMode::None};
  Field field{base};
  Ball ball{base, engine::Vec3(0.0, 0.0, -1.0)};
  Paddle paddle{base, field.min_y()};
  std::vector<std::shared_ptr<Block>> blocks;
  SoundMap sounds;

  Stage20() {
    for (const BlockSpot& spot : get_block_spots(20)) {
      auto block = std::make_shared<Block>(base, std::to_string(spot.layer), spot.durability);
      block->set_pos(spot.pos);
      blocks.push_back(block);
    }
    ball.change_speed(20, 1.0);
    ball.is_moving = true;
  }

  void place(const engine::Vec3& pos, const engine::Vec3& velocity) {
    ball.set_pos(pos);
    ball.direction_vector = velocity;
  }
};

// Between the front layer and the paddle: several blocks within reach, none met.
void BM_BallFrameNearBlocks(benchmark::State& state) {
  Stage20 stage;
  BallWorld world{stage.ball, stage.field, stage.paddle, stage.blocks, stage.sounds};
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
  BallWorld world{stage.ball, stage.field, stage.paddle, stage.blocks, stage.sounds};
  const engine::Vec3 velocity(58.5, 0.0, 0.0);
  for (auto _ : state) {
    stage.place(engine::Vec3(16.5, -10.0, 0.0), velocity);
    benchmark::DoNotOptimize(get_next_ball_position(world, velocity / 60.0));
  }
}
BENCHMARK(BM_BallFrameWallBounce);

}  // namespace
