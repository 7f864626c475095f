// Every message that names a file is one line, whatever the file's name holds: a line break, a
// tab or a terminal's escape in a path is written out, and the rest of the name is left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "engine/context.h"
#include "play/constants.h"
#include "play/replay.h"
#include "records/replay_files.h"
#include "records/shown_name.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The NUL case is built by appending '\0', since a string literal would end at it; every other
// case is a single literal, split only where a hex escape would otherwise swallow the following
// letter.
TEST(MessageLines, ControlCharactersInAPathAreWrittenOut) {
  const struct {
    const char* what;
    std::string path, shown;
  } cases[] = {
      {"plain, Japanese and spaces", "/home/太郎/my replays/a.orvrep", "/home/太郎/my replays/a.orvrep"},
      {"line breaks", "a\nb\r\nc", "a\\nb\\r\\nc"},
      {"tab, escape, bell, NUL", std::string("a\tb\x1b[31mc\x07") + '\0' + "d", "a\\tb\\x1b[31mc\\x07\\x00d"},
      {"DEL and C1 controls",
       "a\x7f"
       "b\xc2\x85"
       "c",
       "a\\x7fb\\u0085c"},
      {"line and paragraph separators",
       "a\xe2\x80\xa8"
       "b\xe2\x80\xa9",
       "a\\u2028b\\u2029"},
      {"a backslash is doubled, so no name reads as an escape", "a\\nb", "a\\\\nb"},
      {"broken UTF-8 shows its bytes",
       "a\xe3\x81"
       "b\xff",
       "a\\xe3\\x81b\\xff"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the case's description, so failures from different rows of the table
    // can be told apart.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown_path(c.path), c.shown);
  }
}

// One line means no LF and no CR; names is the expected escaped path, so an escaped but missing or
// misspelled name still fails.
void expect_one_line(const std::string& message, const std::string& names) {
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_EQ(message.find('\r'), std::string::npos) << message;
  EXPECT_NE(message.find(names), std::string::npos) << message << " does not name " << names;
}

TEST(MessageLines, ReplayAndDataFolderErrorsStayOneLine) {
  TempFolder folder;
  // The folder's name holds a raw line break, so every path beneath it carries one into the
  // messages.
  const fs::path odd = folder / "odd\nname";
  fs::create_directory(odd);
  const std::string shown = shown_path(odd.string());
  put_file(odd / "damaged.orvrep", "ORVNRPLY and not much more");
  // The three names give a short, damaged replay, a FIFO rather than a regular file, and a file
  // that is never created.
  ASSERT_EQ(::mkfifo((odd / "fifo.orvrep").c_str(), 0600), 0);
  for (const char* name : {"damaged.orvrep", "fifo.orvrep", "missing.orvrep"}) {
    SCOPED_TRACE(name);
    try {
      read_replay_file(odd / name, constants::VERSION);
      // Reached only when reading did not throw.
      ADD_FAILURE() << "read";
    } catch (const ReplayError& e) {
      expect_one_line(e.what(), shown + "/" + name);
    }
  }

  const auto context = engine::EngineContext::create();
  // A returned message means the folder was refused: first a path that does not exist, then a
  // regular file.
  const auto missing = use_data_folder(*context, (odd / "missing").string());
  ASSERT_TRUE(missing);
  expect_one_line(*missing, shown + "/missing");
  put_file(odd / "a file", "");
  const auto not_folder = use_data_folder(*context, (odd / "a file").string());
  ASSERT_TRUE(not_folder);
  expect_one_line(*not_folder, shown + "/a file");

  // Command-line errors name the offending argument rather than a path, yet its line break must be
  // escaped the same way.
  expect_one_line(parse_command_line({"stray\nargument"}).error, "stray\\nargument");
  expect_one_line(parse_command_line({"--bad\noption"}).error, "--bad\\noption");
}

}  // namespace
