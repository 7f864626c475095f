// Reader for the small text model format of the sky sphere. It accepts exactly this subset, and
// the asset tool writes exactly this subset:
//
// Tokens
//   - Whitespace separates tokens. "//" at the start of a token comments out the rest of the line.
//   - <Keyword>: a tag, letters only, matched without regard to case.
//   - { and }.
//   - "double-quoted string": any characters except " and a line break; no escapes.
//   - Bare words: runs of any other characters (names, numbers, Z-up). Numbers are decimal as
//     in C (1, -0.5, 2.5e-3) and lie within +-1e30 (they become single-precision floats);
//     indices are integers.
//   - Names (TEXNAME, POOLNAME, NAME below) are bare words or quoted strings.
//
// Items, at the top level or inside a group, in any order, except that a texture or a vertex
// pool must come before the first polygon that names it:
//   <CoordinateSystem> { Z-up }
//       Optional. Z-up is the only value accepted.
//   <Comment> NAME? { ... }
//       Ignored: everything up to the matching } is skipped (braces inside strings don't count).
//   <Texture> TEXNAME { "relative/path.png" <Scalar> NAME { VALUE } ... }
//       The path is relative to the .egg file's folder (no absolute path, no ".." part) and
//       names a PNG or JPEG file. <Scalar> entries are optional; "wrap", "wrapu" or "wrapv"
//       with "repeat" makes the texture repeat (default: clamp), any other scalar is ignored.
//   <VertexPool> POOLNAME { <Vertex> INDEX { x y z <Normal> { nx ny nz } <UV> { u v } } ... }
//       INDEX: an integer from 0 to 1048575, each at most once per pool, in any order.
//       <Normal> and <UV> are optional, each at most once, in either order, after x y z.
//       A vertex without a normal gets the average of the faces that use it; without a UV, (0, 0).
//   <Group> NAME { items }
//       Becomes a node named NAME holding its items. Groups nest at most 32 deep.
//   <Polygon> NAME? { <TRef> { TEXNAME } <VertexRef> { i j k ... <Ref> { POOLNAME } } }
//       <TRef> is optional (an untextured polygon); <VertexRef> is required; either order.
//       Three or more indices into one pool, counter-clockwise seen from the visible side;
//       the polygon is cut into a fan of triangles from its first vertex.
// Texture and pool names are unique in the file. Anything else (another keyword, a missing
// brace, a bad number, an unknown name, a texture that won't load, no polygon at all) fails
// the whole file. Polygons of one group with the same texture become one mesh node named after
// the texture ("untextured" without one) under that group's node.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/loader.h"
#include "engine/loader_internal.h"

namespace engine {

namespace {

constexpr int MAX_GROUP_DEPTH = 32;
constexpr long long MAX_VERTEX_INDEX = 1048575;
constexpr double MAX_COORDINATE = 1e30;  // far inside float range, so the mesh stays finite

struct Token {
  enum class Kind { END, OPEN, CLOSE, TAG, STRING, WORD, BAD } kind = Kind::END;
  std::string text;  // tag name (lower case), string contents or word
  int line = 1;
};

class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}

  Token next() {
    skip_space_and_comments();
    Token t;
    t.line = _line;
    if (i_ >= s_.size()) return t;
    const char c = s_[i_];
    if (c == '{' || c == '}') {
      ++i_;
      t.kind = c == '{' ? Token::Kind::OPEN : Token::Kind::CLOSE;
      return t;
    }
    if (c == '<') {
      size_t j = i_ + 1;
      while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
      if (j >= s_.size() || s_[j] != '>' || j == i_ + 1) return bad(t, "malformed <tag>");
      t.kind = Token::Kind::TAG;
      for (size_t k = i_ + 1; k < j; ++k) t.text += char(std::tolower(static_cast<unsigned char>(s_[k])));
      i_ = j + 1;
      return t;
    }
    if (c == '"') {
      size_t j = i_ + 1;
      while (j < s_.size() && s_[j] != '"' && s_[j] != '\n') ++j;
      if (j >= s_.size() || s_[j] != '"') return bad(t, "unterminated string");
      t.kind = Token::Kind::STRING;
      t.text = s_.substr(i_ + 1, j - i_ - 1);
      i_ = j + 1;
      return t;
    }
    if (c == '>') return bad(t, "stray '>'");
    size_t j = i_;
    while (j < s_.size() && !is_space(s_[j]) && s_[j] != '{' && s_[j] != '}' && s_[j] != '<' &&
           s_[j] != '>' && s_[j] != '"') {
      ++j;
    }
    t.kind = Token::Kind::WORD;
    t.text = s_.substr(i_, j - i_);
    i_ = j;
    return t;
  }

 private:
  static bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  }

  void skip_space_and_comments() {
    while (i_ < s_.size()) {
      if (s_[i_] == '\n') {
        ++_line;
        ++i_;
      } else if (is_space(s_[i_])) {
        ++i_;
      } else if (s_[i_] == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else {
        break;
      }
    }
  }

  Token bad(Token t, const char* why) {
    t.kind = Token::Kind::BAD;
    t.text = why;
    i_ = s_.size();
    return t;
  }

  const std::string& s_;
  size_t i_ = 0;
  int _line = 1;
};

struct PoolVertex {
  Vec3 pos{0.0};
  std::optional<Vec3> normal;
  Vec2 uv{0.0};
};

struct Pool {
  uint32_t id = 0;
  std::unordered_map<long long, PoolVertex> vertices;
};

// The mesh being built for one texture inside one group.
struct Bucket {
  NodePath node;
  std::shared_ptr<Geom> geom;
  std::unordered_map<uint64_t, uint32_t> index_of;  // (pool, vertex) -> mesh vertex
  std::vector<Vec3> face_normal_sum;                // for vertices given no normal
  std::vector<bool> needs_normal;
};

struct Failure {
  std::string message;
};

class EggParser {
 public:
  EggParser(const std::string& text, std::string directory, Loader& loader)
      : _lex(text), _directory(std::move(directory)), _loader(loader) {}

  NodePath parse() {
    NodePath root("egg");
    parse_items(root, 0, true);
    if (_buckets.empty()) fail("no polygons");
    for (auto& [key, b] : _buckets) finish(b);
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& why) {
    throw Failure{"line " + std::to_string(_tok.line) + ": " + why};
  }

  Token& advance() {
    _tok = _lex.next();
    if (_tok.kind == Token::Kind::BAD) fail(_tok.text);
    return _tok;
  }

  void expect(Token::Kind kind, const char* what) {
    if (advance().kind != kind) fail(std::string("expected ") + what);
  }

  bool is_tag(const char* name) const { return _tok.kind == Token::Kind::TAG && _tok.text == name; }

  std::string name_token(const char* what) {
    advance();
    if (_tok.kind != Token::Kind::WORD && _tok.kind != Token::Kind::STRING)
      fail(std::string("expected ") + what);
    return _tok.text;
  }

  // An optional name before an opening brace; consumes the brace.
  void optional_name_then_open() {
    advance();
    if (_tok.kind == Token::Kind::WORD || _tok.kind == Token::Kind::STRING) advance();
    if (_tok.kind != Token::Kind::OPEN) fail("expected {");
  }

  double number() {
    advance();
    if (_tok.kind != Token::Kind::WORD) fail("expected a number");
    double v = 0.0;
    const char* b = _tok.text.data();
    const char* e = b + _tok.text.size();
    if (!_tok.text.empty() && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || !std::isfinite(v) || std::abs(v) > MAX_COORDINATE) {
      fail("bad number '" + _tok.text + "'");
    }
    return v;
  }

  long long integer_of(const Token& t) {
    if (t.kind != Token::Kind::WORD) fail("expected an index");
    long long v = 0;
    const char* b = t.text.data();
    const char* e = b + t.text.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) fail("bad index '" + t.text + "'");
    if (v < 0 || v > MAX_VERTEX_INDEX) fail("index out of range: " + t.text);
    return v;
  }

  void parse_items(const NodePath& group, int depth, bool top) {
    for (;;) {
      advance();
      if (_tok.kind == Token::Kind::END) {
        if (!top) fail("missing }");
        return;
      }
      if (_tok.kind == Token::Kind::CLOSE) {
        if (top) fail("unexpected }");
        return;
      }
      if (_tok.kind != Token::Kind::TAG) fail("expected a <tag>");
      if (is_tag("coordinatesystem")) {
        coordinate_system();
      } else if (is_tag("comment")) {
        comment();
      } else if (is_tag("texture")) {
        texture();
      } else if (is_tag("vertexpool")) {
        vertex_pool();
      } else if (is_tag("group")) {
        if (depth + 1 > MAX_GROUP_DEPTH) fail("groups nested too deep");
        const std::string name = name_token("a group name");
        expect(Token::Kind::OPEN, "{");
        parse_items(group.attach_new_node(name), depth + 1, false);
      } else if (is_tag("polygon")) {
        polygon(group);
      } else {
        fail("unsupported <" + _tok.text + ">");
      }
    }
  }

  void coordinate_system() {
    expect(Token::Kind::OPEN, "{");
    advance();
    std::string v = _tok.text;
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (_tok.kind != Token::Kind::WORD || v != "z-up") fail("only the Z-up coordinate system is accepted");
    expect(Token::Kind::CLOSE, "}");
  }

  void comment() {
    optional_name_then_open();
    // Iterative: a comment full of braces can't exhaust the stack.
    size_t open = 1;
    while (open > 0) {
      advance();
      if (_tok.kind == Token::Kind::END) fail("unterminated comment");
      if (_tok.kind == Token::Kind::OPEN) ++open;
      if (_tok.kind == Token::Kind::CLOSE) --open;
    }
  }

  void texture() {
    const std::string name = name_token("a texture name");
    if (_textures.count(name) != 0) fail("texture defined twice: " + name);
    expect(Token::Kind::OPEN, "{");
    expect(Token::Kind::STRING, "the texture's file name in quotes");
    const std::filesystem::path rel(_tok.text);
    if (rel.empty() || rel.is_absolute()) fail("texture path must be relative: " + _tok.text);
    for (const auto& part : rel) {
      if (part == "..") fail("texture path leaves the model's folder: " + _tok.text);
    }
    const std::string full =
        _directory.empty() ? rel.string() : (std::filesystem::path(_directory) / rel).string();
    std::string why;
    auto tex = _loader.load_texture(full, &why);
    if (!tex) fail("texture " + name + ": " + why);
    for (;;) {
      advance();
      if (_tok.kind == Token::Kind::CLOSE) break;
      if (!is_tag("scalar")) fail("expected <Scalar> or }");
      std::string key = name_token("a scalar name");
      std::transform(key.begin(), key.end(), key.begin(),
                     [](unsigned char c) { return char(std::tolower(c)); });
      expect(Token::Kind::OPEN, "{");
      advance();
      if (_tok.kind != Token::Kind::WORD && _tok.kind != Token::Kind::STRING) fail("expected a scalar value");
      std::string value = _tok.text;
      std::transform(value.begin(), value.end(), value.begin(),
                     [](unsigned char c) { return char(std::tolower(c)); });
      expect(Token::Kind::CLOSE, "}");
      if (key == "wrap" || key == "wrapu" || key == "wrapv") tex->repeat = value == "repeat";
    }
    _textures.emplace(name, std::move(tex));
  }

  void vertex_pool() {
    const std::string name = name_token("a vertex pool name");
    if (_pools.count(name) != 0) fail("vertex pool defined twice: " + name);
    Pool pool;
    pool.id = uint32_t(_pools.size());
    expect(Token::Kind::OPEN, "{");
    for (;;) {
      advance();
      if (_tok.kind == Token::Kind::CLOSE) break;
      if (!is_tag("vertex")) fail("expected <Vertex> or }");
      advance();
      const long long index = integer_of(_tok);
      if (pool.vertices.count(index) != 0) fail("vertex " + std::to_string(index) + " defined twice");
      expect(Token::Kind::OPEN, "{");
      PoolVertex v;
      v.pos.x = number();
      v.pos.y = number();
      v.pos.z = number();
      bool have_uv = false;
      for (;;) {
        advance();
        if (_tok.kind == Token::Kind::CLOSE) break;
        if (is_tag("normal") && !v.normal) {
          expect(Token::Kind::OPEN, "{");
          Vec3 n;
          n.x = number();
          n.y = number();
          n.z = number();
          expect(Token::Kind::CLOSE, "}");
          v.normal = n;
        } else if (is_tag("uv") && !have_uv) {
          expect(Token::Kind::OPEN, "{");
          v.uv.x = number();
          v.uv.y = number();
          expect(Token::Kind::CLOSE, "}");
          have_uv = true;
        } else {
          fail("expected <Normal>, <UV> or } in a vertex");
        }
      }
      pool.vertices.emplace(index, v);
    }
    _pools.emplace(name, std::move(pool));
  }

  void polygon(const NodePath& group) {
    optional_name_then_open();
    std::optional<std::string> tex_name;
    std::vector<long long> refs;
    const Pool* pool = nullptr;
    for (;;) {
      advance();
      if (_tok.kind == Token::Kind::CLOSE) break;
      if (is_tag("tref") && !tex_name) {
        expect(Token::Kind::OPEN, "{");
        tex_name = name_token("a texture name");
        if (_textures.count(*tex_name) == 0) fail("unknown texture " + *tex_name);
        expect(Token::Kind::CLOSE, "}");
      } else if (is_tag("vertexref") && pool == nullptr) {
        expect(Token::Kind::OPEN, "{");
        for (;;) {
          advance();
          if (_tok.kind == Token::Kind::TAG) break;
          refs.push_back(integer_of(_tok));
        }
        if (!is_tag("ref")) fail("expected <Ref> after the indices");
        expect(Token::Kind::OPEN, "{");
        const std::string pool_name = name_token("a vertex pool name");
        auto it = _pools.find(pool_name);
        if (it == _pools.end()) fail("unknown vertex pool " + pool_name);
        pool = &it->second;
        expect(Token::Kind::CLOSE, "}");
        expect(Token::Kind::CLOSE, "}");
      } else {
        fail("expected <TRef>, <VertexRef> or } in a polygon");
      }
    }
    if (pool == nullptr) fail("polygon without <VertexRef>");
    if (refs.size() < 3) fail("polygon with fewer than 3 vertices");
    for (long long r : refs) {
      if (pool->vertices.count(r) == 0) fail("polygon uses undefined vertex " + std::to_string(r));
    }
    add_polygon(bucket_for(group, tex_name), *pool, refs);
  }

  Bucket& bucket_for(const NodePath& group, const std::optional<std::string>& tex_name) {
    const auto key = std::make_pair(group.node(), tex_name.value_or(std::string()));
    auto it = _buckets.find(key);
    if (it != _buckets.end()) return it->second;
    Bucket b;
    b.node = group.attach_new_node(tex_name ? *tex_name : "untextured");
    b.geom = std::make_shared<Geom>();
    if (tex_name) b.node.set_texture(_textures.at(*tex_name));
    return _buckets.emplace(key, std::move(b)).first->second;
  }

  static void add_polygon(Bucket& b, const Pool& pool, const std::vector<long long>& refs) {
    std::vector<uint32_t> ids;
    ids.reserve(refs.size());
    for (long long r : refs) {
      const uint64_t key = (uint64_t(pool.id) << 32) | uint64_t(r);
      auto it = b.index_of.find(key);
      if (it == b.index_of.end()) {
        const PoolVertex& pv = pool.vertices.at(r);
        Vertex v{};
        v.px = float(pv.pos.x);
        v.py = float(pv.pos.y);
        v.pz = float(pv.pos.z);
        if (pv.normal) {
          const double len = glm::length(*pv.normal);
          const Vec3 n = len > 0.0 ? *pv.normal / len : Vec3(0.0, 0.0, 1.0);
          v.nx = float(n.x);
          v.ny = float(n.y);
          v.nz = float(n.z);
        }
        v.u = float(pv.uv.x);
        v.v = float(pv.uv.y);
        v.r = v.g = v.b = v.a = 1.0f;
        it = b.index_of.emplace(key, uint32_t(b.geom->vertices.size())).first;
        b.geom->vertices.push_back(v);
        b.face_normal_sum.emplace_back(0.0);
        b.needs_normal.push_back(!pv.normal);
      }
      ids.push_back(it->second);
    }
    // Newell's method: the polygon's normal, weighted by its area, robust for any convex outline.
    Vec3 face(0.0);
    for (size_t i = 0; i < ids.size(); ++i) {
      const Vertex& a = b.geom->vertices[ids[i]];
      const Vertex& c = b.geom->vertices[ids[(i + 1) % ids.size()]];
      face.x += (double(a.py) - c.py) * (double(a.pz) + c.pz);
      face.y += (double(a.pz) - c.pz) * (double(a.px) + c.px);
      face.z += (double(a.px) - c.px) * (double(a.py) + c.py);
    }
    for (uint32_t id : ids) b.face_normal_sum[id] += face;
    for (size_t i = 1; i + 1 < ids.size(); ++i) {
      b.geom->indices.insert(b.geom->indices.end(), {ids[0], ids[i], ids[i + 1]});
    }
  }

  static void finish(Bucket& b) {
    for (size_t i = 0; i < b.geom->vertices.size(); ++i) {
      if (!b.needs_normal[i]) continue;
      const double len = glm::length(b.face_normal_sum[i]);
      const Vec3 n = len > 0.0 ? b.face_normal_sum[i] / len : Vec3(0.0, 0.0, 1.0);
      Vertex& v = b.geom->vertices[i];
      v.nx = float(n.x);
      v.ny = float(n.y);
      v.nz = float(n.z);
    }
    b.geom->compute_bounds();
    b.node.set_geom(b.geom);
  }

  Lexer _lex;
  Token _tok;
  std::string _directory;
  Loader& _loader;
  std::map<std::string, std::shared_ptr<Texture>> _textures;
  std::map<std::string, Pool> _pools;
  std::map<std::pair<const Node*, std::string>, Bucket> _buckets;
};

}  // namespace

NodePath parse_egg(const std::string& text, const std::string& directory, Loader& loader,
                   std::string* error) {
  try {
    return EggParser(text, directory, loader).parse();
  } catch (const Failure& f) {
    set_error(error, "egg: " + f.message);
  } catch (const std::bad_alloc&) {
    set_error(error, "egg: out of memory");
  }
  return NodePath();
}

}  // namespace engine
