// Player names come back from ranking.json, which anyone can edit. They are kept exactly as the
// file has them, and shown without anything that would break a row or reach the text renderer
// as a control character.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/json_io.h"
#include "records/ranking_entry.h"
#include "records/shown_name.h"
#include "support/temp_folder.h"

namespace {

TEST(OutsideNames, ControlCharactersAreLeftOutOfTheShownName) {
  const struct {
    const char* what;
    std::string name, shown;
  } cases[] = {
      {"plain", "太郎 Taro", "太郎 Taro"},
      {"line breaks", "A\nB\r\nC", "ABC"},
      {"tab, escape, bell, NUL", std::string("A\tB\x1b[31mC\x07") + '\0' + "D", "AB[31mCD"},
      {"DEL and C1 controls",
       "A\x7f"
       "B\xc2\x85"
       "C\xc2\x9b"
       "D",
       "ABCD"},
      {"line and paragraph separators",
       "A\xe2\x80\xa8"
       "B\xe2\x80\xa9"
       "C",
       "ABC"},
      {"broken UTF-8 shows a replacement character",
       "A\xe3\x81"
       "B",
       "A\xef\xbf\xbd"
       "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shown_name(c.name), c.shown);
  }
}

TEST(OutsideNames, NamesAreStoredExactlyAsGiven) {
  TempFolder folder;
  const std::vector<std::string> names = {"太郎", "A\nB", std::string("x\x1b") + '\0' + "y",
                                          "../../etc/passwd", ""};
  std::vector<std::shared_ptr<RankingEntry>> entries;
  for (const auto& name : names)
    entries.push_back(std::make_shared<RankingEntry>(1.0, 3, 900.0, false, name));
  write_records(entries, folder / "ranking.json");
  const auto read = read_records<RankingEntry>(folder / "ranking.json");
  ASSERT_EQ(read.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read[i].name, names[i]);
  // The file holds nothing but itself: no file is made from anything inside it.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

}  // namespace
