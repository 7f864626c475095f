// Start-up of the game in its fixed order, the per-frame task and the scene dispatch.
#include "app/main.h"

#include <cmath>

#include "app/required_files.h"
#include "play/constants.h"
#include "records/ranking_entry.h"
#include "records/status.h"
#include "scene/blue_sky.h"
#include "scene/body_models.h"
#include "scene/data_files.h"
#include "scene/lights.h"
#include "scene/my_camera.h"
#include "scene/world_view.h"
#include "screens/completed_screen.h"
#include "screens/credit_panel.h"
#include "screens/data_selection_screen.h"
#include "screens/game_mode_screen.h"
#include "screens/gameover_screen.h"
#include "screens/hint_panel.h"
#include "screens/name_input_screen.h"
#include "screens/pause_panel.h"
#include "screens/ranking_screen.h"
#include "screens/replay_panel.h"
#include "screens/slider_panel.h"
#include "screens/stage_clear_screen.h"
#include "screens/stage_number_screen.h"
#include "screens/status_panel.h"
#include "screens/title_screen.h"
#include "screens/version_screen.h"

// Steps run in a fixed order: the window's settings first, then the check that the required files
// exist (pictures of the screens only when there is a window), then fonts, sounds, saves, screens
// and the world. Each later step can rely on the earlier ones.
Main::Main(engine::WindowMode mode, const engine::WindowStart& start, MainOptions options)
    : _app(mode, start, std::move(options.context)) {
  // With the default, a real window keeps each stage as a file and Virtual or None mode keeps
  // nothing.
  _replay_keeping = options.replays.value_or(mode == engine::WindowMode::WINDOW ? ReplayKeeping::TO_FILES
                                                                                : ReplayKeeping::NONE);
  _play_back = std::move(options.play_back);
  _set_config();
  check_required_files(_app.loader, mode != engine::WindowMode::NONE);

  _stat = std::make_shared<Status>(true);

  _bold_font = _load_font(false);
  _regular_font = _load_font(true);
  // Set before the screens are made, so their texts pick it up.
  _app.context().fonts().set_default_font(_regular_font);

  // Given sounds replace the sound files entirely; their volume is set the same way either way.
  _sounds = options.sounds ? std::move(*options.sounds) : _load_sounds();
  _set_volume_for_all_sounds();

  // The saves are read before the screens are made, and `_tell_set_aside_files` runs after them,
  // because it writes onto the title screen.
  _status_data = _load_saved_data_status();
  _ranking_data = _load_saved_data_ranking();

  _initialize_status();
  _create_screens(_bold_font);
  _tell_set_aside_files();
  _setup_environment();
  _create_objects();

  // Escape quits from every scene, playback included.
  _app.accept(engine::pressed(engine::Key::ESCAPE), [this] { _app.user_exit(); });
  _app.task_mgr.add("update", [this](engine::Task& task) { return _update(task); });
  // Started last, once the world, screens and bindings exist.
  if (_play_back) _start_play_back();
}

// The recording is kept as a stage left before its end.
Main::~Main() {
  // Leaving the game in the middle of a stage keeps that stage's replay too.
  _finish_recording(ReplayEnd::LEFT);
}

void Main::_set_config() {
  // Every model is read from its file; nothing is cached on disk between runs.
  _app.set_config("model-cache-dir", "");

  // Used when there is no graphics pipe or the display's size can't be read.
  std::pair<int, int> size{800, 600};
  if (_app.has_graphics_pipe()) {
    if (auto display = _app.get_display_size()) size = *display;
  }
  if (_app.win() != nullptr) {
    engine::WindowProperties props;
    props.title = constants::PRODUCT_NAME;
    // Full screen at the display's size, unless the player asked for a window.
    const engine::WindowStart& start = _app.get_window_start();
    props.fullscreen = start.fullscreen;
    // A window takes the size asked for in `start`; full screen takes the display's size.
    props.size = start.fullscreen ? size : std::make_pair(start.width, start.height);
    props.cursor_hidden = false;
    props.icon_filename = data_path(DataFile::WINDOW_ICON);
    _app.win()->request_properties(props);
  }
  _app.disable_mouse();
}

std::shared_ptr<engine::Font> Main::_load_font(bool is_regular) {
  // Without a window no font is loaded, and the screens receive nullptr.
  if (_app.get_window_mode() == engine::WindowMode::NONE) return nullptr;
  const char* path = data_path(is_regular ? DataFile::REGULAR_FONT : DataFile::BOLD_FONT);
  return _app.loader.load_font(path);
}

void Main::_initialize_status() {
  _current_stage = 1;
  // Current and next differ on purpose: the first `_update` sees the change and enters the title
  // screen.
  _current_scene = GameScene::RANKING;
  _next_scene = GameScene::TITLE;
  _ranking_entry.reset();
}

void Main::_create_screens(const std::shared_ptr<engine::Font>& bold_font) {
  _title_screen = std::make_unique<TitleScreen>(_app);
  _version_screen = std::make_unique<VersionScreen>(_app, constants::PRODUCT_NAME, constants::VERSION,
                                                    constants::COPYRIGHT, data_path(DataFile::EMBLEM_IMAGE));
  _game_mode_screen = std::make_unique<GameModeScreen>(_app);
  _data_selection_screen = std::make_unique<DataSelectionScreen>(_app);
  _stage_number_screen = std::make_unique<StageNumberScreen>(_app, bold_font);
  _gameover_screen = std::make_unique<GameOverScreen>(_app, bold_font);
  _stage_clear_screen = std::make_unique<StageClearScreen>(_app, bold_font);
  _completed_screen = std::make_unique<CompletedScreen>(_app, bold_font);
  _name_input_screen = std::make_unique<NameInputScreen>(_app, bold_font);
  _ranking_screen = std::make_unique<RankingScreen>(_app, bold_font);
  _credit_panel = std::make_unique<CreditPanel>(_app);
  _status_panel = std::make_unique<StatusPanel>(_app, bold_font);
  _hint_panel = std::make_unique<HintPanel>(_app);
  _slider_panel = std::make_unique<SliderPanel>(_app);
  _pause_panel = std::make_unique<PausePanel>(_app, bold_font);
  _replay_panel = std::make_unique<ReplayPanel>(_app, bold_font);
}

void Main::_create_objects() {
  // The world view is made before the session's first world.
  _view = std::make_unique<WorldView>(_app);
  // The play world takes each body's box from its model once; blocks and items share theirs.
  _session = PlaySession(load_body_models(_app.loader));
}

engine::TaskResult Main::_update(engine::Task& /*task*/) {
  // What entering each scene does. Play is entered by its first frame, and goes on frame by frame.
  struct SceneEntry {
    GameScene scene;
    void (Main::*enter)();
  };
  // A scene missing from this table would be switched to without anything being entered; every
  // GameScene value has a row.
  static constexpr SceneEntry SCENE_ENTRIES[] = {
      {GameScene::TITLE, &Main::_display_title_screen},
      {GameScene::VERSION, &Main::_display_version_screen},
      {GameScene::GAME_MODE_SELECTION, &Main::_display_game_mode_screen},
      {GameScene::SAVED_DATA_SELECTION, &Main::_display_data_selection_screen},
      {GameScene::RANKING_FROM_TITLE, &Main::_display_ranking_screen_from_title},
      {GameScene::STAGE_NUMBER_DISPLAY, &Main::_display_stage_number_screen},
      {GameScene::GAME_PLAY, &Main::_manage_game_flow},
      {GameScene::GAME_OVER, &Main::_display_game_over_screen},
      {GameScene::NAME_INPUT, &Main::_display_name_input_screen},
      {GameScene::STAGE_CLEARED, &Main::_display_stage_clear_screen},
      {GameScene::ALL_STAGES_CLEARED, &Main::_display_completed_screen},
      {GameScene::RANKING, &Main::_display_ranking_screen},
  };
  // Entry runs once, on the first frame after `_next_scene` changes; a scene requested during
  // entry is entered on the following frame. Play's entry is itself its first frame, so that frame
  // is never played twice.
  if (_next_scene != _current_scene) {
    _current_scene = _next_scene;
    for (const SceneEntry& entry : SCENE_ENTRIES) {
      if (entry.scene == _current_scene) {
        (this->*entry.enter)();
        break;
      }
    }
  } else if (_current_scene == GameScene::GAME_PLAY) {
    _manage_game_flow();
  }
  // The task always continues; the game ends through `user_exit`, not by removing it.
  return engine::TaskResult::CONTINUE;
}

void Main::_set_cursor_hidden(bool is_hidden) {
  // Without a window there is no cursor to hide.
  if (_app.win() == nullptr) return;
  engine::WindowProperties props;
  props.cursor_hidden = is_hidden;
  _app.win()->request_properties(props);
}

// ---------------------------------------------------------------- the public face

void Main::run() { _app.run(); }

bool Main::step() { return _app.step(); }

// Nothing brings back frames timed by the real clock.
void Main::set_fixed_frame_time(std::optional<double> dt) { _app.clock.set_fixed_frame_time(dt); }

void Main::inject(const engine::InputEvent& ev) { _app.inject(ev); }

void Main::move_pointer(const engine::Vec2& pointer) {
  // Without a real window the pointer is simply placed at the given position.
  if (_app.get_window_mode() != engine::WindowMode::WINDOW) {
    _app.set_virtual_pointer(pointer, true);
    return;
  }
  // A real window reads the system's pointer: move that, to the pixel under the position.
  engine::GraphicsWindow* win = _app.win();
  // Maps -1..+1 to pixels, with y flipped because pixel rows count down: in a 1280×720 window (0,
  // 0) becomes (640, 360) and (-1, 1) becomes (0, 0).
  const int x = int(std::lround((pointer.x + 1.0) / 2.0 * win->get_width()));
  const int y = int(std::lround((1.0 - pointer.y) / 2.0 * win->get_height()));
  win->move_pointer(0, x, y);
}

std::optional<engine::Vec2> Main::pointer() const {
  const engine::MouseWatcher* watcher = _app.mouse_watcher();
  // Nothing while there is no watcher or the pointer is outside the window.
  if (watcher == nullptr || !watcher->has_mouse()) return std::nullopt;
  return watcher->get_mouse();
}

double Main::aspect_ratio() const { return _app.win() != nullptr ? _app.win()->get_aspect_ratio() : 1.0; }

const engine::WindowProperties* Main::window_properties() const {
  return _app.win() != nullptr ? &_app.win()->get_properties() : nullptr;
}

// Silent only when both music and effects are.
bool Main::is_silent() const { return _app.music_manager().is_silent() && _app.sfx_manager().is_silent(); }

bool Main::save_screenshot(const std::string& png_path) { return _app.save_screenshot(png_path); }

// The messenger is asked for the events registered for this application.
std::vector<std::string> Main::accepted_events() const { return context().messenger().get_events(&_app); }
