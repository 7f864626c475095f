// The picture of what surrounds the camera (the sky), kept from one frame to the next. It covers
// most of the screen and is the dearest thing to draw on a software renderer, yet it changes
// only when the camera turns or the window changes size: then it is drawn again into an
// off-screen texture; otherwise that texture is laid over the whole screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/gl_program.h"

namespace engine {

class BackdropCache {
 public:
  BackdropCache() = default;
  ~BackdropCache();
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  // Puts the backdrop into the bound (default) framebuffer at width x height. `signature` holds
  // everything the backdrop's look depends on. A picture is kept only once it has looked the
  // same for two frames running: until then, and while it changes every frame (a turning
  // camera), storing and copying it would cost more than it saves, and this returns false for
  // the caller to draw it itself, as it must also when no off-screen buffer can be made. To
  // store it, `draw` is called with the off-screen buffer bound and cleared. The stored picture
  // is copied with `textured`, a textured program, leaving that program in use, blending off,
  // and depth testing, depth writes and face culling disabled.
  bool present(const std::string& signature, int width, int height, const std::function<void()>& draw,
               const GlProgram& textured);

  // Forgets the stored picture (and its buffer).
  void release();

 private:
  bool ensure_buffer(int width, int height);
  void ensure_quad();

  uint32_t framebuffer_ = 0;
  uint32_t colour_ = 0;  // a texture
  uint32_t quad_vao_ = 0, quad_vbo_ = 0;
  int width_ = 0, height_ = 0;
  bool broken_ = false;  // the driver refused the buffer once: don't try every frame
  std::string signature_;  // of the stored picture
  std::string last_seen_;  // of the backdrop asked for last
};

}  // namespace engine
