// Replacing a file whole under every save fault: on failure the old file stays as it was, and
// nothing but the file itself is ever written.
#include <gtest/gtest.h>

#include <filesystem>

#include "atomic_file.h"
#include "save_faults.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(SaveFaults, ReplacingAFileKeepsTheOldOneOnFailureAndTouchesNothingElse) {
  for (const auto& fault : FAULTS) {
    SCOPED_TRACE(fault.name);
    TempFolder folder;
    const fs::path target = folder / "status.json";
    put_file(target, "old contents");
    {
      auto undo = fault.apply(folder.path(), target);
      if (fault.save_fails) {
        EXPECT_THROW(replace_file_atomically(target, "new contents, longer than the limit"), AtomicFileError);
      } else {
        EXPECT_NO_THROW(replace_file_atomically(target, "new contents, longer than the limit"));
      }
    }
    EXPECT_EQ(file_bytes(target), fault.save_fails ? "old contents" : "new contents, longer than the limit");
    if (fs::exists(folder / "victim.txt")) {
      EXPECT_EQ(file_bytes(folder / "victim.txt"), "not a save");
    }
    fs::path tmp = target;
    tmp += ".tmp";
    if (!fs::is_directory(tmp)) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    }
  }
}

}  // namespace
