// The scene graph: nodes with transforms, appearance and optional geometry, reached through
// NodePath handles. Heading turns about +z, pitch about +x, roll about +y; a vector is rolled
// first, then pitched, then headed. Lengths in world units, angles in degrees.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom.h"
#include "engine/math_types.h"

namespace engine {

class NodePath;
class LightBase;

// What a node is. Everything but the light kinds is a plain node.
struct Node : std::enable_shared_from_this<Node> {
  std::string name;
  Node* parent = nullptr;  // owning parent, or none for a root / detached node
  std::vector<std::shared_ptr<Node>> children;

  Vec3 pos{0.0};
  Vec3 hpr{0.0};
  Vec3 scale{1.0};

  std::optional<Vec4> color;   // replaces vertex colours when set
  Vec4 color_scale{1.0};       // multiplies the final colour (alpha scale in .a)
  std::shared_ptr<Material> material;
  int material_priority = 0;
  std::shared_ptr<Texture> texture;
  bool transparent = false;    // alpha blending
  bool stashed = false;
  bool depth_write = true;
  bool depth_test = true;
  bool two_sided = false;      // draw back faces too
  bool light_off = false;      // ignore scene lights (full colour)
  int draw_order = 0;          // 3D: higher is drawn later among blended nodes at equal depth

  std::shared_ptr<const Geom> geom;
  // Geometry made on demand (text lays itself out this way, when it is first needed). While set,
  // it is run, and cleared, before the geometry is read through current_geom(). Shared, so that
  // asking for a new layout again and again allocates nothing.
  mutable std::shared_ptr<const std::function<void()>> make_geom;
  // The geometry, made first if it is still to be made. Readers go through this.
  const std::shared_ptr<const Geom>& current_geom() const;

  // 2D clipping rectangle (left, right, bottom, top) in this node's coordinates; applies
  // to the whole subtree. Used by scrolled frames.
  std::optional<Vec4> clip_rect;

  // Lights switched on for this subtree (normally only on the 3D root).
  std::vector<std::shared_ptr<Node>> lights;
  std::shared_ptr<LightBase> light;  // set when this node is a light

  // Bumped on every change of transform of this node; lets readers cache world matrices.
  // Code that writes pos, hpr or scale directly must bump it too.
  uint64_t transform_revision = 1;

  // Cache of the world matrix, kept by NodePath::get_net_transform. A cached matrix is good
  // while this node's revision, its parent and the parent's own cache stamp are unchanged.
  mutable Mat4 net_cache{1.0};
  mutable uint64_t net_cache_revision = 0;  // 0: no good cache (a new parent, or never made)
  mutable const Node* net_cache_parent = nullptr;
  mutable uint64_t net_cache_parent_stamp = 0;
  // Counts this node's computations of net_cache: a child that cached its own matrix at the
  // parent's stamp n knows the parent's matrix is unchanged while the stamp is still n.
  mutable uint64_t net_stamp = 0;

  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Children that outlive their parent become detached roots rather than dangling. Virtual: a
  // widget's node is a node of its own kind (engine/gui/widget.cpp).
  virtual ~Node();
};

class NodePath {
 public:
  NodePath() = default;
  // A new, detached node with this name.
  explicit NodePath(const std::string& name);
  explicit NodePath(std::shared_ptr<Node> node) : _node(std::move(node)) {}

  bool is_empty() const { return _node == nullptr; }
  explicit operator bool() const { return _node != nullptr; }
  Node* node() const { return _node.get(); }
  const std::shared_ptr<Node>& node_ptr() const { return _node; }
  bool operator==(const NodePath& other) const { return _node == other._node; }

  const std::string& get_name() const;
  void set_name(const std::string& name) const;

  // Hierarchy.
  NodePath attach_new_node(const std::string& name) const;
  void reparent_to(const NodePath& parent) const;  // keeps the local transform
  void detach_node() const;                        // out of the tree, handle stays valid
  void remove_node();                              // out of the tree; this handle becomes empty
  NodePath get_parent() const;
  std::vector<NodePath> get_children() const;
  size_t get_num_children() const;
  bool has_parent() const;
  // First node of that name in the subtree (depth first, this node included), or empty.
  NodePath find(const std::string& name) const;
  // Deep copy of the subtree (geometry and textures shared), detached.
  NodePath copy_to(const NodePath& parent) const;

  // Local transform, relative to the parent.
  void set_pos(const Vec3& p) const;
  void set_pos(double x, double y, double z) const { set_pos(Vec3(x, y, z)); }
  void set_x(double x) const;
  void set_y(double y) const;
  void set_z(double z) const;
  Vec3 get_pos() const;
  double get_x() const { return get_pos().x; }
  double get_y() const { return get_pos().y; }
  double get_z() const { return get_pos().z; }
  void set_hpr(const Vec3& hpr) const;
  void set_hpr(double h, double p, double r) const { set_hpr(Vec3(h, p, r)); }
  void set_h(double h) const;
  void set_p(double p) const;
  void set_r(double r) const;
  Vec3 get_hpr() const;
  double get_h() const { return get_hpr().x; }
  double get_p() const { return get_hpr().y; }
  double get_r() const { return get_hpr().z; }
  void set_scale(double s) const { set_scale(Vec3(s)); }
  void set_scale(double sx, double sy, double sz) const { set_scale(Vec3(sx, sy, sz)); }
  void set_scale(const Vec3& s) const;
  Vec3 get_scale() const;
  void set_pos_hpr_scale(const Vec3& p, const Vec3& hpr, const Vec3& s) const;

  Mat4 get_mat() const;                        // local matrix
  Mat4 get_net_transform() const;              // to world (root) coordinates
  Vec3 get_pos(const NodePath& other) const;   // this node's origin in other's coordinates
  void set_pos(const NodePath& other, const Vec3& p) const;  // place origin at p in other's space
  Vec3 get_relative_point(const NodePath& other, const Vec3& p) const;   // p (in other) -> this
  Vec3 get_relative_vector(const NodePath& other, const Vec3& v) const;  // v (in other) -> this

  // Turn so that +y points at the point (in the parent's coordinates), keeping +z up.
  void look_at(const Vec3& point, const Vec3& up = Vec3(0.0, 0.0, 1.0)) const;
  void look_at(double x, double y, double z) const { look_at(Vec3(x, y, z)); }

  // Appearance.
  void set_color(const Vec4& c) const;
  void set_color(double r, double g, double b, double a = 1.0) const { set_color(Vec4(r, g, b, a)); }
  void clear_color() const;
  bool has_color() const;
  Vec4 get_color() const;  // (1,1,1,1) when none set
  void set_color_scale(const Vec4& c) const;
  void set_color_scale(double r, double g, double b, double a = 1.0) const { set_color_scale(Vec4(r, g, b, a)); }
  Vec4 get_color_scale() const;
  void set_alpha_scale(double a) const;
  double get_alpha_scale() const;
  void set_material(std::shared_ptr<Material> m, int priority = 0) const;
  std::shared_ptr<Material> get_material() const;
  void set_texture(std::shared_ptr<Texture> t) const;
  std::shared_ptr<Texture> get_texture() const;
  void set_transparency(bool on) const;
  bool has_transparency() const;
  void set_depth_write(bool on) const;
  void set_depth_test(bool on) const;
  void set_two_sided(bool on) const;
  void set_light_off(bool off) const;
  void set_draw_order(int order) const;

  // Lights: switch the light node on for this subtree.
  void set_light(const NodePath& light) const;
  void clear_light(const NodePath& light) const;

  // Visibility: a stashed subtree is not drawn, not in tight bounds, not hit by the pointer.
  void stash() const;
  void unstash() const;
  bool is_stashed() const;
  // True when this node or any ancestor is stashed.
  bool is_hidden_in_tree() const;

  // Geometry.
  void set_geom(std::shared_ptr<const Geom> g) const;
  std::shared_ptr<const Geom> get_geom() const;

  // Axis-aligned box of every (unstashed) geometry in the subtree, in the parent's
  // coordinates (this node's own transform included). Empty when there is no geometry.
  std::optional<Bounds> get_tight_bounds() const;
  // The same box in the coordinates of another node (for example the 3D root).
  std::optional<Bounds> get_tight_bounds(const NodePath& other) const;

 private:
  std::shared_ptr<Node> _node;
};

// Matrix for heading, pitch, roll in degrees (rotation only).
Mat4 hpr_to_matrix(const Vec3& hpr);
// Heading, pitch, roll of a rotation matrix (inverse of hpr_to_matrix).
Vec3 matrix_to_hpr(const Mat4& m);
Mat4 compose_transform(const Vec3& pos, const Vec3& hpr, const Vec3& scale);

// Makes flat quads in a node's x-z plane facing -y (towards a default camera).
class CardMaker {
 public:
  explicit CardMaker(std::string name) : _name(std::move(name)) {}
  void set_frame(double left, double right, double bottom, double top);
  void set_frame_fullscreen_quad() { set_frame(-1.0, 1.0, -1.0, 1.0); }
  void set_uv_range(const Vec2& ll, const Vec2& ur);
  void set_color(const Vec4& c);
  NodePath generate() const;  // a new detached node holding the card

 private:
  std::string _name;
  Vec4 _frame{-1.0, 1.0, -1.0, 1.0};
  Vec2 _uv_ll{0.0, 0.0}, _uv_ur{1.0, 1.0};
  Vec4 _color{1.0, 1.0, 1.0, 1.0};
};

}  // namespace engine
