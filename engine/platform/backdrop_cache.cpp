#include "engine/platform/backdrop_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

// The colour of the pixel that tells whether the window keeps its picture, one no sky has.
constexpr uint8_t kMark[4] = {3, 254, 1, 255};

bool inside(const PixelRect& a, const PixelRect& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Drops the rectangles that others hold. (They are not joined into larger ones: a larger one
// could reach over what is left as it is shown.)
void drop_repeats(std::vector<PixelRect>& rects) {
  for (size_t i = 0; i < rects.size();) {
    bool held = false;
    for (size_t j = 0; j < rects.size() && !held; ++j)
      held = j != i && inside(rects[i], rects[j]) && (!inside(rects[j], rects[i]) || j < i);
    if (held)
      rects.erase(rects.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}

bool contains(const std::vector<PixelRect>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  });
}

}  // namespace

BackdropCache::~BackdropCache() {
  release();
  if (quad_vao_ != 0) glDeleteVertexArrays(1, &quad_vao_);
  if (quad_vbo_ != 0) glDeleteBuffers(1, &quad_vbo_);
}

void BackdropCache::release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteTextures(1, &colour_);
  framebuffer_ = colour_ = 0;
  width_ = height_ = 0;
  signature_.clear();
  last_frame_whole_ = false;
}

bool BackdropCache::ensure_buffer(int width, int height) {
  if (framebuffer_ != 0 && width == width_ && height == height_) return true;
  release();
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // One texel per pixel: nearest sampling gives back exactly what was drawn.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    release();
    broken_ = true;
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

// Two triangles over the whole viewport, with positions already in clip space. The picture is
// stored upside down and the program turns texture coordinates upside down too (images are
// stored from their top row): v runs with y here.
void BackdropCache::ensure_quad() {
  if (quad_vao_ != 0) return;
  const float vertices[] = {
      // x, y, z, u, v
      -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,  //
      1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,  //
      -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,  //
      1.0f,  1.0f,  0.0f, 1.0f, 1.0f,  //
  };
  glGenVertexArrays(1, &quad_vao_);
  glGenBuffers(1, &quad_vbo_);
  glBindVertexArray(quad_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  const GLsizei stride = 5 * sizeof(float);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool BackdropCache::present(const std::string& signature, int width, int height,
                            const std::function<void()>& draw_upside_down, const GlProgram& textured,
                            const std::vector<PixelRect>& covered, const std::vector<PixelRect>& left) {
  if (broken_) return false;
  const bool stored = framebuffer_ != 0 && width == width_ && height == height_ && signature == signature_;
  if (!stored) {
    last_frame_whole_ = false;
    probe_marked_ = false;  // the mark is drawn over: look again later
    const bool steady = signature == last_seen_;
    last_seen_ = signature;
    if (!steady || !ensure_buffer(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_upside_down();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    signature_ = signature;
  }
  glViewport(0, 0, width, height);

  if (probe_marked_) {
    // The window's picture now is whatever it holds after the last frame was shown.
    probe_marked_ = false;
    uint8_t seen[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(probe_.x, probe_.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, seen);
    keeps_ = std::equal(seen, seen + 3, kMark) ? Keeps::Yes : Keeps::No;
  }
  // Where the window still holds the stored picture, the parts that were drawn over in the
  // last frame or will be in this one are enough.
  const bool partial = keeps_ == Keeps::Yes && last_frame_whole_;
  rects_.clear();
  if (partial) {
    for (const PixelRect& r : covered_) {
      const bool kept = std::any_of(left.begin(), left.end(), [&](const PixelRect& l) {
        return l.x == r.x && l.y == r.y && l.w == r.w && l.h == r.h;
      });
      if (!kept) rects_.push_back(r);
    }
    rects_.insert(rects_.end(), covered.begin(), covered.end());
    drop_repeats(rects_);
  } else {
    rects_.push_back(PixelRect{0, 0, width, height});
  }
  copy(textured, rects_);
  // What stands over the stored picture in the window now: drawn this frame, or left as shown.
  covered_ = covered;
  covered_.insert(covered_.end(), left.begin(), left.end());
  last_frame_whole_ = true;

  if (keeps_ == Keeps::Unknown && !probe_pending_) {
    // A corner this frame leaves to the backdrop, to mark before it is shown.
    for (const PixelRect& corner : {PixelRect{0, 0, 1, 1}, PixelRect{width - 1, 0, 1, 1},
                                    PixelRect{0, height - 1, 1, 1}, PixelRect{width - 1, height - 1, 1, 1}}) {
      if (contains(covered, corner.x, corner.y)) continue;
      probe_ = corner;
      probe_pending_ = true;
      break;
    }
  }
  return true;
}

void BackdropCache::copy(const GlProgram& textured, const std::vector<PixelRect>& rects) {
  ensure_quad();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(textured.id);
  static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const float kWhite[4] = {1, 1, 1, 1};
  glUniformMatrix4fv(textured.mvp, 1, GL_FALSE, kIdentity);
  glUniform1i(textured.use_vertex_color, 0);
  glUniform4fv(textured.flat_color, 1, kWhite);
  glUniform4fv(textured.color_scale, 1, kWhite);
  glUniform1i(textured.lit, 0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(quad_vao_);
  const bool whole = rects.size() == 1 && rects[0].x <= 0 && rects[0].y <= 0 && rects[0].w >= width_ &&
                     rects[0].h >= height_;
  if (whole) {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : rects) {
      glScissor(r.x, r.y, r.w, r.h);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glBindVertexArray(0);
}

void BackdropCache::skip() {
  last_frame_whole_ = false;
  probe_pending_ = probe_marked_ = false;
}

void BackdropCache::before_swap() {
  if (!probe_pending_) return;
  probe_pending_ = false;
  if (!last_frame_whole_ || keeps_ != Keeps::Unknown) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(probe_.x, probe_.y, 1, 1);
  glClearColor(kMark[0] / 255.0f, kMark[1] / 255.0f, kMark[2] / 255.0f, kMark[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  probe_marked_ = true;
  covered_.push_back(probe_);  // the next frame lays the backdrop over the mark again
}

}  // namespace engine
