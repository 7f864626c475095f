// Which data files are required, and the check that they load. Both lists come from the table of
// data files (data_files.h), in its order.
#include "required_files.h"

#include "data_files.h"

namespace {

std::vector<std::string> listed(bool (*wanted)(const DataFileInfo&)) {
  std::vector<std::string> files;
  for (const DataFile file : all_data_files())
    if (wanted(data_file_info(file))) files.emplace_back(data_path(file));
  return files;
}

}  // namespace

const std::vector<std::string>& required_image_files() {
  static const std::vector<std::string> files =
      listed([](const DataFileInfo& f) { return f.required && f.kind == DataKind::SCREEN_IMAGE; });
  return files;
}

const std::vector<std::string>& required_font_files() {
  static const std::vector<std::string> files =
      listed([](const DataFileInfo& f) { return f.required && f.kind == DataKind::FONT; });
  return files;
}

const std::vector<std::string>& start_up_images() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> all = required_image_files();
    for (const std::string& texture :
         listed([](const DataFileInfo& f) { return f.kind == DataKind::TEXTURE; }))
      all.push_back(texture);
    return all;
  }();
  return files;
}

void check_required_files(engine::Loader& loader) {
  for (const DataFile file : all_data_files()) {
    const DataFileInfo& info = data_file_info(file);
    if (!info.required) continue;
    bool loaded = false;
    switch (info.kind) {
      case DataKind::SCREEN_IMAGE:
      case DataKind::TEXTURE:
        loaded = loader.load_texture(info.path) != nullptr;
        break;
      case DataKind::FONT:
        loaded = loader.load_font(info.path) != nullptr;
        break;
      case DataKind::MODEL:
        loaded = !loader.load_model(info.path).is_empty();
        break;
      case DataKind::ICON:
      case DataKind::TEXT:
      case DataKind::SOUND:
        // Read by the window, the version screen and the mixer, not the loader: there at least.
        loaded = !engine::resolve_data_path(info.path).empty();
        break;
    }
    if (!loaded) throw RequiredFileError(std::string("cannot load the required data file ") + info.path);
  }
}
