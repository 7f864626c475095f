// The table of data files against what the asset tool made beside the program, and the start-up
// check against the table: every listed file is there and reads as its kind, and the check asks
// for each required file and for nothing else.
#include "scene/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/required_files.h"
#include "engine/context.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "play/item_type.h"
#include "scene/body_models.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// An engine context that searches `data` for the data, with the working folder at `working`
// while it lives.
class DataFolderSwitch {
 public:
  DataFolderSwitch(const fs::path& data, const fs::path& working) : _previous(fs::current_path()) {
    fs::current_path(working);
    context->set_data_directory(data.string());
  }
  ~DataFolderSwitch() { fs::current_path(_previous); }

  const std::shared_ptr<engine::EngineContext> context = engine::EngineContext::create();

 private:
  fs::path _previous;
};

TEST(DataFiles, EachMemberHasItsOwnRelativePath) {
  std::set<std::string> paths;
  for (const DataFile file : all_data_files()) {
    const std::string path = data_path(file);
    SCOPED_TRACE(path);
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(fs::path(path).is_relative());
    EXPECT_EQ(fs::path(path).lexically_normal().string(), path);  // no "./", "..", "//"
    EXPECT_TRUE(paths.insert(path).second) << "named twice";
  }
  EXPECT_EQ(paths.size(), DATA_FILE_COUNT);
  for (const ItemType type : ALL_ITEM_TYPES)
    EXPECT_EQ(data_file_info(model_file(type)).kind, DataKind::MODEL);
}

TEST(DataFiles, TheAssetToolMakesEveryListedFileAndEachReadsAsItsKind) {
  const fs::path root = engine::executable_directory();
  const auto context = engine::EngineContext::create();
  engine::Loader loader(*context);
  for (const DataFile file : all_data_files()) {
    const DataFileInfo& info = data_file_info(file);
    SCOPED_TRACE(info.path);
    ASSERT_TRUE(fs::is_regular_file(root / info.path)) << "not made in " << root;
    EXPECT_GT(fs::file_size(root / info.path), 0u);
    std::string error;
    switch (info.kind) {
      case DataKind::SCREEN_IMAGE:
      case DataKind::TEXTURE:
        EXPECT_TRUE(loader.load_texture(info.path, &error)) << error;
        break;
      case DataKind::MODEL:
        EXPECT_FALSE(loader.load_model(info.path, &error).is_empty()) << error;
        break;
      case DataKind::FONT:
        EXPECT_TRUE(loader.load_font(info.path, &error)) << error;
        break;
      case DataKind::TEXT: {
        std::string bytes;
        ASSERT_TRUE(engine::read_file_bytes((root / info.path).string(), bytes));
        EXPECT_TRUE(engine::is_valid_utf8(bytes));
        break;
      }
      case DataKind::ICON:   // the window reads these, the picture tests check them
      case DataKind::SOUND:  // the mixer reads these, the sound file tests check them
        break;
    }
  }
}

TEST(DataFiles, TheStartUpCheckAsksForEveryRequiredFileAndNothingElse) {
  const fs::path source = engine::executable_directory();
  TempFolder data, elsewhere;
  std::vector<std::string> required;
  for (const DataFile file : all_data_files()) {
    if (!data_file_info(file).required) continue;
    required.emplace_back(data_path(file));
    fs::create_directories((data.path() / required.back()).parent_path());
    fs::copy_file(source / required.back(), data.path() / required.back());
  }
  ASSERT_FALSE(required.empty());
  {
    // The data folder holds the required files only, and the working folder nothing at all.
    const DataFolderSwitch use(data.path(), elsewhere.path());
    engine::Loader loader(*use.context);
    EXPECT_NO_THROW(check_required_files(loader));
    for (const std::string& file : required) {
      SCOPED_TRACE(file);
      fs::rename(data.path() / file, elsewhere.path() / "away");
      engine::Loader without(*use.context);
      try {
        check_required_files(without);
        ADD_FAILURE() << "the check passed without it";
      } catch (const RequiredFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
      }
      fs::rename(elsewhere.path() / "away", data.path() / file);
    }
  }
  // The lists the rest of the game reads agree with the check; the title's picture, first, is
  // what marks a folder as holding the data.
  std::vector<std::string> listed = required_image_files();
  listed.insert(listed.end(), required_model_files().begin(), required_model_files().end());
  listed.insert(listed.end(), required_font_files().begin(), required_font_files().end());
  EXPECT_EQ(listed, required);
  EXPECT_EQ(required.front(), data_path(DataFile::TITLE_IMAGE));
}

}  // namespace
