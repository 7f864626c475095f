// The game on a copy of its data with one file missing or damaged at a time: it either keeps
// running without what that file gives (a detached object, an empty text, no sound), or, for the
// files the screens and the play world cannot do without, stops with one line naming the file.
// Never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/required_files.h"
#include "engine/loader.h"
#include "screens/version_screen.h"
#include "support/auto_player.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every data file the asset tool puts beside the program, relative to that folder.
std::vector<std::string> data_files(const fs::path& root) {
  std::vector<std::string> files;
  for (const char* name : {"LICENSE.TXT", "APACHE_LICENSE.TXT"})
    if (fs::is_regular_file(root / name)) files.push_back(name);
  for (const char* folder : {"models", "textures", "images", "sounds", "Koruri-20210720"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool is_required(const std::string& file) {
  for (const auto* list : {&required_image_files(), &required_font_files(), &required_model_files()})
    if (std::find(list->begin(), list->end(), file) != list->end()) return true;
  return false;
}

// Whether the world object of that name (ball, paddle, field, blue_sky) is in the scene with its
// model: an object whose model could not be loaded stays out of it.
bool is_shown(const Main& app, const std::string& name) {
  for (const auto& child : app.scene_3d().get_children())
    if (child.get_name() == name && child.get_num_children() > 0) return true;
  return false;
}

// What the game must show for the loss of particular files, beyond running on.
const std::map<std::string, std::function<void(Main&)>>& expected_losses() {
  static const std::map<std::string, std::function<void(Main&)>> table = {
      {"models/alice-skies--blue-sky-sphere/blue-sky-sphere.egg",
       [](Main& app) { EXPECT_FALSE(is_shown(app, "blue_sky")); }},
      {"LICENSE.TXT",
       [](Main& app) {
         EXPECT_EQ(app.version_screen().license_text().rfind("\n" + std::string(100, '-') + "\n", 0), 0u);
       }},
      {"APACHE_LICENSE.TXT",
       [](Main& app) {
         EXPECT_EQ(app.version_screen().license_text().find(std::string(100, '-')), std::string::npos);
       }},
  };
  return table;
}

class DataFileFaults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _source = new fs::path(engine::executable_directory());
    _copy = new TempFolder;
    for (const auto& file : data_files(*_source)) {
      fs::create_directories((_copy->path() / file).parent_path());
      fs::copy_file(*_source / file, _copy->path() / file);
    }
  }
  static void TearDownTestSuite() {
    delete _copy;
    delete _source;
    _copy = nullptr;
    _source = nullptr;
  }
  void SetUp() override {
    _previous = fs::current_path();
    fs::current_path(_saves.path());  // the saves go here, not beside the data
    _data = _copy->path().string();
  }
  void TearDown() override { fs::current_path(_previous); }

  // An engine context that finds the data in the folder in use.
  std::shared_ptr<engine::EngineContext> data_context() const {
    auto context = engine::EngineContext::create();
    context->set_data_directory(_data);
    return context;
  }
  // The game's options for a run on that folder.
  MainOptions on_data() const {
    MainOptions options;
    options.context = data_context();
    return options;
  }

  // Starts a game and plays a little of it; the game must get into play and stay there.
  static void play_a_little(Main& app) {
    AutoPlayerOptions options;
    options.max_frames = 20'000;
    AutoPlayer player(app, options);
    player.play([](Main& m) { return m.scene() == GameScene::GAME_PLAY; });
    ASSERT_EQ(app.scene(), GameScene::GAME_PLAY);
    for (int i = 0; i < 120; ++i) player.frame();
  }

  static fs::path* _source;
  static TempFolder* _copy;
  TempFolder _saves;
  fs::path _previous;
  std::string _data;  // the data folder the game is pointed at
};

fs::path* DataFileFaults::_source = nullptr;
TempFolder* DataFileFaults::_copy = nullptr;

TEST_F(DataFileFaults, EachFileMissingOrDamagedInTurn) {
  const auto files = data_files(_copy->path());
  ASSERT_FALSE(files.empty()) << "no data files beside the program";
  // Every required file is among the data the asset tool makes.
  for (const auto* list : {&required_image_files(), &required_font_files(), &required_model_files()})
    for (const auto& file : *list)
      EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
  for (const auto& [file, check] : expected_losses())
    EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;

  const struct {
    const char* fault;
    std::function<void(const fs::path&)> apply;
  } faults[] = {
      {"missing", [](const fs::path& p) { fs::remove(p); }},
      // Bytes that are neither a valid picture, model, font or sound nor UTF-8 text.
      {"damaged", [](const fs::path& p) { put_file(p, std::string(64, '\xff') + "not what it should be"); }},
      {"empty", [](const fs::path& p) { put_file(p, ""); }},
  };
  for (const auto& file : files) {
    const fs::path path = _copy->path() / file;
    const std::string original = file_bytes(path);
    for (const auto& fault : faults) {
      SCOPED_TRACE(file + " " + fault.fault);
      fault.apply(path);
      if (is_required(file)) {
        try {
          Main app(engine::WindowMode::VIRTUAL, {}, on_data());
          ADD_FAILURE() << "started without a required file";
        } catch (const RequiredFileError& e) {
          const std::string message = e.what();
          EXPECT_NE(message.find(file), std::string::npos) << message;
          EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
      } else {
        Main app(engine::WindowMode::VIRTUAL, {}, on_data());
        // An empty file is a readable one: an empty licence text is still shown as such.
        auto expected = expected_losses().find(file);
        if (expected != expected_losses().end() && std::string(fault.fault) != "empty") expected->second(app);
        play_a_little(app);
      }
      put_file(path, original);
    }
  }
}

TEST_F(DataFileFaults, IntactDataEnablesEveryObject) {
  // The checks above mean something only if the same objects are there when nothing is broken.
  Main app(engine::WindowMode::VIRTUAL, {}, on_data());
  for (const char* object : {"field", "paddle", "ball", "blue_sky"})
    EXPECT_TRUE(is_shown(app, object)) << object;
  const std::string licence = app.version_screen().license_text();
  EXPECT_NE(licence.find(std::string(100, '-')), std::string::npos);
  EXPECT_NE(licence.rfind("\n" + std::string(100, '-'), 0), 0u);
  play_a_little(app);
}

}  // namespace

namespace {

// FreeType opens a face from its first tables, so half a font loads and then draws blank text:
// the start-up check must see that the file is cut short.
TEST_F(DataFileFaults, AFontCutShortStopsTheGameLikeAMissingOne) {
  for (const auto& file : required_font_files()) {
    SCOPED_TRACE(file);
    const fs::path path = _copy->path() / file;
    const std::string original = file_bytes(path);
    for (const size_t kept : {original.size() / 2, original.size() - 4}) {
      put_file(path, original.substr(0, kept));
      try {
        Main app(engine::WindowMode::VIRTUAL, {}, on_data());
        ADD_FAILURE() << "started with " << kept << " of " << original.size() << " bytes";
      } catch (const RequiredFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
      }
    }
    put_file(path, original);
  }
}

// A model whose file is cut short, whose vertices are noise or whose size is absurd once gave a
// field without a box or an invisible ball, without a word. The start-up check loads each model
// the play world is measured from and stops on such a file with one line naming it and why.
TEST_F(DataFileFaults, ARequiredModelCutShortNoisyOrHugeStopsTheGame) {
  ASSERT_FALSE(required_model_files().empty());
  // The position data of a model: the bytes of its first accessor's buffer view in the BIN chunk.
  const auto positions = [](const std::string& glb) {
    uint32_t json_length = 0;
    std::memcpy(&json_length, &glb[12], 4);
    const auto doc = nlohmann::json::parse(glb.substr(20, json_length));
    const auto& view = doc["bufferViews"][doc["accessors"][0]["bufferView"].get<size_t>()];
    const size_t bin = 20 + json_length + 8;
    return std::make_pair(bin + view.value("byteOffset", size_t(0)), view["byteLength"].get<size_t>());
  };
  const struct {
    const char* fault;
    std::function<std::string(const std::string&)> apply;
    const char* why;
  } faults[] = {
      {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }, "header says"},
      {"JSON chunk of 2 GiB",
       [](const std::string& b) {
         std::string d = b;
         const uint32_t huge = 0x80000000u;
         std::memcpy(&d[12], &huge, 4);
         return d;
       },
       "JSON chunk says 2147483648 bytes"},
      {"noise for vertices",
       [&](const std::string& b) {
         std::string d = b;
         const auto [at, length] = positions(b);
         uint32_t x = 12345;
         for (size_t i = 0; i < length; ++i) {
           x = x * 1103515245u + 12345u;
           d[at + i] = char(x >> 24);
         }
         return d;
       },
       ""},  // not finite, or thousands of units across, depending on the noise
      {"a million times too big",
       [&](const std::string& b) {
         std::string d = b;
         const auto [at, length] = positions(b);
         for (size_t i = 0; i + 4 <= length; i += 4) {
           float f = 0.0f;
           std::memcpy(&f, &d[at + i], 4);
           f *= 1e6f;
           std::memcpy(&d[at + i], &f, 4);
         }
         return d;
       },
       "units across"},
  };
  for (const auto& file : required_model_files()) {
    const fs::path path = _copy->path() / file;
    const std::string original = file_bytes(path);
    for (const auto& fault : faults) {
      SCOPED_TRACE(file + ": " + fault.fault);
      put_file(path, fault.apply(original));
      for (const auto mode : {engine::WindowMode::VIRTUAL, engine::WindowMode::NONE}) {
        try {
          Main app(mode, {}, on_data());
          ADD_FAILURE() << "started with a damaged model";
        } catch (const RequiredFileError& e) {
          const std::string message = e.what();
          EXPECT_EQ(message.rfind("cannot load the required data file " + file + ": ", 0), 0u) << message;
          EXPECT_NE(message.find(fault.why), std::string::npos) << message;
          EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
      }
    }
    put_file(path, original);
  }
}

// Without a window (a replay checked with --check) the screens' pictures and fonts are not
// needed, but the models are: a data folder without them is a data error, named as one.
TEST_F(DataFileFaults, WithoutScreensOnlyTheModelsAreRequired) {
  TempFolder empty;
  _data = empty.path().string();
  const auto context = data_context();
  engine::Loader nothing(*context);
  try {
    check_required_files(nothing, false);
    ADD_FAILURE() << "the check passed on an empty folder";
  } catch (const RequiredFileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot load the required data file " + required_model_files().front() + ": not found");
  }
  EXPECT_THROW(Main app(engine::WindowMode::NONE, {}, on_data()), RequiredFileError);

  // The models alone are enough to play a stage back.
  for (const auto& file : required_model_files()) {
    fs::create_directories((empty.path() / file).parent_path());
    fs::copy_file(_copy->path() / file, empty.path() / file);
  }
  engine::Loader models_only(*context);
  EXPECT_NO_THROW(check_required_files(models_only, false));
  EXPECT_THROW(check_required_files(models_only, true), RequiredFileError);
  EXPECT_NO_THROW(Main app(engine::WindowMode::NONE, {}, on_data()));
}

}  // namespace
