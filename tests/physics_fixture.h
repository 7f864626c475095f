// A small world for the ball tests: boxes with the sizes of the game's models, sounds that count
// how often they start, and the ball, field and paddle built on them in a windowless app.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ball.h"
#include "ball_motion.h"
#include "block.h"
#include "engine/app_base.h"
#include "engine/audio.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "field.h"
#include "paddle.h"
#include "sound_map.h"

namespace physics_test {

using engine::Vec3;

// A closed box mesh spanning min..max in its node's coordinates.
inline engine::NodePath make_box(const Vec3& min, const Vec3& max, const std::string& name = "box") {
  auto geom = std::make_shared<engine::Geom>();
  for (int i = 0; i < 8; ++i) {
    engine::Vertex v{};
    v.px = static_cast<float>((i & 1) ? max.x : min.x);
    v.py = static_cast<float>((i & 2) ? max.y : min.y);
    v.pz = static_cast<float>((i & 4) ? max.z : min.z);
    v.r = v.g = v.b = v.a = 1.0f;
    geom->vertices.push_back(v);
  }
  const uint32_t quads[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& q : quads) {
    for (uint32_t i : {q[0], q[1], q[2], q[0], q[2], q[3]}) geom->indices.push_back(i);
  }
  geom->compute_bounds();
  engine::NodePath node(name);
  node.set_geom(geom);
  return node;
}

// The extents of the game's own models.
inline const Vec3 FIELD_MIN(-18.0, -24.0, -18.0), FIELD_MAX(18.0, 34.0, 18.0);
inline const Vec3 BLOCK_HALF(2.0, 1.5, 1.5);

class RecordingSound : public engine::AudioSound {
 public:
  explicit RecordingSound(std::string name) : _name(std::move(name)) {}
  void play() override {
    ++plays;
    _status = Status::Playing;
  }
  void stop() override {
    ++stops;
    _status = Status::Ready;
  }
  void set_volume(double v) override { _volume = v; }
  double get_volume() const override { return _volume; }
  void set_loop(bool loop) override { _loop = loop; }
  bool get_loop() const override { return _loop; }
  Status status() const override { return _status; }
  double length() const override { return 1.0; }
  const std::string& get_name() const override { return _name; }

  int plays = 0;
  int stops = 0;

 private:
  std::string _name;
  double _volume = 1.0;
  bool _loop = false;
  Status _status = Status::Ready;
};

// One counting sound for every member.
struct SoundBoard {
  SoundMap map;
  std::map<SoundScene, std::shared_ptr<RecordingSound>> sounds;
  SoundBoard() {
    for (SoundScene scene : all_sound_scenes()) {
      auto sound = std::make_shared<RecordingSound>(data_path(sound_info(scene).file));
      sounds[scene] = sound;
      map[scene] = sound;
    }
  }
  int plays(SoundScene scene) const { return sounds.at(scene)->plays; }
  int total_plays() const {
    int n = 0;
    for (const auto& [scene, sound] : sounds) n += sound->plays;
    return n;
  }
  void reset() {
    for (auto& [scene, sound] : sounds) sound->plays = 0;
  }
};

// Ball (radius 1), field, paddle (8 wide, 6 high, 1 thick, face at the field's front) and blocks
// as the game builds them, without a window.
struct PhysicsScene {
  engine::AppBase base{engine::WindowMode::None};
  SoundBoard board;
  Ball ball{base, Vec3(0.0, 0.0, -1.0), make_box(Vec3(-1.0), Vec3(1.0), "ball_model")};
  Field field{base, make_box(FIELD_MIN, FIELD_MAX, "field_model")};
  Paddle paddle{base, field.min_y(), make_box(Vec3(-4.0, -1.0, -3.0), Vec3(4.0, 0.0, 3.0), "paddle_model")};
  std::vector<std::shared_ptr<Block>> blocks;

  std::shared_ptr<Block> add_block(const Vec3& pos, int durability = 1, const std::string& name = "0") {
    auto block =
        std::make_shared<Block>(base, name, durability, make_box(-BLOCK_HALF, BLOCK_HALF, "block_model"));
    block->set_pos(pos);
    blocks.push_back(block);
    return block;
  }

  void launch(const Vec3& pos, const Vec3& velocity) {
    ball.set_pos(pos);
    ball.direction_vector = velocity;
    ball.speed = glm::length(velocity);
    ball.is_moving = true;
  }

  BallWorld world() { return BallWorld{ball, field, paddle, blocks, board.map}; }
};

}  // namespace physics_test
