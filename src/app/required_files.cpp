// Which data files are required, and the check that they load. Both lists come from the table of
// data files (data_files.h), in its order.
#include "app/required_files.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/context.h"
#include "scene/data_files.h"

namespace {

// Walks every entry of the data file table in the table's order and keeps the path of each entry
// the predicate accepts, so the result follows the table's order and is empty when nothing
// matches.
std::vector<std::string> listed(bool (*wanted)(const DataFileInfo&)) {
  std::vector<std::string> files;
  for (const DataFile file : all_data_files())
    if (wanted(data_file_info(file))) files.emplace_back(data_path(file));
  return files;
}

}  // namespace

// The list is built once, on the first call, and kept for the rest of the program; every later
// call returns the same vector.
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

const std::vector<std::string>& required_model_files() {
  static const std::vector<std::string> files =
      listed([](const DataFileInfo& f) { return f.required && f.kind == DataKind::MODEL; });
  return files;
}

const std::vector<std::string>& start_up_images() {
  static const std::vector<std::string> files = [] {
    // The required screen images come first, and every texture (required or not) is appended after
    // them, so the pictures the screens need lead the preload order.
    std::vector<std::string> all = required_image_files();
    for (const std::string& texture :
         listed([](const DataFileInfo& f) { return f.kind == DataKind::TEXTURE; }))
      all.push_back(texture);
    return all;
  }();
  return files;
}

// The axes are checked in order x, y, z, and the first test that fails gives the reason. A model
// that passes on all three axes gets the empty string.
std::string model_size_fault(const engine::NodePath& model) {
  const std::optional<engine::Bounds> box = model.get_tight_bounds();
  if (!box) return "it has no geometry";
  const engine::Vec3 size = box->max - box->min;
  for (int axis = 0; axis < 3; ++axis) {
    const char name = "xyz"[axis];
    // Non-finite bounds are reported before the extent tests, so an infinite box is named as such
    // and not as too large.
    if (!std::isfinite(box->min[axis]) || !std::isfinite(box->max[axis]) || !std::isfinite(size[axis]))
      return std::string("its bounds along ") + name + " are not finite";
    if (!(size[axis] > 0.0)) return std::string("it has no extent along ") + name;
    // Example: an extent of 2500 along y prints with %.3g as "2.5e+03", giving "it is 2.5e+03
    // units across along y, more than any model of the game".
    if (size[axis] > MAX_MODEL_EXTENT) {
      char extent[32];
      std::snprintf(extent, sizeof extent, "%.3g", size[axis]);
      return std::string("it is ") + extent + " units across along " + name +
             ", more than any model of the game";
    }
  }
  return std::string();
}

void check_required_files(engine::Loader& loader, bool with_screens) {
  const std::string failed = "cannot load the required data file ";
  for (const DataFile file : all_data_files()) {
    const DataFileInfo& info = data_file_info(file);
    // Files not marked required are skipped in both modes. Without screens, every kind except
    // MODEL is skipped as well.
    if (!info.required || (!with_screens && info.kind != DataKind::MODEL)) continue;
    bool loaded = false;
    switch (info.kind) {
      case DataKind::SCREEN_IMAGE:
      case DataKind::TEXTURE:
        loaded = loader.load_texture(info.path) != nullptr;
        break;
      case DataKind::FONT:
        loaded = loader.load_font(info.path) != nullptr;
        break;
      case DataKind::MODEL: {
        // The loader's reason starts with the path asked for: "models/ball.glb: why".
        std::string error;
        const engine::NodePath model = loader.load_model(info.path, &error);
        // Here the loader's own reason already carries the path. The size fault below does not
        // carry it, so the path is added there.
        if (model.is_empty()) throw RequiredFileError(failed + error);
        if (const std::string why = model_size_fault(model); !why.empty())
          throw RequiredFileError(failed + info.path + ": " + why);
        loaded = true;
        break;
      }
      case DataKind::ICON:
      case DataKind::TEXT:
      case DataKind::SOUND:
        // Read by the window, the version screen and the mixer, not the loader: there at least.
        loaded = !loader.context().resolve_data_path(info.path).empty();
        break;
    }
    // The first file that fails stops the check, so later files are never tried.
    if (!loaded) throw RequiredFileError(failed + info.path);
  }
}
