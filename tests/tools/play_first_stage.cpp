// A stand-in for the game binary in end-to-end tests that need a stage cleared: the automatic
// player plays a new game of the real game (virtual window) in the working folder until the
// first stage is cleared and saved, then the program ends. Exit status 0 once the save is
// written; 1 when the stage was not cleared within the frame budget.
#include <cstdio>
#include <filesystem>

#include "app/data_folder.h"
#include "support/auto_player.h"

int main() {
  // Found from this binary's folder, as the game finds its own.
  MainOptions main_options;
  main_options.context = engine::EngineContext::create();
  use_data_folder(*main_options.context, std::nullopt);
  Main app(engine::WindowMode::VIRTUAL, {}, std::move(main_options));
  AutoPlayerOptions options;
  options.seed = 7;
  options.miss_chance = 0.0;
  options.max_frames = 200'000;
  AutoPlayer player(app, options);
  const AutoPlayerReport report = player.play([](Main& m) { return m.scene() == GameScene::STAGE_CLEARED; });
  if (app.scene() != GameScene::STAGE_CLEARED) {
    std::fprintf(stderr, "play_first_stage: stage 1 not cleared in %lld frames\n", report.frames);
    return 1;
  }
  std::printf("play_first_stage: stage 1 cleared in %lld frames, saved in %s\n", report.frames,
              std::filesystem::current_path().c_str());
  return std::filesystem::exists("status.json") ? 0 : 1;
}
