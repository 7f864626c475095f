// The game's command line: which arguments mean what, which are refused and with what message,
// and the texts the informational options print.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/constants.h"

namespace {

// One row of the table below: the arguments, then the expected help, version and windowed flags,
// folder and error. Rows that expect an error still fill the other fields, but those are never
// compared.
struct Case {
  std::vector<std::string> args;
  bool help, version, windowed;
  std::optional<std::string> data_dir;
  std::string error;  // "" when the arguments are understood
};

}  // namespace

TEST(CommandLine, ReadsEachOptionAndRefusesWhatItDoesNotKnow) {
  const Case cases[] = {
      {{}, false, false, false, std::nullopt, ""},
      {{"--help"}, true, false, false, std::nullopt, ""},
      {{"-h"}, true, false, false, std::nullopt, ""},
      {{"--version"}, false, true, false, std::nullopt, ""},
      {{"--windowed"}, false, false, true, std::nullopt, ""},
      {{"--data", "/opt/my games/orvanel"}, false, false, false, "/opt/my games/orvanel", ""},
      {{"--data=rel/dir"}, false, false, false, "rel/dir", ""},
      {{"--windowed", "--data", "d", "--version"}, false, true, true, "d", ""},
      // A value that looks like an option is still the folder's name.
      {{"--data", "--windowed"}, false, false, false, "--windowed", ""},
      {{"--fullscreen"}, false, false, false, std::nullopt, "unknown option '--fullscreen'"},
      {{"-x"}, false, false, false, std::nullopt, "unknown option '-x'"},
      {{"--Help"}, false, false, false, std::nullopt, "unknown option '--Help'"},
      {{"--windowed", "--bogus", "--help"}, false, false, true, std::nullopt, "unknown option '--bogus'"},
      {{"stage.json"}, false, false, false, std::nullopt, "unexpected argument 'stage.json'"},
      {{"-"}, false, false, false, std::nullopt, "unexpected argument '-'"},
      {{"--data"}, false, false, false, std::nullopt, "option '--data' needs a value: --data DIR"},
      {{"--data="}, false, false, false, std::nullopt, "option '--data' needs a value: --data DIR"},
      {{"--data", ""}, false, false, false, std::nullopt, "option '--data' needs a value: --data DIR"},
      {{"--windowed=yes"}, false, false, false, std::nullopt, "option '--windowed' takes no value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Brackets show each argument's bounds in a failure message, so {"--data", ""} shows as
    // "[--data][]" and an empty value stays visible.
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine got = parse_command_line(c.args);
    EXPECT_EQ(got.error, c.error) << shown;
    // A refused command line is judged by its message alone, since the flags it set before the
    // fault need not be kept.
    if (!c.error.empty()) continue;
    EXPECT_EQ(got.help, c.help) << shown;
    EXPECT_EQ(got.version, c.version) << shown;
    EXPECT_EQ(got.windowed, c.windowed) << shown;
    EXPECT_EQ(got.data_dir, c.data_dir) << shown;
  }
}

TEST(CommandLine, UsageFitsOneScreenAndNamesEveryOption) {
  const std::string usage = usage_text("orvanel");
  // rfind with position 0 only matches at the very start, so a result of 0 means the text begins
  // with this header.
  EXPECT_EQ(usage.rfind("Usage: orvanel [OPTION]...\n", 0), 0u);
  for (const char* option : {"--help", "--version", "--windowed", "--data DIR"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  int lines = 0;
  size_t longest = 0, start = 0;
  // Counts only lines that end in '\n' and measures each without its newline: "ab\ncde\n" gives 2
  // lines, the longest 3 characters long.
  for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
    longest = std::max(longest, end - start);
  // 24 lines and 90 columns are the limits the usage text has to stay within.
  EXPECT_LE(lines, 24);
  EXPECT_LE(longest, 90u);
}

TEST(CommandLine, VersionIsTheOneTheVersionScreenShows) {
  EXPECT_EQ(version_text(),
            std::string("Orvanel Version ") + constants::VERSION + "\n" + constants::COPYRIGHT + "\n");
  // The build's version has the four parts the screen shows.
  const std::string v = constants::VERSION;
  EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 3) << v;
}

TEST(CommandLine, StatusOfTheAnswersThatDoNotStartTheGame) {
  // Both streams are captured before any call so that everything the four answers print can be
  // compared afterwards.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(answer_without_playing(parse_command_line({"--help"}), "orvanel"), 0);
  EXPECT_EQ(answer_without_playing(parse_command_line({"--version"}), "orvanel"), 0);
  // An unknown option ends with status 2, while an option that starts the game, such as
  // --windowed, gives no status.
  EXPECT_EQ(answer_without_playing(parse_command_line({"--nope"}), "orvanel"), 2);
  EXPECT_EQ(answer_without_playing(parse_command_line({"--windowed"}), "orvanel"), std::nullopt);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  // Standard output holds the help's usage and then the version text, in call order, and nothing
  // from the other two calls.
  EXPECT_EQ(out, usage_text("orvanel") + version_text());
  // The error comes first, on a line of its own, then the usage.
  EXPECT_EQ(err, "orvanel: unknown option '--nope'\n\n" + usage_text("orvanel"));
}
