#include "engine/platform/backdrop_cache.h"

#include <epoxy/gl.h>

namespace engine {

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

// Two triangles over the whole viewport, with positions already in clip space. The program turns
// texture coordinates upside down (images are stored from their top row), so v is given upside
// down here: the texture's bottom row lands on the screen's bottom row.
void BackdropCache::ensure_quad() {
  if (quad_vao_ != 0) return;
  const float vertices[] = {
      // x, y, z, u, v
      -1.0f, -1.0f, 0.0f, 0.0f, 1.0f,  //
      1.0f,  -1.0f, 0.0f, 1.0f, 1.0f,  //
      -1.0f, 1.0f,  0.0f, 0.0f, 0.0f,  //
      1.0f,  1.0f,  0.0f, 1.0f, 0.0f,  //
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
                            const std::function<void()>& draw, const GlProgram& textured) {
  if (broken_) return false;
  const bool stored = framebuffer_ != 0 && width == width_ && height == height_ && signature == signature_;
  if (!stored) {
    const bool steady = signature == last_seen_;
    last_seen_ = signature;
    if (!steady || !ensure_buffer(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    signature_ = signature;
  }
  // The copy is an ordinary textured draw, not a framebuffer blit: a software driver builds its
  // blit shaders on first use and does not keep them in its shader cache, about 40 ms of every
  // start; this draw's shaders are the cache's like all others.
  ensure_quad();
  glViewport(0, 0, width, height);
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
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  return true;
}

}  // namespace engine
