// The frame that ends a stage asks for the next scene, which is entered on the frame after; input
// arriving in between belongs to no stage any more. A space or a right click there must neither
// undo a cleared stage (and its save) nor a lost game, nor leave the next stage paused. The keys
// of play come with the stage and are all gone however play ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/keys.h"
#include "records/status.h"
#include "support/auto_player.h"
#include "support/play_test_support.h"

namespace {

// The keys and buttons of play, as the controls in the README list them.
std::vector<engine::KeyEvent> play_keys() {
  using engine::Key;
  std::vector<engine::KeyEvent> keys = {engine::pressed(Key::MOUSE1), engine::pressed(Key::MOUSE3),
                                        engine::pressed(Key::SPACE), engine::pressed(Key::DIGIT_0)};
  for (Key k : {Key::ARROW_UP, Key::ARROW_DOWN, Key::ARROW_LEFT, Key::ARROW_RIGHT, Key::PERIOD, Key::COMMA}) {
    keys.push_back(engine::pressed(k));
    keys.push_back(engine::repeated(k));
  }
  for (int n = 1; n <= 9; ++n) {
    keys.push_back(engine::pressed(engine::digit_key(n)));
    keys.push_back(engine::with_control(engine::pressed(engine::digit_key(n))));
  }
  return keys;
}

std::vector<std::string> sorted_names(const std::vector<engine::KeyEvent>& keys) {
  std::vector<std::string> names;
  for (const auto& key : keys) names.push_back(key.name());
  std::sort(names.begin(), names.end());
  return names;
}

// The frame that ends play has been played; the scene it asks for is entered on the next one.
bool play_has_ended(Main& m) {
  return m.scene() == GameScene::GAME_PLAY && m.play_outcome().end != ReplayEnd::LEFT;
}

AutoPlayerOptions careful_player() {
  AutoPlayerOptions o;
  o.miss_chance = 0.0;
  o.max_frames = 400'000;
  return o;
}

AutoPlayerOptions losing_player() {
  AutoPlayerOptions o;
  o.lose_all_from_stage = 1;
  o.max_frames = 400'000;
  return o;
}

MainOptions keeping_replays() {
  MainOptions o;
  o.replays = ReplayKeeping::IN_MEMORY;
  return o;
}

// Into play through the screens, the ball launched by a click: the stopwatch runs.
void start_stage(Main& m, AutoPlayer& player) {
  player.play([](Main& app) { return app.scene() == GameScene::GAME_PLAY; });
  ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
  player.point_at(0.0, 0.0);
  player.press("mouse1");
  player.release("mouse1");
  player.step();
  ASSERT_TRUE(m.is_timing());
}

// Everything the game owner accepts now.
std::vector<std::string> accepted_events(const Main& m) { return m.accepted_events(); }

TEST(PlayEndInput, ASpaceOrARightClickRightAfterTheLastBlockChangesNothing) {
  PlayApp play(engine::WindowMode::VIRTUAL, keeping_replays());
  Main& m = *play.app;
  AutoPlayer player(m, careful_player());
  for (const char* input : {"space", "mouse3"}) {
    SCOPED_TRACE(input);
    // Each stage starts unpaused: a click launches the ball and the stopwatch runs.
    start_stage(m, player);
    const int stage = m.game().last_cleared_stage + 1;
    player.play(play_has_ended);  // the last block is gone: the stage clear is asked for
    ASSERT_EQ(m.play_outcome().end, ReplayEnd::CLEARED);

    if (std::string(input) == "space") {
      player.key("space");
    } else {
      player.press("mouse3");
      player.release("mouse3");
    }
    player.step();
    EXPECT_EQ(m.scene(), GameScene::STAGE_CLEARED);
    ASSERT_TRUE(std::filesystem::exists("status.json"));
    EXPECT_EQ(m.game().last_cleared_stage, stage);
    // The stage played was the one after the last cleared, and it ended cleared.
    ASSERT_TRUE(m.last_replay().has_value());
    EXPECT_EQ(m.last_replay()->setup.stage.stage, stage);
    EXPECT_EQ(m.last_replay()->outcome.end, ReplayEnd::CLEARED);
  }
  // The stage after the second clear starts unpaused too, and is the next one.
  start_stage(m, player);
  player.key("space");
  ASSERT_TRUE(m.last_replay().has_value());
  EXPECT_EQ(m.last_replay()->setup.stage.stage, 3);
  EXPECT_EQ(m.last_replay()->outcome.end, ReplayEnd::LEFT);
}

TEST(PlayEndInput, ASpaceRightAfterTheLastBallIsLostStillEndsTheGame) {
  PlayApp play(engine::WindowMode::VIRTUAL);
  Main& m = *play.app;
  AutoPlayer player(m, losing_player());
  start_stage(m, player);
  player.play(play_has_ended);
  ASSERT_EQ(m.play_outcome().end, ReplayEnd::LOST);
  player.key("space");
  player.step();
  EXPECT_EQ(m.scene(), GameScene::GAME_OVER);
}

TEST(PlayEndInput, PlayBindsExactlyTheKeysOfPlay) {
  PlayApp play(engine::WindowMode::VIRTUAL);
  Main& m = *play.app;
  AutoPlayer player(m, careful_player());
  // What the game accepts on the title, where nothing of play is bound yet.
  player.play([](Main& app) { return app.scene() == GameScene::TITLE; });
  ASSERT_EQ(m.scene(), GameScene::TITLE);
  const std::vector<std::string> before = accepted_events(m);
  player.play([](Main& app) { return app.scene() == GameScene::GAME_PLAY; });
  ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
  std::vector<std::string> added;
  for (const auto& name : accepted_events(m))
    if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
  std::sort(added.begin(), added.end());
  EXPECT_EQ(added, sorted_names(play_keys()));
}

TEST(PlayKeys, ComeWithTheStageAndAreAllGoneHoweverPlayEnds) {
  // Each ending is the input or the frame that ends play; the next frame enters its scene.
  const struct {
    const char* ending;
    AutoPlayerOptions (*options)();
    void (*end)(Main&, AutoPlayer&);
    GameScene next;
  } cases[] = {
      {"the last block is broken", careful_player,
       [](Main& m, AutoPlayer& player) {
         player.play(play_has_ended);
         ASSERT_EQ(m.play_outcome().end, ReplayEnd::CLEARED);
       },
       GameScene::STAGE_CLEARED},
      {"the last ball is lost", losing_player,
       [](Main& m, AutoPlayer& player) {
         player.play(play_has_ended);
         ASSERT_EQ(m.play_outcome().end, ReplayEnd::LOST);
       },
       GameScene::GAME_OVER},
      {"space returns to the title", careful_player, [](Main&, AutoPlayer& player) { player.key("space"); },
       GameScene::TITLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    PlayApp play(engine::WindowMode::VIRTUAL);
    Main& m = *play.app;
    AutoPlayer player(m, c.options());
    for (const auto& key : play_keys()) EXPECT_FALSE(m.is_accepting(key)) << "before play: " << key.name();

    player.play([](Main& app) { return app.scene() == GameScene::GAME_PLAY; });
    ASSERT_EQ(m.scene(), GameScene::GAME_PLAY);
    for (const auto& key : play_keys()) EXPECT_TRUE(m.is_accepting(key)) << "in play: " << key.name();
    start_stage(m, player);

    c.end(m, player);
    for (const auto& key : play_keys()) EXPECT_FALSE(m.is_accepting(key)) << "after play: " << key.name();
    EXPECT_TRUE(m.is_accepting(engine::pressed(engine::Key::ESCAPE)));
    player.step();
    EXPECT_EQ(m.scene(), c.next);
  }
}

}  // namespace
