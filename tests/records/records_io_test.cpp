// Reading and writing the two save files: exact bytes, files that can't be read at all, records
// that can't be used (each costing only itself), round trips and the file that must survive a
// failed write.
#include <gtest/gtest.h>

#include <optional>

#include "records/atomic_file.h"
#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/status.h"
#include "support/temp_folder.h"

namespace {

// Two saves: one using every number rule, one with defaults and no stored camera views.
const char* const STATUS_GOLDEN = R"golden(
[
  {
    "is_new_game": false,
    "bgm_volume": 40,
    "paddle_color": 3,
    "paddle_transparency": 0.30000000000000004,
    "vertical_mouse_sensitivity": 2700,
    "horizontal_mouse_sensitivity": 4400,
    "last_cleared_datetime": 1e+16,
    "last_cleared_stage": 12,
    "total_clear_time": 1e-05,
    "last_stage_balls": 1,
    "is_hard_mode": true,
    "is_paddle_expanding": true,
    "is_paddle_shrinking": false,
    "is_ball_accelerating": false,
    "is_ball_decelerating": false,
    "camera_angles": {
      "1": [
        270.0,
        0.0,
        120.0
      ],
      "3": [
        301.5,
        -12.25,
        80.0
      ]
    }
  },
  {
    "is_new_game": false,
    "bgm_volume": 15,
    "paddle_color": 0,
    "paddle_transparency": 0.3,
    "vertical_mouse_sensitivity": 2600,
    "horizontal_mouse_sensitivity": 4500,
    "last_cleared_datetime": 1765432109.5,
    "last_cleared_stage": 0,
    "total_clear_time": 0.0,
    "last_stage_balls": 2,
    "is_hard_mode": false,
    "is_paddle_expanding": false,
    "is_paddle_shrinking": false,
    "is_ball_accelerating": false,
    "is_ball_decelerating": false,
    "camera_angles": {}
  }
])golden";

const char* const RANKING_GOLDEN = R"golden(
[
  {
    "last_cleared_datetime": 1765432109.25,
    "last_cleared_stage": 13,
    "total_clear_time": 900.0,
    "is_hard_mode": false,
    "name": "\u592a\u90ce",
    "rank": 1
  },
  {
    "last_cleared_datetime": 1765000000.0,
    "last_cleared_stage": 12,
    "total_clear_time": 580.5,
    "is_hard_mode": true,
    "name": "a\ud83d\ude00 \"q\\",
    "rank": 2
  },
  {
    "last_cleared_datetime": 1.5e-07,
    "last_cleared_stage": 1,
    "total_clear_time": 270.0,
    "is_hard_mode": true,
    "name": "",
    "rank": 0
  }
])golden";

// Raw strings above begin with the line break after the opening delimiter.
std::string golden(const char* text) { return std::string(text + 1); }

// Builds, in file order, the records whose written bytes must equal STATUS_GOLDEN; every field
// left unset keeps its Status default, which is what the golden's second record shows.
std::vector<std::shared_ptr<Status>> golden_status_records() {
  auto played = std::make_shared<Status>(false);
  played->bgm_volume = 40;
  played->paddle_color = 3;
  // 0.1 + 0.2 is not the double nearest 0.3, so the writer needs 17 significant digits
  // (0.30000000000000004) to read it back exactly, while the second record's 0.3 is written short.
  played->paddle_transparency = 0.1 + 0.2;  // what the slider's steps give
  played->vertical_mouse_sensitivity = 2700;
  played->horizontal_mouse_sensitivity = 4400;
  // 1e16 and 1e-05 make the writer use exponent form, which the golden holds as "1e+16" and
  // "1e-05".
  played->last_cleared_datetime = 1e16;
  played->last_cleared_stage = 12;
  played->total_clear_time = 1e-05;
  played->last_stage_balls = 1;
  played->is_hard_mode = true;
  played->is_paddle_expanding = true;
  // Keys 1 and 3 are written as the string keys "1" and "3", in ascending order.
  played->camera_angles = {{1, {270.0, 0.0, 120.0}}, {3, {301.5, -12.25, 80.0}}};
  // Only the time stamp is set, so its camera_angles map stays empty and is written as {}.
  auto fresh = std::make_shared<Status>(false);
  fresh->last_cleared_datetime = 1765432109.5;
  return {played, fresh};
}

std::vector<std::shared_ptr<RankingEntry>> golden_ranking_records() {
  return {std::make_shared<RankingEntry>(1765432109.25, 13, 900.0, false, "太郎", 1),
          std::make_shared<RankingEntry>(1765000000.0, 12, 580.5, true, "a\xF0\x9F\x98\x80 \"q\\", 2),
          std::make_shared<RankingEntry>(1.5e-07, 1, 270.0, true)};
}

// Copies each pointed-to record into a value, so that read_records results can be compared with
// the pointer vectors the writer takes.
template <class Record>
std::vector<Record> values(const std::vector<std::shared_ptr<Record>>& records) {
  std::vector<Record> out;
  for (const auto& r : records) out.push_back(*r);
  return out;
}

// Ranking equality ignores name and rank; the files must keep them too.
void expect_same_entries(const std::vector<RankingEntry>& actual, const std::vector<RankingEntry>& expected) {
  // Sizes are checked first, so the loop never indexes past either vector.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    // The index streamed after each check names the failing entry in the output.
    EXPECT_EQ(actual[i], expected[i]) << i;
    EXPECT_EQ(actual[i].name, expected[i].name) << i;
    EXPECT_EQ(actual[i].rank, expected[i].rank) << i;
  }
}

}  // namespace

TEST(RecordFiles, StatusFileIsWrittenByteForByte) {
  TempFolder folder;
  write_records(golden_status_records(), folder / "status.json");
  // The whole file is compared, so indentation, member order and the lack of a final line break
  // all count; golden() has already dropped the raw string's leading line break.
  EXPECT_EQ(file_bytes(folder / "status.json"), golden(STATUS_GOLDEN));
  // After a successful write the temporary file must be gone, leaving only the target.
  EXPECT_FALSE(std::filesystem::exists(temporary_path_for(folder / "status.json")));
}

TEST(RecordFiles, RankingFileIsWrittenByteForByte) {
  TempFolder folder;
  write_records(golden_ranking_records(), folder / "ranking.json");
  EXPECT_EQ(file_bytes(folder / "ranking.json"), golden(RANKING_GOLDEN));
}

TEST(RecordFiles, EmptySequenceIsWrittenAsEmptyArray) {
  TempFolder folder;
  write_records(std::vector<std::shared_ptr<Status>>{}, folder / "status.json");
  // An empty vector writes exactly "[]", with none of the indentation the filled files have, and
  // reading it back gives no records rather than an error.
  EXPECT_EQ(file_bytes(folder / "status.json"), "[]");
  EXPECT_TRUE(read_records<Status>(folder / "status.json").empty());
}

TEST(RecordFiles, GoldenFilesReadBackToTheSameRecords) {
  TempFolder folder;
  put_file(folder / "status.json", golden(STATUS_GOLDEN));
  put_file(folder / "ranking.json", golden(RANKING_GOLDEN));
  // Status equality covers every field, camera_angles included; ranking entries go through
  // expect_same_entries because their == skips name and rank.
  EXPECT_EQ(read_records<Status>(folder / "status.json"), values(golden_status_records()));
  expect_same_entries(read_records<RankingEntry>(folder / "ranking.json"), values(golden_ranking_records()));
}

TEST(RecordFiles, ReadingTakesAnyMemberOrderIntegersForRealsAndDefaultsForAbsentMembers) {
  TempFolder folder;
  put_file(folder / "status.json",
           R"([{"camera_angles": {"3": [10, 20, 30.5]}, "total_clear_time": 600, "is_new_game": false},
                      {"is_new_game": true}])");
  const auto statuses = read_records<Status>(folder / "status.json");
  ASSERT_EQ(statuses.size(), 2u);
  // Only the two present members are set on top of Status(false), so every absent member must come
  // back at the value Status(false) holds.
  Status expected(false);
  expected.total_clear_time = 600.0;
  expected.camera_angles[3] = {10.0, 20.0, 30.5};
  EXPECT_EQ(statuses[0], expected);
  // Every record of the file is a saved game, whatever it says; no camera_angles: an empty map.
  EXPECT_EQ(statuses[1], Status(false));
  EXPECT_TRUE(statuses[1].camera_angles.empty());

  put_file(folder / "ranking.json",
           R"([{"is_hard_mode": true, "total_clear_time": 12, "last_cleared_stage": 2,
                       "last_cleared_datetime": 1700000000}])");
  // The entry has no name or rank, yet must match one built without them; 1700000000 and 12 are
  // integers read into doubles.
  expect_same_entries(read_records<RankingEntry>(folder / "ranking.json"),
                      {RankingEntry(1.7e9, 2, 12.0, true)});
}

TEST(RecordFiles, NonAsciiTextAndRecordsBeyondTheLimitsAreKeptAsRead) {
  TempFolder folder;
  std::string text = "[";
  for (int i = 0; i < 5; ++i)
    text += std::string(i ? "," : "") + R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 3,
                                           "total_clear_time": 2.0, "is_hard_mode": false, "name": "花子"})";
  text += "]";
  put_file(folder / "ranking.json", text);
  // All five records come back, the last with its non-ASCII name as the same UTF-8 bytes.
  const auto entries = read_records<RankingEntry>(folder / "ranking.json");
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[4].name, "花子");
}

TEST(RecordFiles, AStoredCameraViewComesBackUnderItsDigit) {
  TempFolder folder;
  auto saved = std::make_shared<Status>(false);
  saved->camera_angles[3] = {300.0, 15.0, 90.0};
  write_records(std::vector{saved}, folder / "status.json");
  const auto loaded = read_records<Status>(folder / "status.json");
  ASSERT_EQ(loaded.size(), 1u);
  // The count is checked first, so at() below cannot throw on a missing key.
  ASSERT_EQ(loaded[0].camera_angles.count(3), 1u);
  EXPECT_EQ(loaded[0].camera_angles.at(3), (CameraAngle{300.0, 15.0, 90.0}));
  // Beyond the one view, the whole record must also survive the round trip.
  EXPECT_EQ(loaded[0], *saved);
}

TEST(RecordFiles, AFileThatIsNotOneArrayCannotBeReadAtAll) {
  const char* const valid_status = R"({"is_new_game": false})";
  const char* const valid_entry =
      R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false})";
  const struct {
    const char* what;
    std::optional<std::string> status_text;  // nullopt: no file at all
    std::optional<std::string> ranking_text;
  } cases[] = {
      {"missing file", std::nullopt, std::nullopt},
      {"not JSON", "not json at all", "{]"},
      {"array not closed", std::string("[") + valid_status + ",", std::string("[") + valid_entry},
      {"string not closed", R"([{"is_new_game": false, "x": "abc])", R"([")"},
      {"empty file", "", " \n"},
      {"trailing text", std::string("[") + valid_status + "] x", std::string("[") + valid_entry + "] []"},
      {"top level not an array", valid_status, valid_entry},
  };
  for (const auto& c : cases) {
    // A fresh folder per case, so no file from an earlier case is read instead.
    TempFolder folder;
    if (c.status_text) put_file(folder / "status.json", *c.status_text);
    if (c.ranking_text) put_file(folder / "ranking.json", *c.ranking_text);
    // A file that is not one whole JSON array throws JsonIoError for the whole read, unlike a bad
    // element inside a good array, which costs only that element.
    EXPECT_THROW(read_records<Status>(folder / "status.json"), JsonIoError) << c.what;
    EXPECT_THROW(read_records<RankingEntry>(folder / "ranking.json"), JsonIoError) << c.what;
  }
}

// Each bad element stands between two good records, one of them out of range: the read keeps both
// (brought into range) and leaves out the bad one alone. A member the game does not know is a later
// version's field, not a fault: that record is kept.
TEST(RecordFiles, OneBadRecordCostsOnlyItself) {
  // Nested arrays two hundred thousand brackets long, placed as a member value; the element must
  // be dropped while its neighbours still read.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  const struct {
    const char* what;
    std::string status_element;
    std::string ranking_element;
    // Whether the middle element survives; only the unknown-member case sets it.
    bool is_kept;
  } cases[] = {
      {"a real for an integer", R"({"is_new_game": false, "last_cleared_stage": 19.5})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 19.5, "total_clear_time": 2.0, "is_hard_mode": false})",
       false},
      {"text for a number", R"({"is_new_game": false, "total_clear_time": "600"})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "rank": "1"})",
       false},
      {"a number for a flag", R"({"is_new_game": 0})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": 1})",
       false},
      {"null", R"({"is_new_game": false, "camera_angles": null})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "name": null})",
       false},
      {"an integer beyond the field", R"({"is_new_game": false, "last_cleared_stage": 4294967296})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "rank": -2147483649})",
       false},
      {"a real too large for a double", R"({"is_new_game": false, "total_clear_time": 1e400})",
       R"({"last_cleared_datetime": 1e999, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false})",
       false},
      {"a missing field", R"({"bgm_volume": 15})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "is_hard_mode": false})", false},
      {"a camera key that is no number", R"({"is_new_game": false, "camera_angles": {"x": [1, 2, 3]}})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "name": ["A"]})",
       false},
      {"a NaN literal", R"({"is_new_game": false, "total_clear_time": NaN})",
       R"({"last_cleared_datetime": NaN, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false})",
       false},
      {"an Infinity literal", R"({"is_new_game": false, "paddle_transparency": -Infinity})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": Infinity, "is_hard_mode": false})",
       false},
      {"broken JSON inside the braces", R"({"is_new_game": false,, "bgm_volume" 15})",
       R"({"last_cleared_datetime": 1.0 "last_cleared_stage": 1})", false},
      {"not an object", "1", R"(["last_cleared_datetime", 1.0])", false},
      {"nothing between two commas", "", "  ", false},
      {"nested a hundred thousand deep", R"({"is_new_game": false, "x": )" + deep + "}",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "x": )" +
           deep + "}",
       false},
      {"an unknown member", R"({"is_new_game": false, "lives": 3, "future": {"a": [1, {"b": null}]}})",
       R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "score": 1})",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The middle element is spliced between two records with its commas; for "nothing between two
    // commas" the text becomes "...150}, , {...", leaving an empty element.
    const auto saves = read_records_from_text<Status>(
        R"([{"is_new_game": false, "last_cleared_stage": 3, "bgm_volume": 150},)" + c.status_element +
        R"(, {"is_new_game": false, "last_cleared_stage": 8}])");
    // Three records when kept, two otherwise, and dropped counts the element left out.
    ASSERT_EQ(saves.records.size(), c.is_kept ? 3u : 2u);
    EXPECT_EQ(saves.dropped, c.is_kept ? 0u : 1u);
    EXPECT_EQ(saves.records.front().last_cleared_stage, 3);
    // The first record's bgm_volume of 150 comes back as 100.
    EXPECT_EQ(saves.records.front().bgm_volume, 100);  // the ranges still apply to what is kept
    EXPECT_EQ(saves.records.back().last_cleared_stage, 8);

    const auto ranking = read_records_from_text<RankingEntry>(
        R"([{"last_cleared_datetime": 1.0, "last_cleared_stage": 40, "total_clear_time": 2.0, "is_hard_mode": false},)" +
        c.ranking_element +
        R"(, {"last_cleared_datetime": 3.0, "last_cleared_stage": 5, "total_clear_time": 4.0, "is_hard_mode": true, "name": "B"}])");
    ASSERT_EQ(ranking.records.size(), c.is_kept ? 3u : 2u);
    EXPECT_EQ(ranking.dropped, c.is_kept ? 0u : 1u);
    // The first entry's last_cleared_stage of 40 comes back as 20: the out-of-range value is
    // brought into range, not dropped.
    EXPECT_EQ(ranking.records.front().last_cleared_stage, 20);
    EXPECT_EQ(ranking.records.back().name, "B");
  }
}

// Elements are found by their brackets and quotes, whatever a name holds: brackets, commas and
// escaped quotes inside text, a byte order mark and any JSON whitespace around the array.
TEST(RecordFiles, ElementsAreFoundPastBracketsAndQuotesInsideText) {
  // The text opens with a byte order mark and mixed whitespace; the first name holds ], [, {, an
  // escaped quote and a backslash, so the scanner must know when it is inside a string and skip
  // escaped quotes, or that ] would end the array early.
  const auto ranking = read_records_from_text<RankingEntry>(
      "\xEF\xBB\xBF \r\n\t[\n"
      R"({"last_cleared_datetime": 1.0, "last_cleared_stage": 1, "total_clear_time": 2.0, "is_hard_mode": false, "name": "a],[{\"\\"},)"
      "\n"
      R"({"last_cleared_datetime": 2.0, "last_cleared_stage": 2, "total_clear_time": 3.0, "is_hard_mode": false, "name": "}}]"}])"
      "\n ");
  ASSERT_EQ(ranking.records.size(), 2u);
  EXPECT_EQ(ranking.dropped, 0u);
  EXPECT_EQ(ranking.records[0].name, "a],[{\"\\");
  EXPECT_EQ(ranking.records[1].name, "}}]");
  // Whitespace inside the brackets is still an empty array: no records and nothing dropped.
  EXPECT_TRUE(read_records_from_text<Status>(" [ ] ").records.empty());
  EXPECT_EQ(read_records_from_text<Status>("[ ]").dropped, 0u);
}

TEST(RecordFiles, CameraAnglesMustHaveDecimalKeysAndThreeNumbers) {
  const struct {
    const char* angles;
    bool is_valid;
  } cases[] = {
      {R"({"1": [270, 0, 120], "9": [0.5, -1, 2]})", true},
      {R"({"+4": [1, 2, 3], "-2": [1, 2, 3], "07": [1, 2, 3]})", true},  // decimal integers, odd but readable
      {R"({"x": [1, 2, 3]})", false},
      {R"({"1.5": [1, 2, 3]})", false},
      {R"({"": [1, 2, 3]})", false},
      {R"({" 1": [1, 2, 3]})", false},
      {R"({"1 ": [1, 2, 3]})", false},
      {R"({"-": [1, 2, 3]})", false},
      {R"({"99999999999": [1, 2, 3]})", false},
      {R"({"1": [1, 2]})", false},
      {R"({"1": [1, 2, 3, 4]})", false},
      {R"({"1": [1, "2", 3]})", false},
      {R"({"1": {"0": 1}})", false},
      {R"([[1, 2, 3]])", false},
  };
  // Each case gets its own folder and file.
  for (const auto& c : cases) {
    TempFolder folder;
    put_file(folder / "status.json",
             std::string(R"([{"is_new_game": false, "camera_angles": )") + c.angles + "}]");
    // A record with a broken view is left out; the file itself is still read.
    EXPECT_EQ(read_records<Status>(folder / "status.json").size(), c.is_valid ? 1u : 0u) << c.angles;
  }
}

TEST(RecordFiles, AFailedWriteLeavesThePreviousFileByteForByte) {
  TempFolder folder;
  const auto path = folder / "ranking.json";
  put_file(path, golden(RANKING_GOLDEN));
  // The temporary file cannot be created where a folder of that name stands.
  std::filesystem::create_directory(temporary_path_for(path));
  const std::vector<std::shared_ptr<RankingEntry>> changed = {
      std::make_shared<RankingEntry>(5.0, 20, 1.0, false)};
  EXPECT_THROW(write_records(changed, path), JsonIoError);
  EXPECT_EQ(file_bytes(path), golden(RANKING_GOLDEN));

  // Nor does a value the format cannot hold touch the file.
  auto broken = std::make_shared<Status>(false);
  // Infinity has no JSON form, so the write must throw and leave the existing status.json as it
  // was.
  broken->total_clear_time = std::numeric_limits<double>::infinity();
  put_file(folder / "status.json", golden(STATUS_GOLDEN));
  EXPECT_THROW(write_records(std::vector{broken}, folder / "status.json"), JsonIoError);
  EXPECT_EQ(file_bytes(folder / "status.json"), golden(STATUS_GOLDEN));
  // The failed write also leaves no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(temporary_path_for(folder / "status.json")));
}
