#include "frame_rate.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "bench_support.h"
#include "engine/context.h"
#include "engine/events.h"
#include "engine/tasks.h"
#include "play/constants.h"
#include "play/replay.h"
#include "records/json_io.h"
#include "records/status.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME_TIME = 1.0 / 60.0;
constexpr uint64_t SEED = 7;
// Frames played back before the measured ones, at least: the first take the uploads and the
// shader variants out of the way, the rest bring the stage to where blocks break and items fall.
// With this seed the ball breaks 11 blocks in the 600 frames after them, with about one item in
// flight on average (the printed line says how many each run saw).
constexpr int LEAD_IN = 300;
// The camera's part after the measured frames: four turns of 20 frames.
constexpr int CAMERA_TURNS = 4;
constexpr int TURN_FRAMES = 20;
constexpr int TURN_HELD = 12;

// ---- recording -------------------------------------------------------------------------------

// A hard game that has cleared stage 19, with balls to spare so that no loss ends the stage early.
void write_save() {
  auto game = std::make_shared<Status>(false);
  game->is_hard_mode = true;
  game->last_cleared_stage = 19;
  game->last_stage_balls = 99;
  write_records(std::vector<std::shared_ptr<Status>>{game}, "status.json");
}

// Plays the game the way a person does, through the pointer and the buttons: continues the save
// into stage 20, launches the ball and follows it with the paddle.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(Main& app) : _app(app), _rng(SEED) {
    _app.set_fixed_frame_time(FRAME_TIME);
    _app.seed_random(SEED);
    point_at(0.0, 0.0);
  }

  // Through the title (continue), the saved games (the newest) and the stage's number into play.
  // Each screen is given a moment before the click, and the click is tried again if it led nowhere.
  bool enter_stage() {
    GameScene last = _app.scene();
    int frames_on_screen = 0;
    for (int frame = 0; frame < 3000 && _app.scene() != GameScene::GAME_PLAY; ++frame) {
      if (_app.scene() != last) {
        last = _app.scene();
        frames_on_screen = 0;
      }
      if (++frames_on_screen % 60 == 20) {
        switch (last) {
          case GameScene::TITLE:
            click_at(0.0, -0.42);
            break;
          case GameScene::SAVED_DATA_SELECTION:
            click_at(0.0, 0.6);
            break;
          case GameScene::STAGE_NUMBER_DISPLAY:
            click_at(0.0, 0.3);
            break;
          default:
            break;
        }
      }
      _app.step();
    }
    return _app.scene() == GameScene::GAME_PLAY && _app.world().stage() == 20 && _app.world().is_hard_mode();
  }

  // Plays this many frames of the stage; false if it ended before.
  bool play(int frames) {
    point_at(0.0, 0.0);
    int held = 0;
    for (int i = 0; i < frames; ++i) {
      if (_app.play_outcome().end != ReplayEnd::LEFT) return false;
      if (_app.world().ball().is_moving) {
        held = 0;
      } else if (++held == 10) {
        press("mouse1", engine::InputEvent::Kind::MOUSE_DOWN);
        press("mouse1", engine::InputEvent::Kind::MOUSE_UP);
      }
      steer();
      _app.step();
    }
    return _app.play_outcome().end == ReplayEnd::LEFT;
  }

  // Space: back to the title, and the stage's recording is kept.
  void leave() {
    press("space", engine::InputEvent::Kind::KEY_DOWN);
    press("space", engine::InputEvent::Kind::KEY_UP);
    _app.step();
  }

 private:
  // A place on aspect2d.
  void point_at(double aspect_x, double z) {
    _app.move_pointer(engine::Vec2(aspect_x / _app.aspect_ratio(), z));
  }

  void press(const std::string& key, engine::InputEvent::Kind kind) {
    engine::InputEvent ev;
    ev.kind = kind;
    ev.key = key;
    _app.inject(ev);
  }

  // Pressed, then released a few frames later, as a person clicks.
  void click_at(double aspect_x, double z) {
    point_at(aspect_x, z);
    press("mouse1", engine::InputEvent::Kind::MOUSE_DOWN);
    for (int i = 0; i < 3; ++i) _app.step();
    press("mouse1", engine::InputEvent::Kind::MOUSE_UP);
  }

  // Moves the pointer so that the paddle meets the ball where it reaches the paddle's plane, a
  // little off the middle (a new place for every approach, so the ball goes round the stage).
  void steer() {
    const PlayWorld& world = _app.world();
    const BallBody& ball = world.ball();
    const PaddleBody& paddle = world.paddle();
    const engine::Vec3 dir = ball.direction_vector;
    if (ball.is_moving && dir.y < 0.0 && _last_dir_y >= 0.0) {
      std::uniform_real_distribution<double> unit(-0.5, 0.5);
      _offset_x = unit(_rng) * paddle.half_width();
      _offset_z = unit(_rng) * paddle.half_width();
    }
    _last_dir_y = ball.is_moving ? dir.y : 0.0;

    engine::Vec3 target = paddle.pos;
    if (ball.is_moving) {
      target = engine::Vec3(ball.pos.x, paddle.pos.y, ball.pos.z);
      if (dir.y < 0.0) {
        const FaceCorners face = world.field().front_face();
        const double t = (face.first.y + ball.radius() - ball.pos.y) / dir.y;
        target.x = std::clamp(ball.pos.x + dir.x * t, face.first.x, face.second.x) + _offset_x;
        target.z = std::clamp(ball.pos.z + dir.z * t, face.first.z, face.second.z) + _offset_z;
      }
    }
    engine::Vec2 pointer = world.last_pointer();
    pointer.x += (target.x - paddle.pos.x) / (FRAME_TIME * world.settings().horizontal_mouse_sensitivity);
    pointer.y += (target.z - paddle.pos.z) / (FRAME_TIME * world.settings().vertical_mouse_sensitivity);
    _app.move_pointer(
        engine::Vec2(std::clamp(pointer.x, -0.995, 0.995), std::clamp(pointer.y, -0.995, 0.995)));
  }

  Main& _app;
  std::mt19937_64 _rng;
  double _last_dir_y = 0.0;
  double _offset_x = 0.0, _offset_z = 0.0;
};

// Records `frames` frames of stage 20 in hard mode, without a window.
std::optional<Replay> record_stage(int frames) {
  write_save();
  MainOptions options;
  options.replays = ReplayKeeping::IN_MEMORY;
  options.sounds = SoundMap{};
  Main app(engine::WindowMode::VIRTUAL, {}, std::move(options));
  ScriptedPlayer player(app);
  if (!player.enter_stage()) {
    std::fprintf(stderr, "stage 20 in hard mode did not start\n");
    return std::nullopt;
  }
  if (!player.play(frames)) {
    std::fprintf(stderr, "the recorded stage ended before %d frames\n", frames);
    return std::nullopt;
  }
  player.leave();
  if (!app.last_replay() || app.last_replay()->frames.size() < size_t(frames)) {
    std::fprintf(stderr, "the stage was not recorded\n");
    return std::nullopt;
  }
  return app.last_replay();
}

// Records in a child process, so that the peak memory measured is the played-back game's alone.
std::optional<Replay> record_in_child(int frames) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(pipe_ends[0]);
    int status = 1;
    std::string bytes;
    try {
      if (auto replay = record_stage(frames)) {
        bytes = encode_replay(*replay);
        status = 0;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "recording failed: %s\n", e.what());
    }
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(pipe_ends[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    close(pipe_ends[1]);
    std::fflush(nullptr);
    _exit(status);
  }
  close(pipe_ends[1]);
  std::string bytes;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, size_t(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  try {
    return decode_replay(bytes, constants::VERSION);
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return std::nullopt;
  }
}

// ---- playing back ------------------------------------------------------------------------------

bool all_digits(const std::string& s, size_t from) {
  return s.size() > from &&
         std::all_of(s.begin() + long(from), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Which part of the scene a node under render belongs to, by its name: blocks are named by their
// layer, their shadows "s_" and the layer, items by their kind and index (their shadows the same
// with "_shadow").
bool is_part(const std::string& part, const std::string& name) {
  if (part == "sky") return name == "blue_sky";
  if (part == "field") return name == "field";
  if (part == "blocks") return all_digits(name, 0);
  if (part == "block_shadows") return starts_with(name, "s_") && all_digits(name, 2);
  if (part == "items") return starts_with(name, "bonus_") || starts_with(name, "penalty_");
  if (part == "ball") return name == "ball" || name == "ball_shadow" || name == "ball_reach_marker";
  if (part == "paddle") return name == "paddle";
  return false;
}

const char* const PARTS[] = {"sky", "field", "blocks", "block_shadows", "items", "ball", "paddle", "panels"};

// Takes the named parts out of the scene graph. The game shows and hides its own nodes as play
// goes (a released item, the reach marker), so they are taken out of the tree rather than hidden;
// the game keeps its handles to them. Items' shadows are made as the items are released: this is
// called after every frame, and such a shadow is drawn in its first frame only.
void hide_parts(Main& app, const std::vector<std::string>& parts) {
  for (const engine::NodePath& child : app.scene_3d().get_children()) {
    const std::string& name = child.get_name();
    if (std::any_of(parts.begin(), parts.end(), [&](const std::string& part) { return is_part(part, name); }))
      child.detach_node();
  }
  if (std::find(parts.begin(), parts.end(), "panels") != parts.end()) {
    app.screen_layer().stash();
    app.overlay_layer().stash();
  }
}

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double median_of(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int items_in_flight(const PlayWorld& world) {
  return int(std::count_if(world.items().begin(), world.items().end(),
                           [](const ItemBody& item) { return item.is_moving && !item.is_removed; }));
}

}  // namespace

FrameRateOptions parse_frame_rate_options(int argc, char** argv) {
  FrameRateOptions options;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      std::string part;
      while (std::getline(list, part, ',')) {
        if (!part.empty()) options.hide.push_back(part);
      }
    } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
      options.shot = argv[++i];
    } else if (std::atoi(argv[i]) > 0) {
      options.frames = std::atoi(argv[i]);
    }
  }
  return options;
}

int run_frame_rate(const FrameRateOptions& options) {
  for (const std::string& part : options.hide) {
    if (std::find(std::begin(PARTS), std::end(PARTS), part) == std::end(PARTS))
      std::fprintf(stderr, "unknown part to hide: %s\n", part.c_str());
  }
  ScratchWorkingFolder cwd("orvanel_bench_frame_rate_" + std::to_string(getpid()));
  const int frames = options.frames;
  const int camera_frames = CAMERA_TURNS * TURN_FRAMES;
  std::optional<Replay> replay = record_in_child(LEAD_IN + frames + camera_frames);
  if (!replay) {
    std::fprintf(stderr, "could not record the stage to play back\n");
    return 1;
  }

  // A picture to compare builds by must not depend on when it was taken.
  MainOptions main_options;
  main_options.context = engine::EngineContext::create();
  if (!options.shot.empty()) main_options.context->set_monotonic_time_override(1000.0);
  main_options.play_back = open_replay_bytes(encode_replay(*replay), constants::VERSION);
  main_options.replays = ReplayKeeping::NONE;
  std::unique_ptr<Main> owner;
  try {
    owner =
        std::make_unique<Main>(engine::WindowMode::WINDOW, engine::WindowStart{}, std::move(main_options));
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  Main& app = *owner;
  app.set_fixed_frame_time(FRAME_TIME);
  const auto step = [&app, &options] {
    const auto start = Clock::now();
    app.step();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!options.hide.empty()) hide_parts(app, options.hide);
    return ms;
  };
  hide_parts(app, options.hide);

  // The recording may hold a frame or two of play from before the launch was scripted: played
  // among the lead-in, so that the last frame played back is the last one recorded.
  const int lead_in = int(replay->frames.size()) - frames - camera_frames;
  for (int i = 0; i < lead_in; ++i) step();
  if (!options.shot.empty()) {
    // The camera has not moved: the kept sky is stored by now, the picture is a steady frame's.
    if (!app.save_screenshot(options.shot)) {
      std::fprintf(stderr, "cannot write %s\n", options.shot.c_str());
      return 1;
    }
    std::printf("wrote %s\n", options.shot.c_str());
    return 0;
  }

  // The measured frames: blocks break and release their items as the recorded play has them, and
  // the clock label changes every second by itself.
  std::vector<double> times;
  times.reserve(size_t(frames));
  std::vector<double> after_break, after_clock;
  long long items_seen = 0;
  int most_items = 0;
  const double cpu_start = cpu_seconds();
  for (int i = 0; i < frames; ++i) {
    const int blocks_before = app.world().blocks_left();
    const double second_before = std::floor(app.stage_time());
    const double ms = step();
    times.push_back(ms);
    if (app.world().blocks_left() < blocks_before) after_break.push_back(ms);
    if (std::floor(app.stage_time()) != second_before) after_clock.push_back(ms);
    const int items = items_in_flight(app.world());
    items_seen += items;
    most_items = std::max(most_items, items);
  }
  const double cpu_per_frame = (cpu_seconds() - cpu_start) * 1000.0 / frames;

  // The camera: turned for 12 frames as by a held arrow key, then left alone, four times.
  std::vector<double> after_stop, settling;
  for (int turn = 0; turn < CAMERA_TURNS; ++turn) {
    for (int i = 0; i < TURN_FRAMES; ++i) {
      if (i < TURN_HELD)
        app.context().messenger().send(turn % 2 == 0 ? "arrow_left-repeat" : "arrow_right-repeat");
      const double ms = step();
      if (i == TURN_HELD) after_stop.push_back(ms);
      if (i == TURN_HELD + 1) settling.push_back(ms);
      if (i == TURN_HELD + 2) settling.back() = std::max(settling.back(), ms);
    }
  }
  if (app.play_outcome() != replay->outcome)
    std::fprintf(stderr, "the stage played back as %s, but it was recorded as %s\n",
                 describe_outcome(app.play_outcome()).c_str(), describe_outcome(replay->outcome).c_str());

  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const auto percentile = [&sorted](int p) {
    return sorted[std::min(sorted.size() - 1, sorted.size() * size_t(p) / 100)];
  };
  const double p99 = percentile(99);
  const auto size = app.window_properties()->size.value_or(std::make_pair(0, 0));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "%dx%d: stage 20 hard played back, frames %d to %d measured, %.1f items in flight on average (at most "
      "%d), median frame %.2f ms (%.1f fps), 95th percentile %.2f ms, "
      "99th percentile %.2f ms (spread %.2f), first frame after a camera stop %.2f x median "
      "(the worse of the next two %.2f), after a block break %.2f (%zu breaks), after a clock change %.2f "
      "(%zu changes), CPU %.2f ms per frame, peak resident memory %.1f MiB\n",
      size.first, size.second, lead_in + 1, lead_in + frames, double(items_seen) / frames, most_items, median,
      1000.0 / median, percentile(95), p99, p99 / median, median_of(after_stop) / median,
      median_of(settling) / median, median_of(after_break) / median, after_break.size(),
      median_of(after_clock) / median, after_clock.size(), cpu_per_frame, double(usage.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace bench
