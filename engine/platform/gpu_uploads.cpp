// Lazy uploads of meshes and textures, and deletion of released GPU names.
#include "engine/platform/gpu_uploads.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/gpu_release.h"
#include "engine/loader.h"
#include "engine/mipmap.h"
#include "engine/platform/gl_program.h"

namespace engine {

bool ensure_geom_uploaded(const Geom& geom) {
  if (geom.gpu_vao != 0 && geom.gpu_revision == geom.revision) return geom.gpu_index_count > 0;
  if (geom.gpu_vao == 0) {
    glGenVertexArrays(1, &geom.gpu_vao);
    glGenBuffers(1, &geom.gpu_vbo);
    glGenBuffers(1, &geom.gpu_ebo);
    glBindVertexArray(geom.gpu_vao);
    glBindBuffer(GL_ARRAY_BUFFER, geom.gpu_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geom.gpu_ebo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(ATTRIB_POSITION);
    glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, px));
    glEnableVertexAttribArray(ATTRIB_NORMAL);
    glVertexAttribPointer(ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, nx));
    glEnableVertexAttribArray(ATTRIB_UV);
    glVertexAttribPointer(ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(ATTRIB_COLOR);
    glVertexAttribPointer(ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, r));
  } else {
    glBindVertexArray(geom.gpu_vao);
    glBindBuffer(GL_ARRAY_BUFFER, geom.gpu_vbo);
  }
  geom.gpu_revision = geom.revision;
  geom.gpu_index_count = 0;
  // An index past the last vertex would make the GPU read outside the buffer: such a mesh is
  // not drawn at all.
  const size_t vertex_count = geom.vertices.size();
  for (uint32_t i : geom.indices) {
    if (i >= vertex_count) return false;
  }
  const size_t index_count = geom.indices.size() - geom.indices.size() % 3;
  if (index_count == 0) return false;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertex_count * sizeof(Vertex)), geom.vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index_count * sizeof(uint32_t)), geom.indices.data(),
               GL_STATIC_DRAW);
  geom.gpu_index_count = uint32_t(index_count);
  return true;
}

namespace {

// Reads again the pixels a picture let go before it was first drawn.
void read_pixels_again(Texture& tex) {
  std::string bytes;
  if (!read_file_bytes(tex.source_path, bytes)) return;
  const std::shared_ptr<Texture> again = decode_image(bytes, tex.name);
  if (!again || again->width != tex.width || again->height != tex.height) return;
  tex.pixels = std::move(again->pixels);
  tex.levels_revision = 0;  // its smaller levels are made with the upload
}

}  // namespace

bool ensure_texture_uploaded(const Texture& tex) {
  if (tex.gpu_id != 0 && tex.gpu_revision == tex.revision) return true;
  if (tex.pixels.empty() && !tex.source_path.empty()) read_pixels_again(const_cast<Texture&>(tex));
  if (tex.width <= 0 || tex.height <= 0 || tex.pixels.size() < size_t(tex.width) * size_t(tex.height) * 4) {
    return false;
  }
  if (tex.gpu_id == 0) glGenTextures(1, &tex.gpu_id);
  glBindTexture(GL_TEXTURE_2D, tex.gpu_id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width, tex.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               tex.pixels.data());
  const GLint wrap = tex.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tex.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  if (tex.mipmaps) {
    // The smaller levels are made on the CPU rather than by glGenerateMipmap: a software
    // renderer would compile shaders for that on the first frame. Pictures decoded ahead come
    // with theirs; the others get them here.
    if (tex.levels_revision != tex.revision || tex.smaller_levels.empty())
      make_smaller_levels(const_cast<Texture&>(tex));
    int w = tex.width, h = tex.height, lod = 0;
    for (const std::vector<uint8_t>& level : tex.smaller_levels) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      glTexImage2D(GL_TEXTURE_2D, ++lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lod);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  tex.gpu_revision = tex.revision;
  std::vector<std::vector<uint8_t>>().swap(const_cast<Texture&>(tex).smaller_levels);
  if (!tex.keep_pixels) {
    // Textures are always made non-const (shared_ptr<Texture>); only the drawing side sees them
    // as const.
    std::vector<uint8_t>().swap(const_cast<Texture&>(tex).pixels);
  }
  return true;
}

void release_queued_gpu_objects() {
  for (const auto& [kind, name] : take_gpu_releases()) {
    GLuint id = name;
    switch (kind) {
      case GpuObjectKind::VERTEX_ARRAY:
        glDeleteVertexArrays(1, &id);
        break;
      case GpuObjectKind::BUFFER:
        glDeleteBuffers(1, &id);
        break;
      case GpuObjectKind::TEXTURE:
        glDeleteTextures(1, &id);
        break;
    }
  }
}

}  // namespace engine
