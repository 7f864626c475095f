// What each scene does when it is entered, and the transitions several scenes share. A callback
// hides its own screen and requests the next scene; the frame task enters it on the next frame.
#include "app/main.h"
#include "play/block_placer.h"
#include "play/constants.h"
#include "records/ranking_entry.h"
#include "records/status.h"
#include "scene/my_camera.h"
#include "scene/world_view.h"
#include "screens/completed_screen.h"
#include "screens/data_selection_screen.h"
#include "screens/game_mode_screen.h"
#include "screens/gameover_screen.h"
#include "screens/hint_panel.h"
#include "screens/name_input_screen.h"
#include "screens/pause_panel.h"
#include "screens/ranking_screen.h"
#include "screens/slider_panel.h"
#include "screens/stage_clear_screen.h"
#include "screens/stage_number_screen.h"
#include "screens/status_panel.h"
#include "screens/title_screen.h"
#include "screens/version_screen.h"

namespace {

// A scene missing from the map, or mapped to a null sound, counts as not playing, the same as a
// sound that has stopped.
bool is_playing(const std::map<SoundScene, std::shared_ptr<engine::AudioSound>>& sounds, SoundScene scene) {
  auto it = sounds.find(scene);
  return it != sounds.end() && it->second && it->second->status() == engine::AudioSound::Status::PLAYING;
}

// Pauses before a jingle are real waits of the main thread: nothing is drawn meanwhile and the
// last frame of play stays on screen.
void hold_main_thread(const engine::AppBase& app, double seconds) {
  // Only windowed mode sleeps; in any other window mode the call returns at once and the jingle
  // starts without a pause.
  if (app.get_window_mode() == engine::WindowMode::WINDOW) engine::sleep_seconds(seconds);
}

}  // namespace

void Main::_display_title_screen() {
  // Coming back from the version or ranking screen leaves the title music running rather than
  // starting it over.
  if (!is_playing(_sounds, SoundScene::BGM_TITLE)) _play_bgm(SoundScene::BGM_TITLE);
  _set_cursor_hidden(false);
  // The first argument is true only when some saved game exists; the callbacks that follow are new
  // game, saved data, ranking and version, in that order.
  _title_screen->unstash(
      !_status_data.empty(), [this] { _start_new_game(); },
      [this] {
        _title_screen->stash();
        _next_scene = GameScene::SAVED_DATA_SELECTION;
      },
      [this] {
        _title_screen->stash();
        _next_scene = GameScene::RANKING_FROM_TITLE;
      },
      [this] {
        _title_screen->stash();
        _next_scene = GameScene::VERSION;
      });
}

void Main::_start_new_game() {
  _stat = std::make_shared<Status>(true);
  // All nine camera slots get the default view, so keys 1 to 9 have a view to recall from the
  // first stage on.
  for (int n = 1; n <= 9; ++n) {
    _stat->camera_angles[n] = {constants::ORBIT_ANGLE, constants::ELEVATION_ANGLE, constants::ORBIT_RADIUS};
  }
  _slider_panel->set_values(*_stat);
  _current_stage = 1;
  _title_screen->stash();
  _next_scene = GameScene::GAME_MODE_SELECTION;
}

void Main::_display_version_screen() {
  _version_screen->unstash([this] {
    _version_screen->stash();
    _next_scene = GameScene::TITLE;
  });
}

void Main::_display_ranking_screen_from_title() {
  _ranking_screen->unstash(_ranking_data, [this] {
    _ranking_screen->stash();
    _next_scene = GameScene::TITLE;
  });
}

void Main::_display_game_mode_screen() {
  _game_mode_screen->unstash(
      [this](bool is_hard_mode) {
        _stat->is_hard_mode = is_hard_mode;
        _game_mode_screen->stash();
        _next_scene = GameScene::STAGE_NUMBER_DISPLAY;
      },
      [this] {
        _game_mode_screen->stash();
        _next_scene = GameScene::TITLE;
      });
}

void Main::_display_data_selection_screen() {
  _data_selection_screen->unstash(
      _status_data, [this](size_t index) { _on_saved_data_selected(index); },
      [this] {
        _data_selection_screen->stash();
        _next_scene = GameScene::TITLE;
      });
}

void Main::_on_saved_data_selected(size_t index) {
  // An index past the list is ignored, and the selection screen stays up.
  if (index >= _status_data.size()) return;
  _stat = _status_data[index];
  _set_volume_for_all_sounds();
  _slider_panel->set_values(*_stat);
  // For example, a save whose last cleared stage is 2 resumes at stage 3.
  _current_stage = _stat->last_cleared_stage + 1;
  _data_selection_screen->stash();
  // A save of a game whose last stage was already cleared (the program ended before the final
  // click) has no next stage: it goes on to the completion, which ranks it and removes the save.
  const int map_count = static_cast<int>(get_maps().size());
  // For example, with 5 maps and last_cleared_stage 5, the stage is pinned to 5 and the game goes
  // to the completion.
  if (_stat->last_cleared_stage >= map_count) {
    _current_stage = map_count;
    _next_scene = GameScene::ALL_STAGES_CLEARED;
  } else {
    _next_scene = GameScene::STAGE_NUMBER_DISPLAY;
  }
}

void Main::_display_stage_number_screen() {
  // The session starts and the stage is shown behind the number screen; the play keys are bound
  // only when its callback runs.
  _configure_game();
  const bool is_last_stage = _current_stage == static_cast<int>(get_maps().size());
  _stage_number_screen->unstash(_current_stage, is_last_stage, [this] {
    _show_play_panels();
    _stage_number_screen->stash();
    _assign_events_in_game();
    _next_scene = GameScene::GAME_PLAY;
  });
}

void Main::_show_play_panels() {
  _status_panel->set_stage(_current_stage);
  _status_panel->set_game_mode(_stat->is_hard_mode);
  _status_panel->set_elapsed_time(0.0);
  // The ball count comes from the session that _configure_game has just started, not from the
  // record.
  _status_panel->set_balls_left(_session.world().balls_left());
  _status_panel->unstash();
  _hint_panel->unstash();
  _slider_panel->unstash();
}

void Main::_exit_game_screen() {
  _status_panel->stash();
  _view->clear_stage();
  _unassign_events_in_game();
  _set_cursor_hidden(false);
}

void Main::_display_game_over_screen() {
  _exit_game_screen();
  // A game lost before clearing any stage is not ranked; when no entry is placed, the click leads
  // to the ranking screen instead of name input.
  if (_stat->last_cleared_stage > 0) _sort_ranking_data();
  hold_main_thread(_app, 0.5);
  _play_bgm(SoundScene::SE_GAME_OVER);
  _gameover_screen->unstash([this] {
    _gameover_screen->stash();
    _next_scene = _ranking_entry ? GameScene::NAME_INPUT : GameScene::RANKING;
  });
}

void Main::_display_stage_clear_screen() {
  // Unlike game over, the stage is not cleared from the view here; only its items are removed.
  _status_panel->stash();
  _view->remove_items();
  hold_main_thread(_app, 0.4);
  _play_bgm(SoundScene::SE_STAGE_CLEAR);
  _unassign_events_in_game();
  _set_cursor_hidden(false);
  // The same time is both saved with the record and shown; is_saved lets the screen report a
  // failed write.
  const double clear_time = _session.world().stage_time();
  const bool is_saved = _save_status(clear_time);
  const bool is_last_stage = _current_stage == static_cast<int>(get_maps().size());
  _stage_clear_screen->unstash(_current_stage, is_last_stage, clear_time, _stat->total_clear_time, is_saved,
                               [this] {
                                 _stage_clear_screen->stash();
                                 // For example, with 4 maps, clearing stage 3 leads to stage 4,
                                 // and clearing stage 4 leads to the completion.
                                 if (_current_stage < static_cast<int>(get_maps().size())) {
                                   _current_stage += 1;
                                   _next_scene = GameScene::STAGE_NUMBER_DISPLAY;
                                 } else {
                                   _next_scene = GameScene::ALL_STAGES_CLEARED;
                                 }
                               });
}

void Main::_display_completed_screen() {
  // The completion always ranks the game, but its save is removed only on the click, just before
  // name input or the ranking.
  _sort_ranking_data();
  _play_bgm(SoundScene::SE_COMPLETED);
  _completed_screen->unstash(_stat->total_clear_time, [this] {
    _remove_finished_game();
    _completed_screen->stash();
    _next_scene = _ranking_entry ? GameScene::NAME_INPUT : GameScene::RANKING;
  });
}

void Main::_display_name_input_screen() {
  _play_bgm(SoundScene::BGM_RANKING);
  _play_sound(SoundScene::SE_GOT_BONUS);
  // Rank 0 is passed when no ranking entry exists.
  _name_input_screen->unstash(_ranking_entry ? _ranking_entry->rank : 0, [this](const std::string& name) {
    _register_ranking_name(name);
    _name_input_screen->stash();
    _next_scene = GameScene::RANKING;
  });
}

void Main::_display_ranking_screen() {
  if (!is_playing(_sounds, SoundScene::BGM_RANKING)) _play_bgm(SoundScene::BGM_RANKING);
  _set_cursor_hidden(false);
  _ranking_screen->unstash(_ranking_data, [this] {
    _ranking_screen->stash();
    _next_scene = GameScene::TITLE;
  });
}

void Main::_return_to_title_from_game() {
  // The recording is closed as left first, while the session still holds the stage that was being
  // played.
  _finish_recording(ReplayEnd::LEFT);
  _pause_panel->stash();
  _exit_game_screen();
  _hint_panel->stash();
  _slider_panel->stash();
  // A game left after clearing at least one stage is ranked as well, and the player is asked for a
  // name when it places.
  if (_stat->last_cleared_stage > 0) _sort_ranking_data();
  _next_scene = _ranking_entry ? GameScene::NAME_INPUT : GameScene::TITLE;
}
