// The game: owns the engine's application object (engine/app_base.h: the window, the scene, the
// loader, the frame loop), the game record, the saves and the ranking, the sounds, the world
// objects, the screens and panels, the camera, sky and lights, and the scene machine. Callers run
// it and give it input through its few public calls, and read what it shows and keeps; the
// engine's own calls stay inside. Its member functions are many; their definitions are split by
// concern:
//   main.cpp          start-up, the per-frame task and the scene dispatch, the public face
//   main_scenes.cpp   what each scene does on entry, and the shared transitions
//   main_records.cpp  reading and writing the save files, saving progress, ranking
//   main_sound.cpp    loading and playing sounds
//   main_play.cpp     stage set-up, in-game bindings, the play loop and what its events mean
//   main_paddle.cpp   the pointer in play, the paddle's looks
//   main_depth.cpp    camera, sky and lights
//   main_replay.cpp   keeping each stage's recording, playing a recorded one back
// A stage itself is played by the play session (play_session.h: the world, what each frame's
// input does, the recording), which knows nothing of this, and drawn by the world's pictures
// (world_view.h). Main reads the pointer and the settings into each frame's input, and turns the
// events into panels, sounds and scenes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_scene.h"
#include "engine/app_base.h"
#include "play/constants.h"
#include "play/item_effects.h"
#include "play/play_session.h"
#include "play/replay.h"
#include "play/stop_watch.h"
#include "records/save_file.h"
#include "scene/sound_map.h"
#include "scene/sound_scene.h"

struct Status;
struct RankingEntry;
class WorldView;
class MyCamera;
class BlueSky;
class BasicDayLight;
class BasicAmbientLight;
enum class ItemType;

class TitleScreen;
class VersionScreen;
class GameModeScreen;
class DataSelectionScreen;
class StageNumberScreen;
class StageClearScreen;
class GameOverScreen;
class CompletedScreen;
class NameInputScreen;
class RankingScreen;
class CreditPanel;
class StatusPanel;
class HintPanel;
class SliderPanel;
class PausePanel;
class ReplayPanel;

// How each stage played is kept: not at all, as the last replay in memory (tests), or also as a
// file in the replays folder (the game in a window).
enum class ReplayKeeping { NONE, IN_MEMORY, TO_FILES };

struct MainOptions {
  // A recorded stage to play back instead of the title: its frames drive the play, the player
  // keeps the camera keys and Escape.
  std::optional<ReplayReader> play_back;
  // Unset: files in window mode, nothing otherwise.
  std::optional<ReplayKeeping> replays;
  // The sounds to play, instead of loading the sound files (a sound missing from the map stays
  // silent). Unset: the sound files are loaded.
  std::optional<SoundMap> sounds;
  // The engine state to play with, when the caller has prepared one (its data folder chosen, the
  // title's pictures decoding ahead). Unset: the game makes its own.
  std::shared_ptr<engine::EngineContext> context;
};

class Main {
 public:
  // Builds the whole game in the stated start-up order. Window mode opens the real window, full
  // screen unless `start` asks for a window; tests use Virtual or None.
  explicit Main(engine::WindowMode mode = engine::WindowMode::WINDOW, const engine::WindowStart& start = {},
                MainOptions options = {});
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // ---- running the game and giving it input, as the window and the player do ---------------
  // Frames until the player quits (Escape, or the window closed).
  void run();
  // One frame: input, events, the game's update, drawing. False once the game should end.
  bool step();
  // Frames of a fixed length from now on instead of the real time between them (nothing: real
  // time again).
  void set_fixed_frame_time(std::optional<double> dt);
  // Input as the window reads it: keys, buttons, wheel, typed text, pointer motion.
  void inject(const engine::InputEvent& ev);
  // The pointer at a place of the window (x from -1 at the left to +1, y from -1 at the bottom to
  // +1): placed there without a window, the system's pointer moved there in one.
  void move_pointer(const engine::Vec2& pointer);
  // Where the game reads the pointer (the same units), or nothing while it is off the window.
  std::optional<engine::Vec2> pointer() const;
  // The window's width over its height; 1 without a window.
  double aspect_ratio() const;
  // What the game has asked of its window (title, full screen, size, cursor); none without one.
  const engine::WindowProperties* window_properties() const;
  // True when the game plays without sound: no audio device, or none asked for (no window).
  bool is_silent() const;
  // Window mode: the last frame saved as a PNG picture; false without a window or on failure.
  bool save_screenshot(const std::string& png_path);
  // The named events (keys and buttons) the game listens to now, sorted; and whether one is.
  std::vector<std::string> accepted_events() const;
  bool is_accepting(const std::string& event) const { return _app.is_accepting(event); }
  bool is_accepting(const engine::KeyEvent& key) const { return _app.is_accepting(key); }
  // What is on show, where pictures are found by their node names: the 3D scene, the 2D layer
  // across the window (the screens), and the overlay with the corner panels.
  const engine::NodePath& scene_3d() const { return _app.render; }
  const engine::NodePath& screen_layer() const { return _app.render2d; }
  const engine::NodePath& overlay_layer() const { return _app.overlay2d; }
  // The engine state the game runs on: its messenger, clock, data folder and fonts.
  engine::EngineContext& context() const { return _app.context(); }

  // ---- the public face: what callers outside the game's own code use ------------------------
  // Seeds the game's random source; every stage's own source is drawn from it.
  void seed_random(uint64_t seed);
  // The stage's stopwatch, on the play clock.
  double stage_time() const;
  bool is_timing() const;
  // A hash of everything that decides how play goes on (ball, paddle, blocks, items, balls,
  // effects, stopwatch, play clock): equal hashes after equal frames prove a replay exact.
  uint64_t play_hash() const;
  // What the stage in play (or the last one) has come to so far.
  ReplayOutcome play_outcome() const { return _session.outcome(); }
  // The stage in play (or the last one), as plain data.
  const PlayWorld& world() const { return _session.world(); }
  // The last stage recorded, once it has ended (with ReplayKeeping::IN_MEMORY).
  const std::optional<Replay>& last_replay() const { return _last_replay; }
  // Where the last replay file went (TO_FILES), if it could be written.
  const std::optional<std::filesystem::path>& last_replay_file() const { return _last_replay_file; }
  // Playing back: every recorded frame has been played (or the stage ended, or the file could not
  // be read on); the picture stays.
  bool is_playing_back() const { return _play_back.has_value(); }
  bool has_played_back() const { return _has_played_back; }
  // The play hash after each frame of play recorded or played back, when asked for.
  void keep_frame_hashes(bool keep) { _keeps_frame_hashes = keep; }
  const std::vector<uint64_t>& frame_hashes() const { return _frame_hashes; }

  // What the player sees and what the game keeps, to read only: the game changes by input alone.
  // The scene on screen.
  GameScene scene() const { return _current_scene; }
  // The record of the game in progress (the defaults before one starts). A continued game's record
  // is the very one among the saved games.
  const Status& game() const { return *_stat; }
  // The saved games, newest first, and the ranking, as the game holds them now.
  const std::vector<std::shared_ptr<Status>>& saved_games() const { return _status_data; }
  const std::vector<std::shared_ptr<RankingEntry>>& ranking() const { return _ranking_data; }
  // The screens whose texts depend on the game: whether the cleared stage was saved, the licences,
  // the credit of the music playing, save files set aside at start-up, failed writes after a game.
  const StageClearScreen& stage_clear_screen() const { return *_stage_clear_screen; }
  const TitleScreen& title_screen() const { return *_title_screen; }
  const RankingScreen& ranking_screen() const { return *_ranking_screen; }
  const VersionScreen& version_screen() const { return *_version_screen; }
  const CreditPanel& credit_panel() const { return *_credit_panel; }
  // The caption of a replay being watched.
  const ReplayPanel& replay_panel() const { return *_replay_panel; }

  // Everything below is the game's own: screens, panels and tests reach the game only through
  // the calls above and through input.
 private:
  // ---- fields, in the order they come into being -------------------------------------------
  // The engine's application object: the window, the scene, the loader, the tasks, the sounds'
  // managers. First, so that it outlives everything of the game that holds on to it.
  engine::AppBase _app;
  // The game in progress (or the defaults before one starts). Saved games are shared records:
  // continuing a save makes _stat the very record held in _status_data.
  std::shared_ptr<Status> _stat;
  SoundMap _sounds;
  std::vector<std::shared_ptr<Status>> _status_data;
  std::vector<std::shared_ptr<RankingEntry>> _ranking_data;
  // The files behind them: what start-up found in each, and what their next write must keep.
  SaveFile _status_file{constants::STATUS_FILE_NAME};
  SaveFile _ranking_file{constants::RANKING_FILE_NAME};
  int _current_stage = 1;
  // The stage in play: the world and its recording.
  PlaySession _session;
  GameScene _current_scene = GameScene::RANKING;
  GameScene _next_scene = GameScene::TITLE;
  std::shared_ptr<RankingEntry> _ranking_entry;  // empty when absent

  std::unique_ptr<TitleScreen> _title_screen;
  std::unique_ptr<VersionScreen> _version_screen;
  std::unique_ptr<GameModeScreen> _game_mode_screen;
  std::unique_ptr<DataSelectionScreen> _data_selection_screen;
  std::unique_ptr<StageNumberScreen> _stage_number_screen;
  std::unique_ptr<GameOverScreen> _gameover_screen;
  std::unique_ptr<StageClearScreen> _stage_clear_screen;
  std::unique_ptr<CompletedScreen> _completed_screen;
  std::unique_ptr<NameInputScreen> _name_input_screen;
  std::unique_ptr<RankingScreen> _ranking_screen;
  std::unique_ptr<CreditPanel> _credit_panel;
  std::unique_ptr<StatusPanel> _status_panel;
  std::unique_ptr<HintPanel> _hint_panel;
  std::unique_ptr<SliderPanel> _slider_panel;
  std::unique_ptr<PausePanel> _pause_panel;
  std::unique_ptr<ReplayPanel> _replay_panel;

  std::unique_ptr<MyCamera> _camera;
  std::unique_ptr<BlueSky> _blue_sky;
  std::unique_ptr<BasicDayLight> _sunlight;
  std::unique_ptr<BasicAmbientLight> _ambient_light;

  // The pictures of the stage in play.
  std::unique_ptr<WorldView> _view;

  // Draws each stage's seed, so that a replay of a stage needs only that seed.
  std::mt19937_64 _game_random{std::random_device{}()};

  // Fonts: the regular one is also the default font of every text.
  std::shared_ptr<engine::Font> _bold_font;
  std::shared_ptr<engine::Font> _regular_font;

  // ---- start-up and frame loop (main.cpp) ---------------------------------------------------
  void _set_config();
  std::shared_ptr<engine::Font> _load_font(bool is_regular);
  void _initialize_status();
  void _create_screens(const std::shared_ptr<engine::Font>& bold_font);
  void _create_objects();
  engine::TaskResult _update(engine::Task& task);
  void _set_cursor_hidden(bool is_hidden);

  // ---- scene transitions (main_scenes.cpp) --------------------------------------------------
  void _display_title_screen();
  void _display_version_screen();
  void _display_ranking_screen_from_title();
  void _display_game_mode_screen();
  void _display_data_selection_screen();
  void _display_stage_number_screen();
  void _display_game_over_screen();
  void _display_stage_clear_screen();
  void _display_completed_screen();
  void _display_name_input_screen();
  void _display_ranking_screen();
  void _start_new_game();
  void _on_saved_data_selected(size_t index);
  // The status panel filled in for the stage, with the hint and settings panels of a held ball.
  void _show_play_panels();
  void _exit_game_screen();
  void _return_to_title_from_game();

  // ---- records (main_records.cpp) -----------------------------------------------------------
  // The saved games from status.json and the ranking from ranking.json: every record that can be
  // used; a file that can't be read at all gives an empty sequence (and is moved aside when it is
  // a plain file).
  std::vector<std::shared_ptr<Status>> _load_saved_data_status();
  std::vector<std::shared_ptr<RankingEntry>> _load_saved_data_ranking();
  // Writes the whole sequence to its file (the record type chooses the file); false on any error,
  // and then the previous file is left as it was.
  bool _output_to_json_file(const std::vector<std::shared_ptr<Status>>& data);
  bool _output_to_json_file(const std::vector<std::shared_ptr<RankingEntry>>& data);
  // Has the title screen say which unreadable save files start-up moved aside, and where to.
  void _tell_set_aside_files();
  bool _save_status(double clear_time);
  void _sort_ranking_data();
  // Removes the finished game from the saves and writes status.json; the ranking screen that
  // follows says so when the write fails.
  void _remove_finished_game();
  // Stores the entered name in the waiting ranking entry, writes ranking.json (the ranking screen
  // says so when that fails), forgets the entry.
  void _register_ranking_name(const std::string& name);

  // ---- sounds (main_sound.cpp) --------------------------------------------------------------
  SoundMap _load_sounds();
  void _set_volume_for_all_sounds();
  void _play_bgm(SoundScene scene);
  void _stop_all_sounds();
  void _play_sound(SoundScene scene);  // a sound effect over whatever plays

  // ---- stage set-up and play loop (main_play.cpp) -------------------------------------------
  void _configure_game();
  void _change_bgm();
  // The keys and buttons of play and what each does. Binding and unbinding both go through this
  // one table, so nothing can be bound that play's end leaves behind.
  std::vector<std::pair<engine::KeyEvent, engine::EventHandler>> _play_bindings();
  void _assign_events_in_game();
  void _unassign_events_in_game();
  // A click or a right click in play asks for a launch or a pause with the next frame.
  void _launch_ball();
  void _pause_or_resume();
  void _manage_game_flow();
  // One frame of play from the frame's input (read now, or played back).
  void _play_frame(const PlayInput& frame);
  // What the world's events of a frame mean on screen, in the speakers and for the scene.
  void _show_events(const PlayEvents& events);
  // Play has ended in a cleared stage or a lost game: the play keys stop at once and the scene is
  // requested for the next frame.
  void _end_play(GameScene next_scene);
  // The whole seconds the status panel shows; the text is only rebuilt when they change, so a
  // frame of play allocates nothing for it.
  double _shown_elapsed_time = -1.0;

  // ---- recording and playing back (main_replay.cpp) ----------------------------------------
  // Keeps the stage's recording as the options say: a file in replays/, or in memory.
  void _finish_recording(ReplayEnd end);
  void _start_play_back();
  // The next recorded frame; false once there is none (or the file can't be read on).
  bool _next_played_back_frame(PlayInput& frame);
  // The playback has come to its end: the picture stays, and the viewer is told.
  void _end_play_back();
  ReplayKeeping _replay_keeping = ReplayKeeping::NONE;
  std::optional<Replay> _last_replay;
  std::optional<std::filesystem::path> _last_replay_file;
  std::vector<PlayCommand> _pending_commands;  // given since the last frame of play
  std::optional<ReplayReader> _play_back;
  bool _has_played_back = false;
  bool _keeps_frame_hashes = false;
  std::vector<uint64_t> _frame_hashes;
  PlayInput _frame;  // this frame's input, reused

  // ---- the player's input in play (main_paddle.cpp) -----------------------------------------
  // The pointer of this frame into the frame, and whether it was put back to the middle.
  void _read_pointer(PlayInput& frame);
  engine::Vec2 _center_mouse_pointer(const engine::Vec2& mouse_pos);
  bool _is_mouse_within_slider_panel();
  // The settings panel read into the game record while the ball is held; into the frame when
  // play's settings differ from them.
  void _read_settings(PlayInput& frame);

  // ---- environment (main_depth.cpp) ---------------------------------------------------------
  void _setup_environment();
};
