// Choosing the data folder: beside the binary, the installed layout, or the player's.
#include "app/data_folder.h"

#include <filesystem>

#include "app/required_files.h"
#include "engine/loader.h"
#include "records/shown_name.h"

namespace fs = std::filesystem;

namespace {

// A folder holds the data when the first picture the title needs is there.
bool holds_data(const fs::path& dir) {
  std::error_code ec;
  // Assumes at least one required image. The error_code form makes an unreadable or missing path
  // count as no data instead of throwing.
  return fs::is_regular_file(dir / required_image_files().front(), ec);
}

}  // namespace

std::optional<std::string> find_data_folder(const std::string& binary_dir) {
  // With no folder known for the binary there is nothing to look beside.
  if (binary_dir.empty()) return std::nullopt;
  // The binary's own folder is tried first, so a build folder holding the data wins over an
  // installed layout next to it.
  for (const fs::path& candidate :
       {fs::path(binary_dir), fs::path(binary_dir) / ".." / "share" / "orvanel"}) {
    if (!holds_data(candidate)) continue;
    std::error_code ec;
    // Resolves links and ".." where it can; on failure the lexical form is used, so
    // "/usr/bin/../share/orvanel" still becomes "/usr/share/orvanel".
    const fs::path real = fs::weakly_canonical(candidate, ec);
    std::string dir = (ec ? candidate.lexically_normal() : real).string();
    // The trailing '/' lets callers append a file name directly.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
  }
  return std::nullopt;
}

std::optional<std::string> use_data_folder(engine::EngineContext& context,
                                           const std::optional<std::string>& asked) {
  if (asked) {
    std::error_code ec;
    // The error code is ignored, so a path that can't be checked reads as one that does not exist.
    if (!fs::exists(*asked, ec)) return "the data folder '" + shown_path(*asked) + "' does not exist";
    if (!fs::is_directory(*asked, ec)) return "the data folder '" + shown_path(*asked) + "' is not a folder";
    context.set_data_directory(fs::absolute(*asked, ec).lexically_normal().string());
    return std::nullopt;
  }
  // Finding nothing is not an error here; the context keeps its own search.
  if (auto found = find_data_folder(engine::executable_directory())) context.set_data_directory(*found);
  return std::nullopt;
}
