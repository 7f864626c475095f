// Saving progress and placing results in the ranking.
#include <gtest/gtest.h>

#include "records/records.h"

namespace {

// Builds a save that is not a new game, dated `saved_at`; that time is how the tests below tell
// saves apart and read their order, while the pointer itself is what later identity checks
// compare.
std::shared_ptr<Status> saved_game(double saved_at) {
  auto status = std::make_shared<Status>(false);
  status->last_cleared_datetime = saved_at;
  return status;
}

// Lists the save times in list order, so a whole order can be checked against one vector.
std::vector<double> save_times(const std::vector<std::shared_ptr<Status>>& saves) {
  std::vector<double> times;
  for (const auto& s : saves) times.push_back(s->last_cleared_datetime);
  return times;
}

// A stage clear with one ball left, leaving the effect members at their defaults, for tests that
// care only about stage, time and date.
ClearedStage cleared(int stage, double clear_time, double now) {
  return ClearedStage{.stage = stage, .clear_time = clear_time, .balls_left = 1, .now = now};
}

}  // namespace

TEST(SavingProgress, ClearingStageOneOfANewGameAddsItInFront) {
  std::vector<std::shared_ptr<Status>> saves = {saved_game(100.0), saved_game(50.0)};
  auto game = std::make_shared<Status>(true);
  game->total_clear_time = 0.0;
  // The clear adds its time to the total (0.0 + 42.5 = 42.5), takes `now` as the save time, and
  // turns each effect into its flag: EXPANDING sets only `is_paddle_expanding`, DECELERATING only
  // `is_ball_decelerating`.
  record_cleared_stage(*game, ClearedStage{.stage = 1,
                                           .clear_time = 42.5,
                                           .balls_left = 3,
                                           .paddle_effect = PaddleEffect::EXPANDING,
                                           .speed_effect = SpeedEffect::DECELERATING,
                                           .now = 200.0});
  // Filing the game is what clears `is_new_game`; dated 200, it sorts ahead of the saves dated 100
  // and 50.
  file_saved_game(saves, game);

  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves.front(), game);  // the same record, so later changes reach the list
  EXPECT_FALSE(game->is_new_game);
  EXPECT_EQ(game->last_cleared_stage, 1);
  EXPECT_EQ(game->last_stage_balls, 3);
  EXPECT_EQ(game->total_clear_time, 42.5);
  EXPECT_EQ(game->last_cleared_datetime, 200.0);
  EXPECT_TRUE(game->is_paddle_expanding);
  EXPECT_FALSE(game->is_paddle_shrinking);
  EXPECT_FALSE(game->is_ball_accelerating);
  EXPECT_TRUE(game->is_ball_decelerating);
  EXPECT_EQ(save_times(saves), (std::vector{200.0, 100.0, 50.0}));
}

// Each effect is saved as its two flags and read back as the same one value.
TEST(SavingProgress, EveryPairOfEffectsComesBackAsItWasSaved) {
  // All nine paddle and speed combinations, NONE included, go through the flags and back.
  for (const PaddleEffect paddle : {PaddleEffect::NONE, PaddleEffect::EXPANDING, PaddleEffect::SHRINKING}) {
    for (const SpeedEffect speed :
         {SpeedEffect::NONE, SpeedEffect::ACCELERATING, SpeedEffect::DECELERATING}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(paddle)) + "/" + std::to_string(static_cast<int>(speed)));
      Status game(true);
      take_effects(game, paddle, speed);
      EXPECT_EQ(paddle_effect_of(game), paddle);
      EXPECT_EQ(speed_effect_of(game), speed);
      // Neither pair ever has both flags set, so reading the flags back can't be ambiguous.
      EXPECT_FALSE(game.is_paddle_expanding && game.is_paddle_shrinking);
      EXPECT_FALSE(game.is_ball_accelerating && game.is_ball_decelerating);
    }
  }
}

TEST(SavingProgress, AnEleventhGameDropsTheOldestSave) {
  std::vector<std::shared_ptr<Status>> saves;
  // Ten saves dated 100 to 109 fill every slot.
  for (int i = 0; i < 10; ++i) saves.push_back(saved_game(100.0 + i));
  const auto oldest = saves.front();
  auto game = std::make_shared<Status>(true);
  record_cleared_stage(*game, cleared(1, 30.0, 500.0));
  // The game dated 500 goes in front, and the cut back to ten drops the save dated 100, so 101
  // ends up last.
  file_saved_game(saves, game);

  ASSERT_EQ(saves.size(), 10u);
  EXPECT_EQ(saves.front(), game);
  EXPECT_EQ(std::find(saves.begin(), saves.end(), oldest), saves.end());
  EXPECT_EQ(saves.back()->last_cleared_datetime, 101.0);
}

// Dated in the future (a clock set back, saves from another machine), the others would all be
// "newer" than the game just saved: the cut drops the oldest of them instead.
TEST(SavingProgress, TheGameJustSavedIsKeptWhateverTheDatesOfTheOthers) {
  std::vector<std::shared_ptr<Status>> saves;
  for (int i = 0; i < 10; ++i) saves.push_back(saved_game(4102444800.0 + i));  // 2100
  auto game = std::make_shared<Status>(true);
  // The game is dated before all ten others, so it sorts last, and the slot it needs comes from
  // the oldest of the others.
  record_cleared_stage(*game, cleared(2, 30.0, 1700000000.0));
  file_saved_game(saves, game);

  ASSERT_EQ(saves.size(), 10u);
  EXPECT_EQ(saves.back(), game);
  // Newest first: the front is the +9 save, and index 8 holds +1 because +0 was the one dropped.
  EXPECT_EQ(saves.front()->last_cleared_datetime, 4102444809.0);
  EXPECT_EQ(saves[8]->last_cleared_datetime, 4102444801.0);
}

TEST(SavingProgress, AContinuedGameIsUpdatedInPlaceAndMovesToTheFront) {
  std::vector<std::shared_ptr<Status>> saves = {saved_game(300.0), saved_game(200.0), saved_game(100.0)};
  const auto continued = saves[2];
  continued->last_cleared_stage = 4;
  continued->total_clear_time = 400.0;
  // Resuming from stage 4 with 400 seconds, clearing stage 5 in 80 gives a total of 480 and a save
  // time of 400.
  record_cleared_stage(*continued, cleared(5, 80.0, 400.0));
  // The record is already in the list, so it takes no new slot; its new time of 400 moves it from
  // last to first.
  file_saved_game(saves, continued);

  ASSERT_EQ(saves.size(), 3u);
  EXPECT_EQ(saves.front(), continued);
  EXPECT_EQ(continued->last_cleared_stage, 5);
  EXPECT_EQ(continued->total_clear_time, 480.0);
  EXPECT_EQ(save_times(saves), (std::vector{400.0, 300.0, 200.0}));
}

TEST(SavingProgress, SavesWithEqualTimesKeepTheirOrder) {
  std::vector<std::shared_ptr<Status>> saves = {saved_game(100.0), saved_game(100.0), saved_game(300.0)};
  const auto first = saves[0];
  const auto second = saves[1];
  auto game = std::make_shared<Status>(true);
  record_cleared_stage(*game, cleared(1, 1.0, 100.0));
  // The 300 save leads; of the three dated 100, the two already there keep their order and the new
  // game comes after them.
  file_saved_game(saves, game);
  EXPECT_EQ(saves[1], first);
  EXPECT_EQ(saves[2], second);
  EXPECT_EQ(saves[3], game);
}

TEST(SavingProgress, AFinishedGameIsRemovedByIdentity) {
  std::vector<std::shared_ptr<Status>> saves = {saved_game(300.0), saved_game(200.0)};
  const auto finished = saves[1];
  // An equal copy under another pointer is not the same save: removal returns false and leaves the
  // list alone.
  const auto look_alike = std::make_shared<Status>(*finished);
  EXPECT_FALSE(remove_saved_game(saves, look_alike));
  EXPECT_EQ(saves.size(), 2u);
  EXPECT_TRUE(remove_saved_game(saves, finished));
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]->last_cleared_datetime, 300.0);
}

namespace {

// The three values a result is ranked by besides its save time; `hard` picks the mode.
struct Result {
  int stage;
  double time;
  bool hard = false;
};

// The name "p" and rank 1 only fill the constructor; the ranking code sets rank and name on the
// entry it places.
std::shared_ptr<RankingEntry> entry(const Result& r, double saved_at) {
  return std::make_shared<RankingEntry>(saved_at, r.stage, r.time, r.hard, "p", 1);
}

// A finished game carrying the same stage, time, mode and save time that a ranking entry holds.
Status game(const Result& r, double saved_at) {
  Status status(false);
  status.last_cleared_stage = r.stage;
  status.total_clear_time = r.time;
  status.is_hard_mode = r.hard;
  status.last_cleared_datetime = saved_at;
  return status;
}

}  // namespace

TEST(Ranking, OrderIsMoreStagesThenLessTimeWithTheNewEntryRanked) {
  const struct {
    const char* what;
    std::vector<Result> existing;
    Result result;
    // Only the entries of the result's own mode are compared, and a rank of 0 expects no entry
    // back.
    std::vector<std::pair<int, double>> expected_order;  // (stage, time) of the result's mode
    int expected_rank;                                   // 0: not entered
  } cases[] = {
      {"first result", {}, {3, 100.0}, {{3, 100.0}}, 1},
      {"less time ranks above", {{12, 600.0}}, {12, 580.5}, {{12, 580.5}, {12, 600.0}}, 1},
      {"more stages rank above",
       {{12, 580.5}, {12, 600.0}},
       {13, 900.0},
       {{13, 900.0}, {12, 580.5}, {12, 600.0}},
       1},
      {"equal result just below",
       {{12, 600.0}, {10, 50.0}},
       {12, 600.0},
       {{12, 600.0}, {12, 600.0}, {10, 50.0}},
       2},
      {"fourth best not entered",
       {{5, 10.0}, {5, 20.0}, {5, 30.0}},
       {5, 40.0},
       {{5, 10.0}, {5, 20.0}, {5, 30.0}},
       0},
      {"third pushes the old third out",
       {{5, 10.0}, {5, 20.0}, {5, 30.0}},
       {5, 25.0},
       {{5, 10.0}, {5, 20.0}, {5, 25.0}},
       3},
  };
  // Each case starts from an empty ranking; existing entries are dated 1000, 1001 and so on, so
  // none matches a result saved at 5000.
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<RankingEntry>> ranking;
    double saved_at = 1000.0;
    for (const auto& r : c.existing) ranking.push_back(entry(r, saved_at++));
    // Returns the entry made for the result, or null when the result doesn't reach the top three
    // of its mode.
    const auto placed = place_in_ranking(ranking, game(c.result, 5000.0));

    std::vector<std::pair<int, double>> order;
    for (const auto& e : ranking) order.emplace_back(e->last_cleared_stage, e->total_clear_time);
    EXPECT_EQ(order, c.expected_order) << c.what;
    if (c.expected_rank == 0) {
      EXPECT_EQ(placed, nullptr) << c.what;
    } else {
      ASSERT_NE(placed, nullptr) << c.what;
      EXPECT_EQ(placed->rank, c.expected_rank) << c.what;
      EXPECT_EQ(ranking[c.expected_rank - 1], placed) << c.what;  // waits for its name inside the list
      EXPECT_EQ(placed->name, "") << c.what;
      EXPECT_EQ(placed->last_cleared_datetime, 5000.0) << c.what;
    }
  }
}

TEST(Ranking, TheModeRankedComesFirstAndTheOtherModeIsLeftAlone) {
  std::vector<std::shared_ptr<RankingEntry>> ranking;
  // Four hard-mode entries, as a hand-edited file might hold; the normal mode has two.
  for (int i = 0; i < 4; ++i) ranking.push_back(entry({10 - i, 100.0, true}, 10.0 + i));
  ranking.push_back(entry({3, 50.0, false}, 20.0));
  ranking.push_back(entry({8, 70.0, false}, 21.0));

  // A normal result of 5 stages in 60 seconds falls between 8 and 3, so it ranks second; the
  // normal mode moves to the front of the list, and all four hard entries stay in their order, not
  // cut down to three.
  const auto placed = place_in_ranking(ranking, game({5, 60.0, false}, 99.0));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->rank, 2);
  std::vector<std::tuple<bool, int>> order;
  for (const auto& e : ranking) order.emplace_back(e->is_hard_mode, e->last_cleared_stage);
  EXPECT_EQ(order, (std::vector<std::tuple<bool, int>>{
                       {false, 8}, {false, 5}, {false, 3}, {true, 10}, {true, 9}, {true, 8}, {true, 7}}));
}

TEST(Ranking, AResultAlreadyRankedIsNotRankedAgain) {
  std::vector<std::shared_ptr<RankingEntry>> ranking = {entry({6, 300.0}, 77.0)};
  ranking[0]->name = "太郎";
  // A continued game lost again without a new clear: the same four values.
  EXPECT_EQ(place_in_ranking(ranking, game({6, 300.0}, 77.0)), nullptr);
  ASSERT_EQ(ranking.size(), 1u);
  EXPECT_EQ(ranking[0]->name, "太郎");
  // After a further clear it has a new save time and may stand beside its earlier entry.
  const auto again = place_in_ranking(ranking, game({7, 380.0}, 88.0));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0], again);
}
