// Replacing a file whole under every save fault: on failure the old file stays as it was, and
// nothing but the file itself is ever written. Temporary names per process, what is never written
// over, and putting a file aside without replacing anything.
#include "records/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/save_faults.h"
#include "support/temp_folder.h"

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
    const fs::path tmp = temporary_path_for(target);
    if (!fs::is_directory(tmp)) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    }
  }
}

TEST(SaveFaults, TemporaryFilesAreNamedForTheirProcessAndOthersAreLeftAlone) {
  TempFolder folder;
  const fs::path target = folder / "status.json";
  // Other code finds the game's own leftovers by exactly this name.
  EXPECT_EQ(temporary_path_for(target), folder / ("status.json." + std::to_string(::getpid()) + ".tmp"));
  // Another game's temporary file, and one of an older version, are theirs.
  const fs::path other = folder / ("status.json." + std::to_string(::getpid() + 1) + ".tmp");
  put_file(other, "another game's save in progress");
  put_file(folder / "status.json.tmp", "an older game's leftover");
  replace_file_atomically(target, "new contents");
  EXPECT_EQ(file_bytes(target), "new contents");
  EXPECT_EQ(file_bytes(other), "another game's save in progress");
  EXPECT_EQ(file_bytes(folder / "status.json.tmp"), "an older game's leftover");
  EXPECT_FALSE(fs::exists(temporary_path_for(target)));
}

// A socket at the save's name, or behind a link there, is refused with its kind in the reason; so
// are the FIFO and the folder of the faults above.
TEST(SaveFaults, ASocketIsNeverWrittenOver) {
  TempFolder folder;
  const fs::path socket_path = folder / "socket";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("socket", folder / "status.json");
  for (const fs::path& path : {socket_path, folder / "status.json"}) {
    try {
      replace_file_atomically(path, "new contents");
      ADD_FAILURE() << "wrote over the socket through " << path;
    } catch (const AtomicFileError& e) {
      EXPECT_NE(std::string(e.what()).find("is a socket"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_socket(fs::symlink_status(socket_path)));
    EXPECT_FALSE(fs::exists(temporary_path_for(socket_path)));
  }
  ::close(fd);
}

TEST(SaveFaults, PuttingAFileAsideNeverReplacesAnything) {
  TempFolder folder;
  const fs::path file = folder / "status.json";
  const fs::path aside = folder / "status.json.damaged-20250102-030405";
  put_file(aside, "first");
  fs::create_directory(folder / "status.json.damaged-20250102-030405-2");
  fs::create_symlink("nowhere", folder / "status.json.damaged-20250102-030405-3");

  put_file(file, "the player's saves");
  ::chmod(file.c_str(), 0640);
  EXPECT_EQ(copy_aside(file, aside), folder / "status.json.damaged-20250102-030405-4");
  EXPECT_EQ(file_bytes(folder / "status.json.damaged-20250102-030405-4"), "the player's saves");
  struct stat info {};
  ASSERT_EQ(::stat((folder / "status.json.damaged-20250102-030405-4").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(file_bytes(file), "the player's saves");

  EXPECT_EQ(move_aside(file, aside), folder / "status.json.damaged-20250102-030405-5");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(file_bytes(folder / "status.json.damaged-20250102-030405-5"), "the player's saves");
  EXPECT_EQ(file_bytes(aside), "first");
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "nowhere")));

  // Only a plain file is moved: a link, a FIFO or a folder stays as it is.
  put_file(folder / "elsewhere.json", "[]");
  fs::create_symlink("elsewhere.json", file);
  EXPECT_THROW(move_aside(file, aside), AtomicFileError);
  EXPECT_TRUE(fs::is_symlink(file));
  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  EXPECT_THROW(move_aside(file, aside), AtomicFileError);
  EXPECT_THROW(copy_aside(file, aside), AtomicFileError);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_THROW(move_aside(file, aside), AtomicFileError);
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(file)));
  EXPECT_FALSE(fs::exists(folder / "status.json.damaged-20250102-030405-6"));
}

}  // namespace
