// Finds and loads the data files: models (.glb through assimp, and the small .egg subset of the
// sky), textures (PNG, JPEG) and fonts. Paths are searched in the program's data directory (the
// executable's folder) first, then in the working directory. A failed load is reported to the
// caller (an empty result and a message), never a crash. Each file is read once; every node
// made from it shares its geometry and textures. A model that fails is not tried again either:
// the loader remembers why, and says it once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/geom.h"
#include "engine/node.h"

namespace engine {

class EngineContext;
class Font;

// The folder of the running program's executable (with a trailing '/', symbolic links followed),
// or "" when unknown. The data folder itself is the context's (EngineContext::resolve_data_path).
const std::string& executable_directory();

// Reads a whole file as bytes; false when it can't be read.
bool read_file_bytes(const std::string& path, std::string& out);

// Nothing the game loads as a model comes near this; a larger file is a mistake, not a model.
inline constexpr std::uintmax_t MAX_MODEL_FILE_BYTES = 64ull * 1024 * 1024;

// Each application has its own (AppBase::loader), which finds files in its context's data folder
// and opens fonts with its context's font library; the context outlives it.
class Loader {
 public:
  explicit Loader(EngineContext& context) : _context(context) {}
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  // A new node tree holding the model; empty NodePath on failure. The reason reads
  // "<path>: <why>", with `path` as it was asked for. A caller that asks for the reason (error
  // not null) is the one to tell it; otherwise the first failure of a file is written as one
  // line to standard error. Either way the failure is remembered: later calls for the same file
  // fail at once with the same reason and say nothing more (a damaged block model is asked for
  // once per block). clear_cache() forgets failures too.
  NodePath load_model(const std::string& path, std::string* error = nullptr);
  std::shared_ptr<Texture> load_texture(const std::string& path, std::string* error = nullptr);
  std::shared_ptr<Font> load_font(const std::string& path, std::string* error = nullptr);
  void clear_cache();
  // Lets go of the pixels of the pictures read from files that have not been drawn yet; each is
  // read again from its file when it is first drawn. The pictures of screens not yet shown (the
  // ending's picture, the version screen's) would otherwise be held in memory all game long.
  void release_undrawn_pixels();
  EngineContext& context() const { return _context; }

 private:
  NodePath _remember_failure(const std::string& path, const std::string& resolved, const std::string& why,
                             std::string* error);

  EngineContext& _context;
  std::map<std::string, NodePath> _model_cache;  // prototype trees by resolved path
  // Why each model that failed did, by the path asked for and by its resolved path.
  std::map<std::string, std::string> _model_failures;
  std::map<std::string, std::shared_ptr<Texture>> _texture_cache;
  std::map<std::string, std::shared_ptr<Font>> _font_cache;
};

// Decodes PNG or JPEG bytes to an RGBA texture; nullptr when they aren't an image.
std::shared_ptr<Texture> decode_image(const std::string& bytes, const std::string& name);

// Parses the .egg subset (a textured, normal-carrying polygon mesh) into a node tree.
// The texture file named inside is resolved against `directory`. Empty on any fault.
NodePath parse_egg(const std::string& text, const std::string& directory, Loader& loader,
                   std::string* error = nullptr);

}  // namespace engine
