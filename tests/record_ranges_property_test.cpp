// Generated save files, in range and far out of it, through the whole game as a player meets
// them: start-up reads the file, the save is continued through the screens, its stage is set up
// and played a little, the stage is cleared and saved. Nothing may throw, and every value the game
// holds and writes afterwards lies in its range. A record with a value of the wrong kind (a
// fraction for a whole number, a number too large for a double) makes the file damaged, which
// the game shows as no saves.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "auto_player.h"
#include "ball.h"
#include "block.h"
#include "constants.h"
#include "json_io.h"
#include "my_camera.h"
#include "paddle.h"
#include "play_test_support.h"
#include "ranking_entry.h"
#include "status.h"

namespace {

struct Generated {
  std::string json;
  bool is_damaged = false;  // holds a value of the wrong kind
};

class RecordGenerator {
 public:
  explicit RecordGenerator(uint64_t seed) : _rng(seed) {}

  Generated record() {
    Generated g;
    std::ostringstream out;
    out.precision(17);
    out << "{\"is_new_game\": " << (coin() ? "true" : "false");
    const auto integer = [&](const char* name, int low, int high) {
      if (coin(0.2)) return;  // absent: the default stands
      out << ", \"" << name << "\": " << integer_text(low, high, g);
    };
    const auto real = [&](const char* name, double low, double high) {
      if (coin(0.2)) return;
      out << ", \"" << name << "\": " << real_text(low, high, g);
    };
    const auto flag = [&](const char* name) {
      if (!coin(0.2)) out << ", \"" << name << "\": " << (coin() ? "true" : "false");
    };
    integer("bgm_volume", 0, 100);
    integer("paddle_color", 0, 10);
    real("paddle_transparency", 0.1, 1.0);
    integer("vertical_mouse_sensitivity", 600, 5600);
    integer("horizontal_mouse_sensitivity", 2500, 7500);
    real("last_cleared_datetime", 1.6e9, 1.8e9);
    integer("last_cleared_stage", 0, constants::STAGE_COUNT);
    real("total_clear_time", 0.0, 7200.0);
    integer("last_stage_balls", 0, 5);
    flag("is_hard_mode");
    flag("is_paddle_expanding");
    flag("is_paddle_shrinking");
    flag("is_ball_accelerating");
    flag("is_ball_decelerating");
    if (coin(0.7)) {
      out << ", \"camera_angles\": {";
      const int slots = pick(0, 4);
      for (int i = 0; i < slots; ++i) {
        out << (i ? ", " : "") << "\"" << pick(-3, 12) << "\": [" << real_text(0.0, 360.0, g) << ", "
            << real_text(-90.0, 90.0, g) << ", " << real_text(10.0, 300.0, g) << "]";
      }
      out << "}";
    }
    out << "}";
    g.json = out.str();
    return g;
  }

 private:
  bool coin(double p = 0.5) { return std::bernoulli_distribution(p)(_rng); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_rng); }

  std::string integer_text(int low, int high, Generated& g) {
    switch (pick(0, 7)) {
      case 0:
        return std::to_string(low);
      case 1:
        return std::to_string(high);
      case 2:
        return std::to_string(low - 1);
      case 3:
        return std::to_string(INT_MIN);
      case 4:
        return std::to_string(INT_MAX);
      case 5:
        return "-" + std::to_string(pick(1, 1000000));
      case 6:
        if (coin(0.1)) {
          g.is_damaged = true;
          return "2.5";
        }
        [[fallthrough]];
      default:
        return std::to_string(pick(low, high));
    }
  }

  std::string real_text(double low, double high, Generated& g) {
    std::ostringstream out;
    out.precision(17);
    switch (pick(0, 7)) {
      case 0:
        out << low;
        break;
      case 1:
        out << high;
        break;
      case 2:
        out << -1e308;
        break;
      case 3:
        out << 1e308;
        break;
      case 4:
        out << -std::uniform_real_distribution<double>(0.0, 1e6)(_rng);
        break;
      case 5:
        out << 5e-324;
        break;
      case 6:
        if (coin(0.1)) {
          g.is_damaged = true;
          return "1e999";  // beyond a double: read as infinity
        }
        [[fallthrough]];
      default:
        out << std::uniform_real_distribution<double>(low, high)(_rng);
        break;
    }
    return out.str();
  }

  std::mt19937_64 _rng;
};

void expect_in_range(const Status& s) {
  EXPECT_FALSE(s.is_new_game);
  EXPECT_GE(s.bgm_volume, 0);
  EXPECT_LE(s.bgm_volume, 100);
  EXPECT_GE(s.paddle_color, 0);
  EXPECT_LE(s.paddle_color, 10);
  EXPECT_GE(s.paddle_transparency, 0.1);
  EXPECT_LE(s.paddle_transparency, 1.0);
  EXPECT_GE(s.vertical_mouse_sensitivity, 600);
  EXPECT_LE(s.vertical_mouse_sensitivity, 5600);
  EXPECT_GE(s.horizontal_mouse_sensitivity, 2500);
  EXPECT_LE(s.horizontal_mouse_sensitivity, 7500);
  EXPECT_TRUE(std::isfinite(s.last_cleared_datetime));
  EXPECT_GE(s.last_cleared_stage, 0);
  EXPECT_LE(s.last_cleared_stage, constants::STAGE_COUNT);
  EXPECT_GE(s.total_clear_time, 0.0);
  EXPECT_LE(s.total_clear_time, constants::MAX_CLEAR_TIME + 3600.0);  // plus what the test played
  EXPECT_GE(s.last_stage_balls, 0);
  EXPECT_LE(s.last_stage_balls, constants::MAX_BALLS_LEFT + 20);
  EXPECT_FALSE(s.is_paddle_expanding && s.is_paddle_shrinking);
  EXPECT_FALSE(s.is_ball_accelerating && s.is_ball_decelerating);
  for (const auto& [digit, angle] : s.camera_angles) {
    EXPECT_GE(digit, 1);
    EXPECT_LE(digit, 9);
    EXPECT_GE(angle[0], 0.0);
    EXPECT_LE(angle[0], 360.0);
    EXPECT_GE(angle[1], -90.0);
    EXPECT_LE(angle[1], 90.0);
    EXPECT_LE(std::abs(angle[2]), constants::MAX_ORBIT_RADIUS);
  }
}

void expect_play_in_range(Main& m) {
  EXPECT_GE(m._current_stage, 1);
  EXPECT_LE(m._current_stage, constants::STAGE_COUNT);
  EXPECT_GE(m._balls_left, -1);
  const auto camera = m._camera->get_angle();
  for (double v : camera) EXPECT_TRUE(std::isfinite(v));
  EXPECT_TRUE(std::isfinite(m._ball->speed));
  EXPECT_GT(m._ball->speed, 0.0);
  const auto paddle = m._paddle->get_tight_bounds();
  ASSERT_TRUE(paddle.has_value());
  EXPECT_TRUE(std::isfinite(paddle->min.x) && std::isfinite(paddle->max.x));
}

TEST(RecordRangesProperty, GeneratedSavesPlayAndSaveInRange) {
  RecordGenerator generator(20261215);
  int continued = 0, damaged = 0;
  for (int round = 0; round < 24; ++round) {
    const Generated saved = generator.record();
    SCOPED_TRACE("round " + std::to_string(round) + ": " + saved.json);
    WorkingFolder cwd;
    // The file is in place before the game starts and reads it.
    put_file("status.json", "[" + saved.json + "]");
    Main m(engine::WindowMode::Virtual);
    if (saved.is_damaged) {
      EXPECT_TRUE(m._status_data.empty());
      ++damaged;
      continue;
    }
    ASSERT_EQ(m._status_data.size(), 1u);
    expect_in_range(*m._status_data[0]);

    AutoPlayerOptions options;
    options.seed = uint64_t(round) + 1;
    options.continue_save = true;
    options.max_frames = 20'000;
    AutoPlayer player(m, options);
    player.play([](Main& app) {
      return app._current_scene == GameScene::GAME_PLAY ||
             app._current_scene == GameScene::ALL_STAGES_CLEARED;
    });
    ASSERT_EQ(m._stat, m._status_data.at(0));
    ++continued;
    if (m._current_scene == GameScene::ALL_STAGES_CLEARED) {
      // A save of a finished game: completion, ranking, back to the title.
      EXPECT_EQ(m._stat->last_cleared_stage, constants::STAGE_COUNT);
      player.play([](Main& app) { return app._current_scene == GameScene::TITLE; });
      EXPECT_EQ(m._current_scene, GameScene::TITLE);
      for (const auto& entry : m._ranking_data) {
        EXPECT_GE(entry->last_cleared_stage, 0);
        EXPECT_LE(entry->last_cleared_stage, constants::STAGE_COUNT);
        EXPECT_LE(entry->total_clear_time, constants::MAX_CLEAR_TIME);
      }
      continue;
    }
    ASSERT_EQ(m._current_scene, GameScene::GAME_PLAY);
    expect_play_in_range(m);
    for (int i = 0; i < 90; ++i) player.frame();
    expect_play_in_range(m);

    // The stage is cleared: its save is written and reads back in range.
    const int stage = m._current_stage;
    for (auto& block : m._blocks) block->remove_node();
    player.play([](Main& app) {
      return app._current_scene == GameScene::STAGE_CLEARED || app._current_scene == GameScene::GAME_OVER;
    });
    if (m._current_scene == GameScene::GAME_OVER) continue;  // the last ball went in the same frame
    ASSERT_EQ(m._current_scene, GameScene::STAGE_CLEARED);
    expect_in_range(*m._stat);
    const auto written = read_records<Status>("status.json");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].last_cleared_stage, stage);
    EXPECT_EQ(written[0], *m._stat) << record_to_json(written[0]).dump() << "\n"
                                    << record_to_json(*m._stat).dump();
    expect_in_range(written[0]);
  }
  // The generator reached both outcomes.
  EXPECT_GT(continued, 0);
  EXPECT_GT(damaged, 0);
}

}  // namespace
