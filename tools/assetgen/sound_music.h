// The pieces: twelve looping tunes, three jingles and the short effects, each written as a Song.
#pragma once

#include "sound_song.h"

namespace snd {

// Looping music
Song tune_title_cyber();    // title screen
Song tune_house();          // normal mode, stages 1-4
Song tune_drum_and_bass();  // normal mode, stages 5-8
Song tune_trance();         // normal mode, stages 9-12
Song tune_battle();         // normal mode, stages 13-16
Song tune_final_normal();   // normal mode, last stages
Song tune_digital_rock();   // hard mode, stages 1-4
Song tune_drum_and_bass_dark();
Song tune_cyber_drive();
Song tune_orchestral();
Song tune_final_hard();
Song tune_ranking_cyber();  // ranking and name input

// A piece played once: the song and how long the file lasts.
struct OneShot {
  Song song;
  double seconds;
};

// Jingles
OneShot jingle_game_over();
OneShot jingle_stage_clear();
OneShot jingle_all_cleared();

// Effects, played once and mixed down to one channel
OneShot effect_hit_wall();
OneShot effect_hit_paddle();
OneShot effect_hit_block();
OneShot effect_destroy_block();
OneShot effect_lost_ball();
OneShot effect_bonus();
OneShot effect_penalty();
OneShot effect_stored();

}  // namespace snd
