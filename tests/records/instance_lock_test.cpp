// One game per saves folder: the lock beside the saves is held by the first game for as long as it
// runs, refused to a second, free again once the first has ended however it ended, and never taken
// through a link or on something that is not a regular file.
#include "records/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"

namespace {

using State = InstanceLock::State;
namespace fs = std::filesystem;

TEST(InstanceLock, TheFirstHoldsItAndASecondIsRefused) {
  TempFolder folder;
  const fs::path file = folder / LOCK_FILE_NAME;
  const mode_t previous_mask = ::umask(022);
  {
    InstanceLock first(file);
    ASSERT_EQ(first.state(), State::HELD) << first.problem();
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    // Another game (its own opening of the file) finds it held, as often as it asks.
    EXPECT_EQ(InstanceLock(file).state(), State::TAKEN);
    EXPECT_EQ(InstanceLock(file).state(), State::TAKEN);
    EXPECT_EQ(first.state(), State::HELD);
  }
  ::umask(previous_mask);
  // The first has ended: the file stays, and the next game takes it.
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(InstanceLock(file).state(), State::HELD);
}

// A game killed outright leaves the folder free for the next one: the lock went with it.
TEST(InstanceLock, AKilledGameLeavesNothingToClearAway) {
  TempFolder folder;
  const fs::path file = folder / LOCK_FILE_NAME;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only plain system calls after fork: the lock as the game takes it, then wait to be killed.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(held, 'y');
  EXPECT_EQ(InstanceLock(file).state(), State::TAKEN);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(InstanceLock(file).state(), State::HELD);
}

// Where no lock can be had the game still starts (UNUSABLE, with a reason), and nothing standing
// at the lock's name is followed, opened for long or changed.
TEST(InstanceLock, NoLockWhereNoneCanBeHad) {
  TempFolder folder;
  const fs::path file = folder / LOCK_FILE_NAME;
  const fs::path elsewhere = folder / "the player's file";
  put_file(elsewhere, "mine");
  const struct {
    const char* what;
    void (*make)(const fs::path& file, const fs::path& elsewhere);
  } cases[] = {
      {"a folder that does not exist", nullptr},
      {"a link to a file", [](const fs::path& f, const fs::path& e) { fs::create_symlink(e, f); }},
      {"a link leading nowhere",
       [](const fs::path& f, const fs::path& e) { fs::create_symlink(e.parent_path() / "nowhere", f); }},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
      {"a FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    const fs::path at = c.make ? file : folder / "missing" / LOCK_FILE_NAME;
    if (c.make) c.make(file, elsewhere);
    const auto start = std::chrono::steady_clock::now();
    const InstanceLock lock(at);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(lock.state(), State::UNUSABLE);
    EXPECT_FALSE(lock.problem().empty());
    EXPECT_EQ(file_bytes(elsewhere), "mine");
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    // The player's file is not locked either.
    EXPECT_EQ(InstanceLock(elsewhere).state(), State::HELD);
  }
}

// A folder the game may not write to: without a lock file there is no lock (and the game plays,
// its saves failing); one that is already there still locks. Root writes everywhere, so this
// needs another user.
TEST(InstanceLock, AReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  TempFolder folder;
  const fs::path file = folder / LOCK_FILE_NAME;
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const InstanceLock lock(file);
    EXPECT_EQ(lock.state(), State::UNUSABLE);
    EXPECT_FALSE(lock.problem().empty());
  }
  fs::permissions(folder.path(), fs::perms::owner_all);
  { InstanceLock made(file); }
  ::chmod(file.c_str(), 0444);
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    InstanceLock first(file);
    EXPECT_EQ(first.state(), State::HELD) << first.problem();
    EXPECT_EQ(InstanceLock(file).state(), State::TAKEN);
  }
  fs::permissions(folder.path(), fs::perms::owner_all);
}

TEST(InstanceLock, TheRefusalIsOneLineNamingTheFolder) {
  const std::string line = already_running_message("/home/player/saves\nof mine");
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_NE(line.find("/home/player/saves\\nof mine"), std::string::npos) << line;
  EXPECT_NE(line.find("already running"), std::string::npos) << line;
}

}  // namespace
