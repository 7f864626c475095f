// Entry point: read the command line, find the data, build the game and run its frame loop, or
// play back a recorded stage, in the window or without one to check how it ends.
#include <cstdio>
#include <string>
#include <vector>

#include "body_models.h"
#include "command_line.h"
#include "constants.h"
#include "data_folder.h"
#include "engine/preload.h"
#include "main.h"
#include "play_session.h"
#include "replay.h"
#include "required_files.h"

namespace {

// Plays the replay through to its end without a window, audio or game around it, and prints the
// end in one line. 0 when it ends as it did when it was recorded.
int check_replay(const std::string& program, const std::string& file, ReplayReader& replay) {
  engine::Loader loader;
  PlaySession session(load_body_models(loader));
  const ReplayOutcome outcome = play_back(session, replay, [] {});
  const ReplayOutcome& recorded = replay.outcome();
  const StageSetUp& setup = replay.setup().stage;
  if (outcome == recorded) {
    std::printf("%s: stage %d (%s): %s\n", file.c_str(), setup.stage, setup.is_hard_mode ? "hard" : "normal",
                describe_outcome(outcome).c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: %s: played back %s, but it was recorded as %s\n", program.c_str(), file.c_str(),
               describe_outcome(outcome).c_str(), describe_outcome(recorded).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = "orvanel";
  const CommandLine options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (auto status = answer_without_playing(options, program)) return *status;
  MainOptions main_options;
  if (options.replay_file) {
    try {
      main_options.play_back = open_replay_file(*options.replay_file, constants::VERSION);
    } catch (const ReplayError& e) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
      return 1;
    }
    main_options.replays = ReplayKeeping::NONE;
  }
  if (auto error = use_data_folder(options.data_dir)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error->c_str());
    return 1;
  }
  engine::WindowStart start;
  start.fullscreen = !options.windowed;
  try {
    if (options.check) {
      try {
        return check_replay(program, *options.replay_file, *main_options.play_back);
      } catch (const ReplayError& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
        return 1;
      }
    }
    // The pictures decode on the other core while the window and its OpenGL context are made.
    engine::preload_textures(start_up_images());
    Main app(engine::WindowMode::Window, start, std::move(main_options));
    engine::discard_preloaded_textures();
    if (app.is_playing_back()) {
      // Said once, for whoever watches or scripts the playback: the picture now stays as it is.
      app.task_mgr.add("replay_end", [&app, file = *options.replay_file](engine::Task&) {
        if (!app.has_played_back()) return engine::TaskResult::Continue;
        std::printf("%s: played back to its end: %s\n", file.c_str(),
                    describe_outcome(app.play_outcome()).c_str());
        std::fflush(stdout);
        return engine::TaskResult::Done;
      });
    }
    app.run();
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  } catch (const RequiredFileError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
  return 0;
}
