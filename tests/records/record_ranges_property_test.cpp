// Generated save files, in range and far out of it, through the whole game as a player meets
// them: start-up reads the file, the save is continued through the screens, its stage is set up
// and played a little, the stage is played to its end and, once cleared, saved. Nothing may
// throw, and every value the game holds and writes afterwards lies in its range. A record with a
// value of the wrong kind (a fraction for a whole number, a number too large for a double) is left
// out; as the file's only record, that leaves no saves.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "play/constants.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/status.h"
#include "support/auto_player.h"
#include "support/play_test_support.h"

namespace {

struct Generated {
  std::string json;
  bool is_damaged = false;  // holds a value of the wrong kind: the record is left out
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

bool is_finite(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world object of that name in the scene.
engine::NodePath world_object(const Main& m, const std::string& name) {
  for (const auto& child : m.scene_3d().get_children())
    if (child.get_name() == name) return child;
  return {};
}

// What the player sees of play: the camera, the paddle and the ball where numbers can put them,
// and a launched ball on its way.
void expect_play_in_range(Main& m, AutoPlayer& player) {
  EXPECT_TRUE(is_finite(camera(m).get_pos(m.scene_3d())));
  EXPECT_TRUE(is_finite(camera(m).get_hpr()));
  const auto paddle = world_object(m, "paddle").get_tight_bounds();
  ASSERT_TRUE(paddle.has_value());
  EXPECT_TRUE(is_finite(paddle->min) && is_finite(paddle->max));
  const engine::NodePath ball = world_object(m, "ball");
  ASSERT_FALSE(ball.is_empty());
  const engine::Vec3 before = ball.get_pos();
  EXPECT_TRUE(is_finite(before));
  if (!m.is_timing()) return;
  // The ball flies: at a speed above zero, so one frame moves it.
  player.frame();
  if (m.scene() == GameScene::GAME_PLAY && m.is_timing()) {
    EXPECT_NE(ball.get_pos(), before);
  }
}

// The stage recorded as it was set up for play: stage and balls within what the game plays.
void expect_setup_in_range(const StageSetUp& setup) {
  EXPECT_GE(setup.stage, 1);
  EXPECT_LE(setup.stage, constants::STAGE_COUNT);
  EXPECT_GE(setup.balls_left, 0);
  EXPECT_LE(setup.balls_left, constants::MAX_BALLS_LEFT);
}

TEST(RecordRangesProperty, GeneratedSavesPlayAndSaveInRange) {
  RecordGenerator generator(20261215);
  int continued = 0, damaged = 0, cleared = 0;
  for (int round = 0; round < 24; ++round) {
    const Generated saved = generator.record();
    SCOPED_TRACE("round " + std::to_string(round) + ": " + saved.json);
    WorkingFolder cwd;
    // The file is in place before the game starts and reads it.
    put_file("status.json", "[" + saved.json + "]");
    MainOptions keep_replays;
    keep_replays.replays = ReplayKeeping::IN_MEMORY;
    Main m(engine::WindowMode::VIRTUAL, {}, std::move(keep_replays));
    if (saved.is_damaged) {
      EXPECT_TRUE(m.saved_games().empty());
      ++damaged;
      continue;
    }
    ASSERT_EQ(m.saved_games().size(), 1u);
    expect_in_range(*m.saved_games()[0]);

    AutoPlayerOptions options;
    options.seed = uint64_t(round) + 1;
    options.continue_save = true;
    options.miss_chance = 0.0;
    options.max_frames = 600'000;
    AutoPlayer player(m, options);
    player.play([](Main& app) {
      return app.scene() == GameScene::GAME_PLAY || app.scene() == GameScene::ALL_STAGES_CLEARED;
    });
    ASSERT_EQ(&m.game(), m.saved_games().at(0).get());
    ++continued;
    if (m.scene() == GameScene::ALL_STAGES_CLEARED) {
      // A save of a finished game: completion, ranking, back to the title.
      EXPECT_EQ(m.game().last_cleared_stage, constants::STAGE_COUNT);
      player.play([](Main& app) { return app.scene() == GameScene::TITLE; });
      EXPECT_EQ(m.scene(), GameScene::TITLE);
      for (const auto& entry : m.ranking()) {
        EXPECT_GE(entry->last_cleared_stage, 0);
        EXPECT_LE(entry->last_cleared_stage, constants::STAGE_COUNT);
        EXPECT_LE(entry->total_clear_time, constants::MAX_CLEAR_TIME);
      }
      continue;
    }
    ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
    expect_play_in_range(m, player);
    for (int i = 0; i < 90; ++i) player.frame();
    if (m.scene() == GameScene::GAME_PLAY) expect_play_in_range(m, player);

    // The stage is played to its end; once cleared, its save is written and reads back in range.
    player.play([](Main& app) {
      return app.scene() == GameScene::STAGE_CLEARED || app.scene() == GameScene::GAME_OVER;
    });
    ASSERT_TRUE(m.last_replay().has_value());
    expect_setup_in_range(m.last_replay()->setup.stage);
    if (m.scene() == GameScene::GAME_OVER) continue;  // the balls ran out first
    ASSERT_EQ(m.scene(), GameScene::STAGE_CLEARED);
    ++cleared;
    expect_in_range(m.game());
    const auto written = read_records<Status>("status.json");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].last_cleared_stage, m.last_replay()->setup.stage.stage);
    EXPECT_EQ(written[0], m.game()) << record_to_json(written[0]).dump() << "\n"
                                    << record_to_json(m.game()).dump();
    expect_in_range(written[0]);
  }
  // The generator reached every outcome.
  EXPECT_GT(continued, 0);
  EXPECT_GT(damaged, 0);
  EXPECT_GT(cleared, 0);
}

}  // namespace
