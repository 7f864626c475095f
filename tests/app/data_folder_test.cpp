// Finding the data: beside the binary (a build folder), else ../share/orvanel from it (an
// installed prefix, wherever it was moved), or the folder the player names.
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/required_files.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Puts the marker of a data folder (the title's first picture) into `dir`.
void put_data(const fs::path& dir) {
  const fs::path marker = dir / required_image_files().front();
  fs::create_directories(marker.parent_path());
  put_file(marker, "png");
}

}  // namespace

TEST(DataFolder, BesideTheBinaryElseTheInstalledLayout) {
  TempFolder root;
  const fs::path build = root / "build";
  const fs::path prefix = root / "moved prefix";  // a space, as in a user's folder
  fs::create_directories(build);
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(find_data_folder(""), std::nullopt);
  EXPECT_EQ(find_data_folder(build.string() + "/"), std::nullopt);

  put_data(build);
  EXPECT_EQ(find_data_folder(build.string() + "/"), build.string() + "/");

  EXPECT_EQ(find_data_folder((prefix / "bin").string() + "/"), std::nullopt);
  put_data(prefix / "share" / "orvanel");
  EXPECT_EQ(find_data_folder((prefix / "bin").string() + "/"), (prefix / "share" / "orvanel").string() + "/");
  EXPECT_EQ(find_data_folder((prefix / "bin").string()), (prefix / "share" / "orvanel").string() + "/");

  // Data beside the binary wins over an installed copy.
  put_data(prefix / "bin");
  EXPECT_EQ(find_data_folder((prefix / "bin").string() + "/"), (prefix / "bin").string() + "/");
}

TEST(DataFolder, TheFolderThePlayerNames) {
  TempFolder root;
  const fs::path data = root / "my data";
  fs::create_directories(data);
  put_file(root / "a file", "");
  const auto context = engine::EngineContext::create();

  EXPECT_EQ(use_data_folder(*context, (root / "missing").string()),
            "the data folder '" + (root / "missing").string() + "' does not exist");
  EXPECT_EQ(use_data_folder(*context, (root / "a file").string()),
            "the data folder '" + (root / "a file").string() + "' is not a folder");
  EXPECT_EQ(context->program_directory(), engine::executable_directory()) << "a refused folder is not used";

  ASSERT_EQ(use_data_folder(*context, data.string()), std::nullopt);
  EXPECT_EQ(context->program_directory(), data.string() + "/");
  put_data(data);
  EXPECT_EQ(context->resolve_data_path(required_image_files().front()),
            (data / required_image_files().front()).string());

  // Without a folder named, the test binary's own folder holds the data (the build folder).
  ASSERT_EQ(use_data_folder(*context, std::nullopt), std::nullopt);
  EXPECT_EQ(context->program_directory(), engine::executable_directory());
}
