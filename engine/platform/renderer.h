// Draws a frame with OpenGL 3.3 core: the 3D scene through the camera (opaque nodes front to
// back, then blended ones back to front), then the 2D layers in scene-graph order.
#pragma once

#include <memory>
#include <string>

#include "engine/lights.h"
#include "engine/node.h"
#include "engine/text.h"

namespace engine {

struct FrameScene {
  const NodePath& render;
  const NodePath& camera;
  const PerspectiveLens& lens;
  const NodePath& render2d;
  const NodePath& overlay2d;
  int width;  // framebuffer pixels
  int height;
  const FontLibrary* fonts = nullptr;  // whose atlases the frame's texts use (they may grow)
};

class Renderer {
 public:
  // Needs the window's context current; throws WindowError when the shaders can't be built.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void draw(const FrameScene& scene);
  // To be called with the frame just drawn, right before the window shows it.
  void before_swap();
  // Writes what was last drawn into the back buffer to a PNG file.
  bool save_png(const std::string& path, int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
