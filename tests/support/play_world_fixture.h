// The play world for the rule tests: the game's own model boxes (read once from its model files,
// with no application, window or sound), a stage set up from a seed, and what a frame's events
// hold.
#pragma once

#include <algorithm>

#include "engine/context.h"
#include "engine/loader.h"
#include "play/play_world.h"
#include "scene/body_models.h"

// The bodies' boxes as the game loads them from its models.
inline const BodyModels& game_models() {
  static const BodyModels models = [] {
    const auto context = engine::EngineContext::create();
    engine::Loader loader(*context);
    return load_body_models(loader);
  }();
  return models;
}

// A world with the game's boxes and the given stage set up.
inline PlayWorld stage_world(int stage = 1, bool hard = false, uint64_t seed = 1) {
  PlayWorld world(game_models());
  world.set_up_stage({.stage = stage, .is_hard_mode = hard, .seed = seed});
  return world;
}

// Every block of the stage taken out of play, its item left hidden.
inline void break_all_blocks(PlayWorld& world) {
  for (size_t i = 0; i < world.blocks().size(); ++i) world.break_block(i);
}

inline int count_events(const PlayEvents& events, PlayEventType type) {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [type](const PlayEvent& e) { return e.type == type; }));
}

// A click or a right click given alone, as the only input of a frame that takes no time: whether
// the world took the launch.
inline bool launch(PlayWorld& world) {
  return count_events(world.step({.commands = {PlayCommand::LAUNCH}}), PlayEventType::LAUNCHED) == 1;
}
inline void pause_or_resume(PlayWorld& world) { world.step({.commands = {PlayCommand::PAUSE}}); }
