// NodePath: hierarchy, transforms (with a per-node cache of the world matrix) and appearance.
#include "engine/node.h"

#include <algorithm>

namespace engine {

namespace {

// Built anew from pos, hpr and scale on every call; only world matrices are cached, by net_matrix.
Mat4 local_matrix(const Node& n) { return compose_transform(n.pos, n.hpr, n.scale); }

// Walks up to the root first, so every ancestor's cache and stamp are current before this node
// compares against them. A node recomputes only when its own revision, its parent or the parent's
// stamp has changed. For example, moving a grandparent makes it recompute and bump its stamp,
// which makes the parent recompute, and then this node.
const Mat4& net_matrix(const Node* n) {
  const Node* parent = n->parent;
  if (parent != nullptr) {
    const Mat4& parent_net = net_matrix(parent);
    // A stamp of 0 means no matrix was ever computed here, so the cache is not used whatever the
    // revisions say.
    if (n->net_stamp != 0 && n->net_cache_revision == n->transform_revision &&
        n->net_cache_parent == parent && n->net_cache_parent_stamp == parent->net_stamp) {
      return n->net_cache;
    }
    n->net_cache = parent_net * local_matrix(*n);
    n->net_cache_parent_stamp = parent->net_stamp;
  } else {
    // A root depends only on its own transform. net_cache_parent must also be null, so a node that
    // cached its matrix under a parent and has since been detached does not reuse that matrix.
    if (n->net_stamp != 0 && n->net_cache_revision == n->transform_revision &&
        n->net_cache_parent == nullptr) {
      return n->net_cache;
    }
    n->net_cache = local_matrix(*n);
    n->net_cache_parent_stamp = 0;
  }
  n->net_cache_parent = parent;
  n->net_cache_revision = n->transform_revision;
  // A node's stamps never repeat, and a node that changes parent drops its cache (reparent_to):
  // a child comparing stamps is never fooled by a new parent where an old one was.
  ++n->net_stamp;
  return n->net_cache;
}

// World matrix of a node path; the identity for an empty one (it stands for the world itself).
Mat4 net_or_identity(const NodePath& np) { return np.is_empty() ? Mat4(1.0) : net_matrix(np.node()); }

void unlink_from_parent(Node* n) {
  Node* parent = n->parent;
  if (parent == nullptr) return;
  auto& siblings = parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [n](const auto& c) { return c.get() == n; });
  // The parent link is cleared before the erase, because the erase destroys n when the tree held
  // the only reference.
  n->parent = nullptr;
  if (it != siblings.end()) siblings.erase(it);  // may release the last owner other than the caller's
}

// Copies the name, transform and appearance. Textures, materials, geometry, lights and the light
// object are shared pointers, so the copy shares them. Revisions and world-matrix caches start
// fresh, and make_geom is not copied.
std::shared_ptr<Node> clone_tree(const Node& src) {
  auto n = std::make_shared<Node>();
  n->name = src.name;
  n->pos = src.pos;
  n->hpr = src.hpr;
  n->scale = src.scale;
  n->color = src.color;
  n->color_scale = src.color_scale;
  n->material = src.material;
  n->material_priority = src.material_priority;
  n->texture = src.texture;
  n->transparent = src.transparent;
  n->stashed = src.stashed;
  n->depth_write = src.depth_write;
  n->depth_test = src.depth_test;
  n->two_sided = src.two_sided;
  n->light_off = src.light_off;
  n->draw_order = src.draw_order;
  // Goes through current_geom, so pending on-demand geometry is made on the source now and the
  // copy shares the result.
  n->geom = src.current_geom();
  n->clip_rect = src.clip_rect;
  n->lights = src.lights;
  n->light = src.light;
  n->children.reserve(src.children.size());
  for (const auto& c : src.children) {
    auto cc = clone_tree(*c);
    cc->parent = n.get();
    n->children.push_back(std::move(cc));
  }
  return n;
}

// Preorder, with children in their stored order: the first match wins, so a name on a node beats
// the same name deeper down.
const Node* find_in(const Node* n, const std::string& name) {
  if (n->name == name) return n;
  for (const auto& c : n->children) {
    if (const Node* hit = find_in(c.get(), name)) return hit;
  }
  return nullptr;
}

const std::string& empty_string() {
  static const std::string s;
  return s;
}

}  // namespace

// Only children still pointing here are cleared; a child already moved under another parent keeps
// its link.
Node::~Node() {
  for (auto& c : children) {
    if (c && c->parent == this) c->parent = nullptr;
  }
}

NodePath::NodePath(const std::string& name) : _node(std::make_shared<Node>()) { _node->name = name; }

const std::string& NodePath::get_name() const { return _node ? _node->name : empty_string(); }

void NodePath::set_name(const std::string& name) const {
  if (_node) _node->name = name;
}

// ---------------------------------------------------------------- hierarchy

NodePath NodePath::attach_new_node(const std::string& name) const {
  NodePath child(name);
  child.reparent_to(*this);
  return child;
}

// An empty parent detaches the node instead. A parent that is this node or one of its descendants
// is refused silently and the tree is left as it was; for example, putting A under its child B
// walks B, then A, finds A and returns.
void NodePath::reparent_to(const NodePath& parent) const {
  if (!_node) return;
  if (parent.is_empty()) {
    detach_node();
    return;
  }
  // A node can't become its own descendant: that would make a loop no traversal survives.
  for (const Node* a = parent.node(); a != nullptr; a = a->parent) {
    if (a == _node.get()) return;
  }
  // Taken out and put back last even under the same parent: 2D layers draw in child order, so
  // reparenting is how a node is brought to the front.
  unlink_from_parent(_node.get());
  _node->parent = parent.node();
  _node->net_cache_revision = 0;  // the matrix cached under the old parent, if any, is no good
  parent.node()->children.push_back(_node);
}

void NodePath::detach_node() const {
  if (_node) unlink_from_parent(_node.get());
}

// The node itself lives on while any other handle holds it.
void NodePath::remove_node() {
  detach_node();
  _node.reset();
}

NodePath NodePath::get_parent() const {
  if (!_node || _node->parent == nullptr) return NodePath();
  // weak_from_this locks to empty for a parent not owned by a shared_ptr, which gives an empty
  // handle.
  return NodePath(_node->parent->weak_from_this().lock());
}

std::vector<NodePath> NodePath::get_children() const {
  std::vector<NodePath> out;
  if (!_node) return out;
  out.reserve(_node->children.size());
  for (const auto& c : _node->children) out.emplace_back(c);
  return out;
}

size_t NodePath::get_num_children() const { return _node ? _node->children.size() : 0; }

bool NodePath::has_parent() const { return _node && _node->parent != nullptr; }

NodePath NodePath::find(const std::string& name) const {
  if (!_node) return NodePath();
  std::string wanted = name;
  // Accept the "anywhere below" path form too; the search is depth first anyway.
  while (wanted.rfind("**/", 0) == 0) wanted.erase(0, 3);
  const Node* hit = find_in(_node.get(), wanted);
  if (hit == nullptr) return NodePath();
  if (hit == _node.get()) return *this;
  return NodePath(const_cast<Node*>(hit)->weak_from_this().lock());
}

NodePath NodePath::copy_to(const NodePath& parent) const {
  if (!_node) return NodePath();
  // Left detached when parent is empty; otherwise placed last among the parent's children.
  NodePath copy(clone_tree(*_node));
  if (!parent.is_empty()) copy.reparent_to(parent);
  return copy;
}

// ---------------------------------------------------------------- transforms

void NodePath::set_pos(const Vec3& p) const {
  if (!_node) return;
  _node->pos = p;
  // This bump is what makes net_matrix recompute this node and, through its stamp, every
  // descendant.
  ++_node->transform_revision;
}

// Each single-axis setter reads the other two axes and writes all three through one set_pos, so
// the revision is bumped once; on an empty handle it does nothing.
void NodePath::set_x(double x) const { set_pos(Vec3(x, get_pos().y, get_pos().z)); }
void NodePath::set_y(double y) const { set_pos(Vec3(get_pos().x, y, get_pos().z)); }
void NodePath::set_z(double z) const { set_pos(Vec3(get_pos().x, get_pos().y, z)); }
Vec3 NodePath::get_pos() const { return _node ? _node->pos : Vec3(0.0); }

void NodePath::set_hpr(const Vec3& hpr) const {
  if (!_node) return;
  _node->hpr = hpr;
  ++_node->transform_revision;
}

void NodePath::set_h(double h) const { set_hpr(Vec3(h, get_hpr().y, get_hpr().z)); }
void NodePath::set_p(double p) const { set_hpr(Vec3(get_hpr().x, p, get_hpr().z)); }
void NodePath::set_r(double r) const { set_hpr(Vec3(get_hpr().x, get_hpr().y, r)); }
Vec3 NodePath::get_hpr() const { return _node ? _node->hpr : Vec3(0.0); }

void NodePath::set_scale(const Vec3& s) const {
  if (!_node) return;
  _node->scale = s;
  ++_node->transform_revision;
}

Vec3 NodePath::get_scale() const { return _node ? _node->scale : Vec3(1.0); }

void NodePath::set_pos_hpr_scale(const Vec3& p, const Vec3& hpr, const Vec3& s) const {
  if (!_node) return;
  _node->pos = p;
  _node->hpr = hpr;
  _node->scale = s;
  ++_node->transform_revision;
}

Mat4 NodePath::get_mat() const { return _node ? local_matrix(*_node) : Mat4(1.0); }

Mat4 NodePath::get_net_transform() const { return net_or_identity(*this); }

// The origin, (0,0,0) in this node's space, converted into other's coordinates; an empty other
// gives world coordinates.
Vec3 NodePath::get_pos(const NodePath& other) const { return other.get_relative_point(*this, Vec3(0.0)); }

// p goes from other's space to world, then into the parent's space, because pos is relative to the
// parent; a root uses world coordinates directly.
void NodePath::set_pos(const NodePath& other, const Vec3& p) const {
  if (!_node) return;
  const Vec3 world = Vec3(net_or_identity(other) * Vec4(p, 1.0));
  const Mat4 parent_net = _node->parent ? net_matrix(_node->parent) : Mat4(1.0);
  set_pos(Vec3(glm::inverse(parent_net) * Vec4(world, 1.0)));
}

Vec3 NodePath::get_relative_point(const NodePath& other, const Vec3& p) const {
  // Converts from other to world, then from world to this node; an empty handle on either side
  // stands for the world (identity).
  const Mat4 to_this = glm::inverse(net_or_identity(*this)) * net_or_identity(other);
  return Vec3(to_this * Vec4(p, 1.0));
}

Vec3 NodePath::get_relative_vector(const NodePath& other, const Vec3& v) const {
  const Mat4 to_this = glm::inverse(net_or_identity(*this)) * net_or_identity(other);
  // w = 0 drops translation, but the rotation and scale of both nodes still apply.
  return Vec3(to_this * Vec4(v, 0.0));
}

// The point is compared with pos, so it is read in the parent's coordinates; only hpr changes,
// while scale and position stay.
void NodePath::look_at(const Vec3& point, const Vec3& up) const {
  if (!_node) return;
  const Vec3 d = point - _node->pos;
  const double len = glm::length(d);
  if (len < 1e-12) return;  // no direction to face: keep the current turn
  const Vec3 forward = d / len;
  Vec3 right = glm::cross(forward, up);
  if (glm::length(right) < 1e-12) {
    // Straight along the up axis: heading is undefined, so face it with heading 0.
    set_hpr(Vec3(0.0, glm::dot(forward, up) > 0.0 ? 90.0 : -90.0, 0.0));
    return;
  }
  right = glm::normalize(right);
  // right and forward are unit length and orthogonal, so this up is unit length too. The three
  // columns form a rotation for matrix_to_hpr: x right, y forward, z up.
  const Vec3 new_up = glm::cross(right, forward);
  Mat4 m(1.0);
  m[0] = Vec4(right, 0.0);
  m[1] = Vec4(forward, 0.0);
  m[2] = Vec4(new_up, 0.0);
  set_hpr(matrix_to_hpr(m));
}

// ---------------------------------------------------------------- appearance

void NodePath::set_color(const Vec4& c) const {
  if (_node) _node->color = c;
}
void NodePath::clear_color() const {
  if (_node) _node->color.reset();
}
bool NodePath::has_color() const { return _node && _node->color.has_value(); }
Vec4 NodePath::get_color() const { return has_color() ? *_node->color : Vec4(1.0); }

void NodePath::set_color_scale(const Vec4& c) const {
  if (_node) _node->color_scale = c;
}
Vec4 NodePath::get_color_scale() const { return _node ? _node->color_scale : Vec4(1.0); }
void NodePath::set_alpha_scale(double a) const {
  if (_node) _node->color_scale.a = a;
}
double NodePath::get_alpha_scale() const { return _node ? _node->color_scale.a : 1.0; }

void NodePath::set_material(std::shared_ptr<Material> m, int priority) const {
  if (!_node) return;
  _node->material = std::move(m);
  _node->material_priority = priority;
}
std::shared_ptr<Material> NodePath::get_material() const { return _node ? _node->material : nullptr; }

void NodePath::set_texture(std::shared_ptr<Texture> t) const {
  if (_node) _node->texture = std::move(t);
}
std::shared_ptr<Texture> NodePath::get_texture() const { return _node ? _node->texture : nullptr; }

void NodePath::set_transparency(bool on) const {
  if (_node) _node->transparent = on;
}
bool NodePath::has_transparency() const { return _node && _node->transparent; }
void NodePath::set_depth_write(bool on) const {
  if (_node) _node->depth_write = on;
}
void NodePath::set_depth_test(bool on) const {
  if (_node) _node->depth_test = on;
}
void NodePath::set_two_sided(bool on) const {
  if (_node) _node->two_sided = on;
}
void NodePath::set_light_off(bool off) const {
  if (_node) _node->light_off = off;
}
void NodePath::set_draw_order(int order) const {
  if (_node) _node->draw_order = order;
}

void NodePath::set_light(const NodePath& light) const {
  if (!_node || light.is_empty()) return;
  auto& ls = _node->lights;
  // Duplicates are skipped, so switching a light on twice keeps one entry and one clear_light call
  // removes it.
  if (std::find(ls.begin(), ls.end(), light.node_ptr()) == ls.end()) ls.push_back(light.node_ptr());
}

void NodePath::clear_light(const NodePath& light) const {
  if (!_node) return;
  auto& ls = _node->lights;
  ls.erase(std::remove(ls.begin(), ls.end(), light.node_ptr()), ls.end());
}

void NodePath::stash() const {
  if (_node) _node->stashed = true;
}
void NodePath::unstash() const {
  if (_node) _node->stashed = false;
}
bool NodePath::is_stashed() const { return _node && _node->stashed; }

// stash marks one node only, so hiding is found by walking every ancestor; an unstashed child
// under a stashed parent still counts as hidden.
bool NodePath::is_hidden_in_tree() const {
  for (const Node* n = _node.get(); n != nullptr; n = n->parent) {
    if (n->stashed) return true;
  }
  return false;
}

void NodePath::set_geom(std::shared_ptr<const Geom> g) const {
  if (_node) _node->geom = std::move(g);
}
std::shared_ptr<const Geom> NodePath::get_geom() const { return _node ? _node->current_geom() : nullptr; }

// The maker is taken out and cleared before it runs. A current_geom call from inside it does not
// run it again, and the local copy keeps it alive even if it installs a new maker.
const std::shared_ptr<const Geom>& Node::current_geom() const {
  if (make_geom) {
    const auto make = std::move(make_geom);
    make_geom = nullptr;
    (*make)();
  }
  return geom;
}

}  // namespace engine
