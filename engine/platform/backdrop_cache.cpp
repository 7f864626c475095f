#include "engine/platform/backdrop_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

namespace {

// The colour of the pixel that tells whether the window keeps its picture, one no sky has.
constexpr uint8_t MARK[4] = {3, 254, 1, 255};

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
  if (_quad_vao != 0) glDeleteVertexArrays(1, &_quad_vao);
  if (_quad_vbo != 0) glDeleteBuffers(1, &_quad_vbo);
}

void BackdropCache::release() {
  if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
  if (_colour != 0) glDeleteTextures(1, &_colour);
  _framebuffer = _colour = 0;
  _width = _height = 0;
  _signature.clear();
  _last_frame_whole = false;
}

bool BackdropCache::ensure_buffer(int width, int height) {
  if (_framebuffer != 0 && width == _width && height == _height) return true;
  release();
  glGenTextures(1, &_colour);
  glBindTexture(GL_TEXTURE_2D, _colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // One texel per pixel: nearest sampling gives back exactly what was drawn.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    release();
    _broken = true;
    return false;
  }
  _width = width;
  _height = height;
  return true;
}

// Two triangles over the whole viewport, with positions already in clip space. The picture is
// stored upside down and the program turns texture coordinates upside down too (images are
// stored from their top row): v runs with y here.
void BackdropCache::ensure_quad() {
  if (_quad_vao != 0) return;
  const float vertices[] = {
      // x, y, z, u, v
      -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,  //
      1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,  //
      -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,  //
      1.0f,  1.0f,  0.0f, 1.0f, 1.0f,  //
  };
  glGenVertexArrays(1, &_quad_vao);
  glGenBuffers(1, &_quad_vbo);
  glBindVertexArray(_quad_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _quad_vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  const GLsizei stride = 5 * sizeof(float);
  glEnableVertexAttribArray(ATTRIB_POSITION);
  glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(ATTRIB_UV);
  glVertexAttribPointer(ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool BackdropCache::present(const std::string& signature, int width, int height,
                            const std::function<void()>& draw_upside_down, const GlProgram& textured,
                            const std::vector<PixelRect>& covered, const std::vector<PixelRect>& left) {
  if (_broken) return false;
  const bool stored = _framebuffer != 0 && width == _width && height == _height && signature == _signature;
  if (!stored) {
    _last_frame_whole = false;
    _probe_marked = false;  // the mark is drawn over: look again later
    const bool steady = signature == _last_seen;
    _last_seen = signature;
    if (!steady || !ensure_buffer(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_upside_down();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _signature = signature;
  }
  glViewport(0, 0, width, height);

  if (_probe_marked) {
    // The window's picture now is whatever it holds after the last frame was shown.
    _probe_marked = false;
    uint8_t seen[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(_probe.x, _probe.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, seen);
    _keeps = std::equal(seen, seen + 3, MARK) ? Keeps::YES : Keeps::NO;
  }
  // Where the window still holds the stored picture, the parts that were drawn over in the
  // last frame or will be in this one are enough.
  const bool partial = _keeps == Keeps::YES && _last_frame_whole;
  _rects.clear();
  if (partial) {
    for (const PixelRect& r : _covered) {
      const bool kept = std::any_of(left.begin(), left.end(), [&](const PixelRect& l) {
        return l.x == r.x && l.y == r.y && l.w == r.w && l.h == r.h;
      });
      if (!kept) _rects.push_back(r);
    }
    _rects.insert(_rects.end(), covered.begin(), covered.end());
    drop_repeats(_rects);
  } else {
    _rects.push_back(PixelRect{0, 0, width, height});
  }
  copy(textured, _rects);
  // What stands over the stored picture in the window now: drawn this frame, or left as shown.
  _covered = covered;
  _covered.insert(_covered.end(), left.begin(), left.end());
  _last_frame_whole = true;

  if (_keeps == Keeps::UNKNOWN && !_probe_pending) {
    // A corner this frame leaves to the backdrop, to mark before it is shown.
    for (const PixelRect& corner : {PixelRect{0, 0, 1, 1}, PixelRect{width - 1, 0, 1, 1},
                                    PixelRect{0, height - 1, 1, 1}, PixelRect{width - 1, height - 1, 1, 1}}) {
      if (contains(covered, corner.x, corner.y)) continue;
      _probe = corner;
      _probe_pending = true;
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
  static const float IDENTITY[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static const float WHITE[4] = {1, 1, 1, 1};
  glUniformMatrix4fv(textured.mvp, 1, GL_FALSE, IDENTITY);
  glUniform1i(textured.use_vertex_color, 0);
  glUniform4fv(textured.flat_color, 1, WHITE);
  glUniform4fv(textured.color_scale, 1, WHITE);
  glUniform1i(textured.lit, 0);
  glBindTexture(GL_TEXTURE_2D, _colour);
  glBindVertexArray(_quad_vao);
  const bool whole = rects.size() == 1 && rects[0].x <= 0 && rects[0].y <= 0 && rects[0].w >= _width &&
                     rects[0].h >= _height;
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
  _last_frame_whole = false;
  _probe_pending = _probe_marked = false;
}

void BackdropCache::before_swap() {
  if (!_probe_pending) return;
  _probe_pending = false;
  if (!_last_frame_whole || _keeps != Keeps::UNKNOWN) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(_probe.x, _probe.y, 1, 1);
  glClearColor(MARK[0] / 255.0f, MARK[1] / 255.0f, MARK[2] / 255.0f, MARK[3] / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  _probe_marked = true;
  _covered.push_back(_probe);  // the next frame lays the backdrop over the mark again
}

}  // namespace engine
