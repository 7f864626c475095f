// Frame drawing. The scene graph is walked once per layer, gathering what each node with geometry
// inherits from its ancestors (transform, colour, colour scale, material by priority, texture,
// blending, lights, 2D clipping) into a draw list; the 3D list is then sorted and drawn.
#include "engine/platform/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/app_base.h"
#include "engine/platform/backdrop_cache.h"
#include "engine/platform/draw_item.h"
#include "engine/platform/gl_program.h"
#include "engine/platform/gpu_uploads.h"
#include "engine/platform/screen_regions.h"
#include "engine/platform/screenshot.h"
#include "engine/text.h"

namespace engine {

namespace {

struct LightSet {
  glm::vec3 ambient{0.0f};
  glm::vec3 color{0.0f};
  glm::vec3 to_light{0.0f, 0.0f, 1.0f};  // unit vector pointing back towards the light
  bool has_directional = false;
};

// What a node hands down to its subtree.
struct Inherited {
  Mat4 world{1.0};
  const Vec4* color = nullptr;
  Vec4 color_scale{1.0};
  const Material* material = nullptr;
  int material_priority = 0;
  const Texture* texture = nullptr;
  bool transparent = false;
  bool depth_write = true;
  bool depth_test = true;
  bool two_sided = false;
  bool light_off = false;
  int draw_order = 0;
  int light_set = -1;  // none: drawn unlit
  bool clipped = false;
  glm::ivec4 scissor{0};  // x, y, width, height in framebuffer pixels
};

// 2D layers: x stays x, z becomes the vertical; y is ignored.
const Mat4 PROJECTION2D(Vec4(1, 0, 0, 0), Vec4(0, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 0, 1));

}  // namespace

struct Renderer::Impl {
  GlProgram programs[2];  // untextured, textured
  int current_program = -1;
  std::vector<LightSet> light_sets;
  std::vector<DrawItem> opaque, blended, flat;
  uint32_t sequence = 0;
  Mat4 view{1.0}, view_proj{1.0};
  int width = 1, height = 1;

  BackdropCache backdrop;
  std::string backdrop_signature;
  std::vector<DrawItem> upside_down;  // the backdrop's items, as drawn into its buffer
  ScreenRegions regions;              // what a frame draws over the backdrop

  // Small untextured opaque meshes (the blocks) drawn as one: their vertices are moved to world
  // space and lit here, exactly as the vertex shader would, then drawn unlit in a single call.
  // A software renderer pays for every draw call; a stage has over a hundred blocks.
  Geom batch;
  std::vector<DrawItem> unbatched;

  // State last given to OpenGL, to skip needless calls.
  int bound_texture = -1;
  uint32_t bound_vao = 0;
  int light_set_loaded[2] = {-2, -2};  // per program: uniforms belong to a program

  void reset_cache() {
    bound_texture = -1;
    bound_vao = 0;
    current_program = -1;
    light_set_loaded[0] = light_set_loaded[1] = -2;
  }

  const GlProgram& use_program(int which) {
    if (current_program != which) {
      glUseProgram(programs[which].id);
      current_program = which;
    }
    return programs[which];
  }

  int make_light_set(const Node& node, int inherited) {
    LightSet set = inherited >= 0 ? light_sets[size_t(inherited)] : LightSet{};
    bool ambient_from_here = false, directional_from_here = false;
    for (const auto& light_node : node.lights) {
      if (!light_node || !light_node->light || light_node->stashed) continue;
      const LightBase& light = *light_node->light;
      const glm::vec3 rgb(light.color);
      if (light.is_ambient()) {
        // The lights named on this node replace what came from above; ambient ones add up.
        if (!ambient_from_here) set.ambient = glm::vec3(0.0f);
        ambient_from_here = true;
        set.ambient += rgb;
      } else if (!directional_from_here) {
        const Mat4 world = NodePath(light_node).get_net_transform();
        const Vec3 shine = Vec3(world * Vec4(0.0, 1.0, 0.0, 0.0));
        const double len = glm::length(shine);
        if (len <= 0.0) continue;
        set.to_light = glm::vec3(-shine / len);
        set.color = rgb;
        set.has_directional = true;
        directional_from_here = true;
      }
    }
    light_sets.push_back(set);
    return int(light_sets.size()) - 1;
  }

  // Applies the node's own state on top of what it inherits.
  static void inherit(const Node& node, Inherited& s) {
    s.world = s.world * compose_transform(node.pos, node.hpr, node.scale);
    if (node.color) s.color = &*node.color;
    s.color_scale *= node.color_scale;
    if (node.material && !(s.material && s.material_priority > node.material_priority)) {
      s.material = node.material.get();
      s.material_priority = node.material_priority;
    }
    if (node.texture) s.texture = node.texture.get();
    s.transparent = s.transparent || node.transparent;
    s.depth_write = s.depth_write && node.depth_write;
    s.depth_test = s.depth_test && node.depth_test;
    s.two_sided = s.two_sided || node.two_sided;
    s.light_off = s.light_off || node.light_off;
    if (node.draw_order != 0) s.draw_order = node.draw_order;
  }

  DrawItem make_item(const Node& node, const Inherited& s, const Mat4& view_proj_matrix) {
    DrawItem it;
    it.geom = node.geom.get();
    it.texture = s.texture;
    it.material = s.material;
    it.mvp = glm::mat4(view_proj_matrix * s.world);
    it.world = glm::mat4(s.world);
    const glm::dmat3 linear(s.world);
    it.mirrored = glm::determinant(linear) < 0.0;
    it.normal_matrix = glm::mat3(glm::transpose(glm::inverse(linear)));
    it.use_vertex_color = s.color == nullptr;
    if (s.color) it.color = glm::vec4(*s.color);
    it.color_scale = glm::vec4(s.color_scale);
    it.light_set = s.light_off ? -1 : s.light_set;
    it.two_sided = s.two_sided;
    it.depth_write = s.depth_write;
    it.depth_test = s.depth_test;
    it.clipped = s.clipped;
    it.scissor = s.scissor;
    it.draw_order = s.draw_order;
    it.sequence = sequence++;
    return it;
  }

  Vec3 camera_pos{0.0};

  // Whether the camera is inside the box, taken to world space by `world`.
  bool contains_camera(const Bounds& b, const Mat4& world) const {
    Vec3 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                       (corner & 4) ? b.max.z : b.min.z);
      const Vec3 p = Vec3(world * Vec4(local, 1.0));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return glm::all(glm::lessThanEqual(lo, camera_pos)) && glm::all(glm::lessThanEqual(camera_pos, hi));
  }

  void walk_3d(const Node& node, const Inherited& parent) {
    if (node.stashed) return;
    const auto& geom = node.current_geom();  // first: making it may set the node's texture
    Inherited s = parent;
    inherit(node, s);
    if (!node.lights.empty()) s.light_set = make_light_set(node, s.light_set);
    if (geom && !geom->indices.empty()) {
      DrawItem it = make_item(node, s, view_proj);
      const Bounds& b = geom->bounds;
      const Vec3 centre = b.min.x <= b.max.x ? (b.min + b.max) * 0.5 : Vec3(0.0);
      it.depth = float((view * s.world * Vec4(centre, 1.0)).y);
      if (!s.transparent && b.min.x <= b.max.x) it.surrounds_camera = contains_camera(b, s.world);
      (s.transparent ? blended : opaque).push_back(it);
    }
    for (const auto& child : node.children) {
      if (child) walk_3d(*child, s);
    }
  }

  void walk_2d(const Node& node, const Inherited& parent) {
    if (node.stashed) return;
    const auto& geom = node.current_geom();  // first: making it may set the node's texture
    Inherited s = parent;
    inherit(node, s);
    if (node.clip_rect) clip(*node.clip_rect, s);
    if (geom && !geom->indices.empty()) {
      DrawItem it = make_item(node, s, PROJECTION2D);
      it.light_set = -1;
      it.two_sided = true;
      flat.push_back(it);
    }
    for (const auto& child : node.children) {
      if (child) walk_2d(*child, s);
    }
  }

  // Narrows the scissor box to the rectangle (left, right, bottom, top) of the node.
  void clip(const Vec4& rect, Inherited& s) const {
    const Vec4 a = PROJECTION2D * s.world * Vec4(rect.x, 0.0, rect.z, 1.0);
    const Vec4 b = PROJECTION2D * s.world * Vec4(rect.y, 0.0, rect.w, 1.0);
    auto to_px = [](double ndc, int size) { return (ndc + 1.0) * 0.5 * size; };
    int x0 = int(std::floor(to_px(std::min(a.x, b.x), width) + 0.5));
    int x1 = int(std::floor(to_px(std::max(a.x, b.x), width) + 0.5));
    int y0 = int(std::floor(to_px(std::min(a.y, b.y), height) + 0.5));
    int y1 = int(std::floor(to_px(std::max(a.y, b.y), height) + 0.5));
    if (s.clipped) {
      x0 = std::max(x0, s.scissor.x);
      y0 = std::max(y0, s.scissor.y);
      x1 = std::min(x1, s.scissor.x + s.scissor.z);
      y1 = std::min(y1, s.scissor.y + s.scissor.w);
    }
    s.clipped = true;
    s.scissor = glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }

  void load_lights(const GlProgram& program, int index) {
    int& loaded = light_set_loaded[current_program];
    if (index == loaded) return;
    loaded = index;
    glUniform1i(program.lit, index >= 0 ? 1 : 0);
    if (index < 0) return;
    const LightSet& set = light_sets[size_t(index)];
    glUniform3fv(program.ambient_light, 1, glm::value_ptr(set.ambient));
    glUniform3fv(program.light_color, 1, glm::value_ptr(set.has_directional ? set.color : glm::vec3(0.0f)));
    glUniform3fv(program.light_dir, 1, glm::value_ptr(set.to_light));
  }

  void draw_item(const DrawItem& it) {
    if (!ensure_geom_uploaded(*it.geom)) return;
    const bool textured = it.texture && ensure_texture_uploaded(*it.texture);
    const GlProgram& program = use_program(textured ? 1 : 0);
    if (textured && bound_texture != int(it.texture->gpu_id)) {
      glBindTexture(GL_TEXTURE_2D, it.texture->gpu_id);
      bound_texture = int(it.texture->gpu_id);
    }
    glUniformMatrix4fv(program.mvp, 1, GL_FALSE, glm::value_ptr(it.mvp));
    glUniform1i(program.use_vertex_color, it.use_vertex_color ? 1 : 0);
    glUniform4fv(program.flat_color, 1, glm::value_ptr(it.color));
    glUniform4fv(program.color_scale, 1, glm::value_ptr(it.color_scale));
    load_lights(program, it.light_set);
    if (it.light_set >= 0) {
      glUniformMatrix3fv(program.normal_matrix, 1, GL_FALSE, glm::value_ptr(it.normal_matrix));
      glUniform1i(program.has_material, it.material ? 1 : 0);
      if (it.material) {
        glUniform4fv(program.mat_ambient, 1, glm::value_ptr(glm::vec4(it.material->ambient)));
        glUniform4fv(program.mat_diffuse, 1, glm::value_ptr(glm::vec4(it.material->diffuse)));
        glUniform4fv(program.mat_emission, 1, glm::value_ptr(glm::vec4(it.material->emission)));
      }
    }
    if (bound_vao != it.geom->gpu_vao) {
      glBindVertexArray(it.geom->gpu_vao);
      bound_vao = it.geom->gpu_vao;
    }
    glDrawElements(GL_TRIANGLES, GLsizei(it.geom->gpu_index_count), GL_UNSIGNED_INT, nullptr);
  }

  // Draws items in order, each with its own culling and depth state. Blended items never write
  // depth.
  void draw_3d_list(const DrawItem* first, const DrawItem* last, bool blend) {
    for (const DrawItem* it = first; it != last; ++it) {
      if (it->two_sided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(it->mirrored ? GL_CW : GL_CCW);
      }
      if (it->depth_test)
        glEnable(GL_DEPTH_TEST);
      else
        glDisable(GL_DEPTH_TEST);
      glDepthMask(!blend && it->depth_write ? GL_TRUE : GL_FALSE);
      draw_item(*it);
    }
  }
  void draw_3d_list(const std::vector<DrawItem>& items, bool blend) {
    draw_3d_list(items.data(), items.data() + items.size(), blend);
  }

  static bool batchable(const DrawItem& it) {
    return it.texture == nullptr && !it.two_sided && !it.mirrored && it.depth_test && it.depth_write &&
           !it.clipped && !it.surrounds_camera && it.geom->vertices.size() <= 64 &&
           !it.geom->indices.empty() && it.geom->indices.size() % 3 == 0;
  }

  // Appends the item's mesh to the batch, in world space, with the colour the vertex shader would
  // give each vertex.
  void add_to_batch(const DrawItem& it) {
    const Geom& g = *it.geom;
    const uint32_t base_index = uint32_t(batch.vertices.size());
    for (uint32_t i : g.indices)
      if (i >= g.vertices.size()) return;  // the same rule as the upload: a bad mesh is not drawn
    const LightSet* set = it.light_set >= 0 ? &light_sets[size_t(it.light_set)] : nullptr;
    const Material* m = it.material;
    for (const Vertex& v : g.vertices) {
      const glm::vec4 base = it.use_vertex_color ? glm::vec4(v.r, v.g, v.b, v.a) : it.color;
      glm::vec4 c = base;
      if (set) {
        const glm::vec4 ambient = m ? glm::vec4(m->ambient) : base;
        const glm::vec4 diffuse = m ? glm::vec4(m->diffuse) : base;
        const glm::vec3 n = glm::normalize(it.normal_matrix * glm::vec3(v.nx, v.ny, v.nz));
        const float lambert = std::max(glm::dot(n, set->to_light), 0.0f);
        const glm::vec3 light = set->has_directional ? set->color : glm::vec3(0.0f);
        glm::vec3 rgb = set->ambient * glm::vec3(ambient) + light * glm::vec3(diffuse) * lambert;
        if (m) rgb += glm::vec3(glm::vec4(m->emission));
        c = glm::vec4(glm::min(rgb, glm::vec3(1.0f)), diffuse.a);
      }
      c *= it.color_scale;
      const glm::vec4 p = it.world * glm::vec4(v.px, v.py, v.pz, 1.0f);
      Vertex out = v;
      out.px = p.x;
      out.py = p.y;
      out.pz = p.z;
      out.r = c.r;
      out.g = c.g;
      out.b = c.b;
      out.a = c.a;
      batch.vertices.push_back(out);
    }
    for (uint32_t i : g.indices) batch.indices.push_back(base_index + i);
  }

  // Draws the opaque items, the small untextured ones in one call.
  void draw_opaque(std::vector<DrawItem>& items) {
    if (std::count_if(items.begin(), items.end(), batchable) < 2) {  // nothing to gain
      draw_3d_list(items, false);
      return;
    }
    batch.vertices.clear();
    batch.indices.clear();
    unbatched.clear();
    for (const DrawItem& it : items) {
      if (batchable(it))
        add_to_batch(it);
      else
        unbatched.push_back(it);
    }
    draw_3d_list(unbatched, false);
    if (batch.indices.empty()) return;
    ++batch.revision;
    DrawItem all;  // one-sided, depth-tested and depth-writing, like every item in it
    all.geom = &batch;
    all.mvp = glm::mat4(view_proj);
    all.use_vertex_color = true;
    all.light_set = -1;
    draw_3d_list(&all, &all + 1, false);
  }

  template <typename T>
  void add_to_signature(const T& value) {
    backdrop_signature.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }

  // Everything the look of the backdrop items depends on.
  void make_backdrop_signature(const DrawItem* begin, const DrawItem* end) {
    backdrop_signature.clear();
    for (const DrawItem* it = begin; it != end; ++it) {
      add_to_signature(it->geom);
      add_to_signature(it->geom->revision);
      add_to_signature(it->texture);
      if (it->texture) add_to_signature(it->texture->revision);
      add_to_signature(it->mvp);
      add_to_signature(it->use_vertex_color);
      add_to_signature(it->color);
      add_to_signature(it->color_scale);
      add_to_signature(it->two_sided);
      add_to_signature(it->mirrored);
      add_to_signature(it->light_set >= 0);
      if (it->light_set >= 0) {
        const LightSet& set = light_sets[size_t(it->light_set)];
        add_to_signature(set.ambient);
        add_to_signature(set.color);
        add_to_signature(set.to_light);
        add_to_signature(set.has_directional);
        add_to_signature(it->normal_matrix);
        add_to_signature(it->material);
        if (it->material) {
          add_to_signature(it->material->ambient);
          add_to_signature(it->material->diffuse);
          add_to_signature(it->material->emission);
        }
      }
    }
  }

  void draw(const FrameScene& scene) {
    width = std::max(1, scene.width);
    height = std::max(1, scene.height);
    release_queued_gpu_objects();
    reset_cache();

    // 3D: the lens's projection, with the aspect ratio of the framebuffer being drawn.
    PerspectiveLens lens = scene.lens;
    lens.aspect_ratio = double(width) / double(height);
    const Mat4 camera_world = scene.camera ? scene.camera.get_net_transform() : Mat4(1.0);
    camera_pos = Vec3(camera_world[3]);
    view = glm::inverse(camera_world);
    view_proj = lens.projection() * view;
    // Text lays itself out when it is first met here. Should a font's atlas grow meanwhile, the
    // texts gathered before hold stale texture coordinates (they are laid out again on demand):
    // everything is gathered again. The atlas only grows, so this ends quickly.
    for (int attempt = 0; attempt < 8; ++attempt) {
      const uint64_t growths = scene.fonts ? scene.fonts->atlas_growths() : 0;
      light_sets.clear();
      opaque.clear();
      blended.clear();
      flat.clear();
      sequence = 0;
      if (scene.render) walk_3d(*scene.render.node(), Inherited{});
      if (scene.render2d) walk_2d(*scene.render2d.node(), Inherited{});
      if (scene.overlay2d) walk_2d(*scene.overlay2d.node(), Inherited{});
      if ((scene.fonts ? scene.fonts->atlas_growths() : 0) == growths) break;
    }

    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      // Front to back, so that hidden fragments skip shading; what surrounds the camera (the sky)
      // lies behind everything else whatever its centre.
      if (a.surrounds_camera != b.surrounds_camera) return b.surrounds_camera;
      if (a.depth != b.depth) return a.depth < b.depth;
      if (a.texture != b.texture) return a.texture < b.texture;
      return a.sequence < b.sequence;
    });
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.depth != b.depth) return a.depth > b.depth;  // back to front
      if (a.draw_order != b.draw_order) return a.draw_order < b.draw_order;
      return a.sequence < b.sequence;
    });

    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);

    // What surrounds the camera sorts last among the opaque items. It lies behind everything
    // else, so it can be laid down first, without depth, and kept while it looks the same.
    const auto backdrop_begin =
        std::find_if(opaque.begin(), opaque.end(), [](const DrawItem& it) { return it.surrounds_camera; });
    bool backdrop_drawn = false;
    if (backdrop_begin != opaque.end()) {
      make_backdrop_signature(&*backdrop_begin, opaque.data() + opaque.size());
      regions.gather(opaque.data(), &*backdrop_begin, blended, flat, width, height,
                     backdrop.holds(backdrop_signature, width, height));
      // The off-screen buffer has no depth buffer: depth is neither tested nor written there.
      backdrop_drawn = backdrop.present(
          backdrop_signature, width, height,
          [&] {
            // Mirrored top to bottom: clip-space y negated (exactly, sign by sign), so every vertex
            // lands on the very pixel position it has in the window, whose rows run the other way;
            // the mirror turns the winding, so front faces are swapped with it.
            upside_down.assign(backdrop_begin, opaque.end());
            for (DrawItem& it : upside_down) {
              for (int column = 0; column < 4; ++column) it.mvp[column][1] = -it.mvp[column][1];
              it.mirrored = !it.mirrored;
            }
            draw_3d_list(upside_down, false);
          },
          programs[1], regions.covered(), regions.left());
      reset_cache();  // the backdrop may have changed the bound program and texture
    } else {
      backdrop.skip();
      regions.clear();
    }
    if (backdrop_drawn) opaque.erase(backdrop_begin, opaque.end());

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(backdrop_drawn ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_opaque(opaque);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_3d_list(blended, true);

    // 2D: drawn in order, over everything, no depth.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    bool scissor_on = false;
    for (size_t i = 0; i < flat.size(); ++i) {
      const DrawItem& it = flat[i];
      if (regions.left_as_shown(i)) continue;
      if (it.clipped) {
        if (it.scissor.z == 0 || it.scissor.w == 0) continue;
        if (!scissor_on) glEnable(GL_SCISSOR_TEST);
        scissor_on = true;
        glScissor(it.scissor.x, it.scissor.y, it.scissor.z, it.scissor.w);
      } else if (scissor_on) {
        glDisable(GL_SCISSOR_TEST);
        scissor_on = false;
      }
      draw_item(it);
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {
  std::string error;
  for (int textured = 0; textured < 2; ++textured) {
    GlProgram& program = _impl->programs[textured];
    if (!program.build(textured == 1, error)) throw WindowError("cannot open a window: " + error);
    glUseProgram(program.id);
    glUniform1i(program.texture, 0);
  }
  glUseProgram(0);
}

Renderer::~Renderer() {
  release_queued_gpu_objects();
  for (GlProgram& program : _impl->programs) program.destroy();
}

void Renderer::draw(const FrameScene& scene) { _impl->draw(scene); }

void Renderer::before_swap() { _impl->backdrop.before_swap(); }

bool Renderer::save_png(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return write_png_bottom_up(path, width, height, rgb);
}

}  // namespace engine
