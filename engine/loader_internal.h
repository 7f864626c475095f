// Pieces of the loader shared between its source files; not part of the engine's interface.
#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

// A .glb file's bytes as a node tree: a root named `name` with one child per mesh. Empty on
// failure, with the reason in `error` (a few words, without the file's name).
NodePath load_glb_bytes(const std::string& bytes, const std::string& name, std::string* error);

// Why a .glb file's bytes can't be handed to assimp: a stated length beyond the bytes the file has,
// or data its JSON asks for beyond what backs it (see glb_check.cpp). "" when they can.
std::string glb_fault(const std::string& bytes);

// Sets the message when the caller asked for one.
inline void set_error(std::string* error, const std::string& message) {
  if (error != nullptr) *error = message;
}

}  // namespace engine
