// Feeds arbitrary bytes to the game as its save file: a game is started on them in a window of
// its own (virtual, not shown), the newest save is continued on the continue screen by clicks as
// a player makes them, and its stage is set up, launched and left; a save of a finished game is
// taken through the completion, whose click rewrites status.json without it. Nothing may fail,
// every value the game then shows and records must be in range, and the rewrite keeps every other
// save and, when the file held records the game could not use, a copy of the file as it was. Each
// input starts a game, so this target runs far fewer inputs a second than the reader's own
// (fuzz_records).
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/main.h"
#include "play/constants.h"
#include "records/json_io.h"
#include "records/records.h"
#include "records/status.h"
#include "scene/sound_map.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The saves go to status.json in a scratch folder, emptied for every input, so that nothing the
// game writes lands beside the fuzzer. Its data files are the build's, beside the fuzzer.
void enter_scratch_folder() {
  static const bool entered = [] {
    char folder[] = "/tmp/orvanel_fuzz_records_XXXXXX";
    require(::mkdtemp(folder) != nullptr);
    std::filesystem::current_path(folder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::current_path(), ignored);
    });
    return true;
  }();
  require(entered);
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
}

// Input as a player gives it; each press and release gets a frame of its own.
void click_at(Main& app, double x, double z) {
  app.move_pointer(engine::Vec2(x, z));
  app.step();
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::MOUSE_DOWN;
  ev.key = "mouse1";
  app.inject(ev);
  app.step();
  ev.kind = engine::InputEvent::Kind::MOUSE_UP;
  app.inject(ev);
  app.step();
}

void press_key(Main& app, const std::string& name) {
  engine::InputEvent ev;
  ev.kind = engine::InputEvent::Kind::KEY_DOWN;
  ev.key = name;
  app.inject(ev);
  ev.kind = engine::InputEvent::Kind::KEY_UP;
  app.inject(ev);
}

// The frames until the game shows one of the scenes; a handful are enough for any screen.
GameScene reach(Main& app, GameScene a, GameScene b) {
  for (int frame = 0; frame < 10 && app.scene() != a && app.scene() != b; ++frame) app.step();
  return app.scene();
}

bool is_finite(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

engine::NodePath world_object(const Main& app, const std::string& name) {
  for (const auto& child : app.scene_3d().get_children())
    if (child.get_name() == name) return child;
  return {};
}

// The saves read are continued as the player would on the continue screen, in a game started
// afresh on them, and their stage is set up, launched and left.
void continue_saves(const std::string& text) {
  std::vector<std::shared_ptr<Status>> saves;
  size_t dropped = 0;
  try {
    auto read = read_records_from_text<Status>(text);
    dropped = read.dropped;
    for (auto& record : read.records) saves.push_back(std::make_shared<Status>(std::move(record)));
  } catch (const JsonIoError&) {
    return;
  }
  keep_newest_saves(saves);
  if (saves.empty()) return;
  enter_scratch_folder();
  {
    std::ofstream file("status.json", std::ios::binary | std::ios::trunc);
    file << text;
  }
  MainOptions options;
  options.replays = ReplayKeeping::IN_MEMORY;
  options.sounds = SoundMap{};  // silent: nothing to load
  Main app(engine::WindowMode::VIRTUAL, {}, std::move(options));
  app.set_fixed_frame_time(1.0 / 60.0);
  require(app.saved_games().size() == saves.size());
  for (size_t i = 0; i < saves.size(); ++i) require(*app.saved_games()[i] == *saves[i]);

  require(reach(app, GameScene::TITLE, GameScene::TITLE) == GameScene::TITLE);
  click_at(app, 0.0, -0.42);  // continue
  require(reach(app, GameScene::SAVED_DATA_SELECTION, GameScene::SAVED_DATA_SELECTION) ==
          GameScene::SAVED_DATA_SELECTION);
  click_at(app, 0.0, 0.6);  // the newest save
  const GameScene next = reach(app, GameScene::STAGE_NUMBER_DISPLAY, GameScene::ALL_STAGES_CLEARED);
  require(&app.game() == app.saved_games()[0].get());
  if (next != GameScene::STAGE_NUMBER_DISPLAY) {
    require(next == GameScene::ALL_STAGES_CLEARED && app.game().last_cleared_stage == constants::STAGE_COUNT);
    // The click on the completion takes the finished game out and writes the others.
    click_at(app, 0.0, 0.0);
    require(reach(app, GameScene::NAME_INPUT, GameScene::RANKING) != GameScene::ALL_STAGES_CLEARED);
    const auto written = read_records_from_text<Status>(file_text("status.json"));
    require(written.dropped == 0 && written.records.size() == saves.size() - 1);
    for (size_t i = 1; i < saves.size(); ++i) require(written.records[i - 1] == *saves[i]);
    // What the game could not use is kept in the copy made before that write.
    size_t copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (!entry.path().filename().string().starts_with("status.json.damaged-")) continue;
      require(file_text(entry.path()) == text);
      ++copies;
    }
    require(copies == (dropped > 0 ? 1u : 0u));
    return;
  }
  click_at(app, 0.0, 0.0);
  require(reach(app, GameScene::GAME_PLAY, GameScene::GAME_PLAY) == GameScene::GAME_PLAY);
  const auto paddle = world_object(app, "paddle").get_tight_bounds();
  require(!paddle || (is_finite(paddle->min) && is_finite(paddle->max)));

  // Launched, the ball flies at a finite speed above zero.
  const engine::NodePath ball = world_object(app, "ball");
  const engine::Vec3 held = ball ? ball.get_pos() : engine::Vec3(0.0);
  click_at(app, 0.0, 0.0);
  require(app.is_timing());
  require(!ball || (is_finite(ball.get_pos()) && ball.get_pos() != held));

  // Left with space: the stage as it was set up, and its blocks, are what the game plays.
  press_key(app, "space");
  require(app.last_replay().has_value());
  const StageSetUp& setup = app.last_replay()->setup.stage;
  require(setup.stage >= 1 && setup.stage <= constants::STAGE_COUNT);
  require(setup.stage == app.game().last_cleared_stage + 1);
  require(setup.balls_left >= 0 && setup.balls_left <= constants::MAX_BALLS_LEFT);
  require(app.last_replay()->outcome.blocks_left > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  continue_saves(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
