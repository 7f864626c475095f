// Entry point: read the command line, find the data, build the game and run its frame loop, or
// play back a recorded stage, in the window or without one to check how it ends.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/main.h"
#include "app/required_files.h"
#include "engine/context.h"
#include "engine/message_box.h"
#include "play/constants.h"
#include "play/play_session.h"
#include "play/replay.h"
#include "records/instance_lock.h"
#include "records/replay_files.h"
#include "records/shown_name.h"
#include "scene/body_models.h"

namespace {

// Plays the replay through to its end without a window, audio or game around it, and prints the
// end in one line. 0 when it ends as it did when it was recorded.
int check_replay(engine::EngineContext& context, const std::string& program, const std::string& file,
                 ReplayReader& replay) {
  engine::Loader loader(context);
  // The models play is measured from; a missing or damaged one is a data error, not an outcome.
  check_required_files(loader, /*with_screens=*/false);
  PlaySession session(load_body_models(loader));
  const ReplayOutcome outcome = play_back(session, replay, [] {});
  const ReplayOutcome& recorded = replay.outcome();
  const StageSetUp& setup = replay.setup().stage;
  if (outcome == recorded) {
    std::printf("%s: stage %d (%s): %s\n", shown_path(file).c_str(), setup.stage,
                setup.is_hard_mode ? "hard" : "normal", describe_outcome(outcome).c_str());
    return 0;
  }
  std::fprintf(stderr, "%s: %s: played back %s, but it was recorded as %s\n", program.c_str(),
               shown_path(file).c_str(), describe_outcome(outcome).c_str(),
               describe_outcome(recorded).c_str());
  return 1;
}

// A game started from the desktop's menu has no terminal: a line on stderr goes where the player
// never looks.
bool has_terminal() {
  const int fd = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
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
  // The engine's state for the whole run: the data folder chosen here, the title's pictures
  // decoding while the window opens, then the game's.
  const std::shared_ptr<engine::EngineContext> context = engine::EngineContext::create();
  if (auto error = use_data_folder(*context, options.data_dir)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error->c_str());
    return 1;
  }
  // Only one game plays in a saves folder (the working folder) at a time, held until this one
  // ends. Watching a replay writes no saves and needs no lock. A folder where no lock can be had
  // (a read-only one) still plays: its saves fail and the game says so.
  std::optional<InstanceLock> lock;
  if (!options.replay_file) {
    lock.emplace(LOCK_FILE_NAME);
    if (lock->state() == InstanceLock::State::TAKEN) {
      std::error_code ec;
      const std::string message = already_running_message(std::filesystem::current_path(ec));
      std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
      if (!has_terminal())
        engine::show_message_box(constants::PRODUCT_NAME,
                                 already_running_box_text(std::filesystem::current_path(ec)));
      return 1;
    }
    if (lock->state() == InstanceLock::State::UNUSABLE)
      std::fprintf(stderr, "%s: cannot lock %s (%s); a second game started here would not be stopped\n",
                   program.c_str(), LOCK_FILE_NAME, lock->problem().c_str());
  }
  engine::WindowStart start;
  start.fullscreen = !options.windowed;
  try {
    if (options.check) {
      try {
        return check_replay(*context, program, *options.replay_file, *main_options.play_back);
      } catch (const ReplayError& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
        return 1;
      }
    }
    // The pictures decode on the other core while the window and its OpenGL context are made.
    context->preload_textures(start_up_images());
    main_options.context = context;
    Main app(engine::WindowMode::WINDOW, start, std::move(main_options));
    context->discard_preloaded_textures();
    if (!app.is_playing_back()) {
      app.run();
      return 0;
    }
    // Said once, after the frame that ends the playback, for whoever watches or scripts it: the
    // picture now stays as it is.
    bool told = false;
    while (app.step()) {
      if (told || !app.has_played_back()) continue;
      std::printf("%s: played back to its end: %s\n", shown_path(*options.replay_file).c_str(),
                  describe_outcome(app.play_outcome()).c_str());
      std::fflush(stdout);
      told = true;
    }
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  } catch (const RequiredFileError& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
  return 0;
}
