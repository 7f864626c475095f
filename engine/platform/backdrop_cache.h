// The picture of what surrounds the camera (the sky), kept from one frame to the next. It covers
// most of the screen and is the dearest thing to draw on a software renderer, yet it changes
// only when the camera turns or the window changes size: then it is drawn again into an
// off-screen buffer; otherwise that buffer is copied to the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class BackdropCache {
 public:
  BackdropCache() = default;
  ~BackdropCache();
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  // Puts the backdrop into the bound (default) framebuffer at width x height. `signature` holds
  // everything the backdrop's look depends on; when it differs from the last one, `draw` is
  // called with the off-screen buffer bound and cleared, to draw it again. Returns false when no
  // off-screen buffer can be made: the caller then draws the backdrop itself.
  bool present(const std::string& signature, int width, int height, const std::function<void()>& draw);

  // Forgets the stored picture (and its buffer).
  void release();

 private:
  bool ensure_buffer(int width, int height);

  uint32_t framebuffer_ = 0;
  uint32_t colour_ = 0;
  int width_ = 0, height_ = 0;
  bool broken_ = false;  // the driver refused the buffer once: don't try every frame
  std::string signature_;
};

}  // namespace engine
