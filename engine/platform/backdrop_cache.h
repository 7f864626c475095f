// The picture of what surrounds the camera (the sky), kept from one frame to the next. It covers
// most of the screen and is the dearest thing to draw on a software renderer, yet it changes
// only when the camera turns or the window changes size: then it is drawn again into an
// off-screen texture; otherwise that texture is laid over the screen. Where the window keeps
// its picture from one frame to the next (a software renderer's), only the parts that were or
// will be drawn over are laid again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/gl_program.h"

namespace engine {

// A rectangle of the window in pixels, from its bottom-left corner, as glScissor takes it.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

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
  // store it, `draw_upside_down` is called with the off-screen buffer bound and cleared: it must
  // draw the backdrop mirrored top to bottom (clip-space y negated, front faces swapped), so that
  // each vertex lands exactly where it does in the window, whose rows run the other way.
  // `covered`: the parts of the window that this frame draws over the backdrop; `left`: parts
  // drawn over it before and left as they are shown, not to be laid again. The stored
  // picture is copied with `textured`, a textured program, leaving that program in use, blending
  // off, and depth testing, depth writes, face culling and the scissor test disabled.
  bool present(const std::string& signature, int width, int height,
               const std::function<void()>& draw_upside_down, const GlProgram& textured,
               const std::vector<PixelRect>& covered, const std::vector<PixelRect>& left);

  // Whether the window holds the last frame drawn over this very picture (so that what was
  // drawn over it and has not changed need not be drawn again).
  bool holds(const std::string& signature, int width, int height) const {
    return _keeps == Keeps::YES && _last_frame_whole && _framebuffer != 0 && width == _width &&
           height == _height && signature == _signature;
  }

  // To be called for a frame without a backdrop: the window holds none of it afterwards.
  void skip();

  // To be called with the finished frame in the back buffer, just before it is shown. Checks
  // once whether the window keeps its picture: a pixel the frame left to the backdrop is marked,
  // and looked for in the next frame.
  void before_swap();

  // Forgets the stored picture (and its buffer).
  void release();

 private:
  bool ensure_buffer(int width, int height);
  void ensure_quad();
  void copy(const GlProgram& textured, const std::vector<PixelRect>& rects);

  uint32_t _framebuffer = 0;
  uint32_t _colour = 0;  // a texture
  uint32_t _quad_vao = 0, _quad_vbo = 0;
  int _width = 0, _height = 0;
  bool _broken = false;    // the driver refused the buffer once: don't try every frame
  std::string _signature;  // of the stored picture
  std::string _last_seen;  // of the backdrop asked for last

  // Whether the window keeps its picture between frames: unknown until checked once.
  enum class Keeps { UNKNOWN, YES, NO } _keeps = Keeps::UNKNOWN;
  bool _last_frame_whole = false;   // the last frame presented has the stored picture under it
  std::vector<PixelRect> _covered;  // what the last frame drew over it
  std::vector<PixelRect> _rects;    // working storage
  bool _probe_pending = false;      // before_swap() is to mark a pixel
  bool _probe_marked = false;       // a pixel was marked at `_probe`
  PixelRect _probe;
};

}  // namespace engine
