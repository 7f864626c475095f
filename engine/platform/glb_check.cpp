// The checks a glTF binary passes before assimp reads it. assimp believes the sizes a file states:
// it sizes its copy of the JSON chunk by the chunk's stated length (a 14 KB file that states 2 GiB
// costs 2 GiB and many seconds), reads any file a buffer's "uri" names, makes arrays as long as an
// accessor's count says, and follows node trees however often they repeat a subtree. So every
// length the container states is held against the bytes the file really has, and everything the
// JSON asks assimp to make is held against the data that backs it, before a byte is allocated
// for it. A model that fails is described in a few words for the message that names its file.
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/loader_internal.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A model this game draws is far inside these; a file beyond them is damaged or not a model.
constexpr size_t MAX_JSON_BYTES = 8u * 1024 * 1024;
constexpr int MAX_JSON_DEPTH = 64;   // assimp's JSON reader recurses once per level of nesting
constexpr int MAX_NODE_DEPTH = 128;  // and once more per level of the node tree
// Vertices and indices of every placed copy of every mesh, as assimp makes them.
constexpr uint64_t MAX_PLACED_ELEMENTS = 1u << 21;
// The highest set number (TEXCOORD_7, COLOR_7 ...) assimp has room for; it sizes its lists by it.
constexpr uint64_t MAX_SET_INDEX = 7;

constexpr uint32_t GLB_MAGIC = 0x46546C67;  // "glTF"
constexpr uint32_t JSON_CHUNK = 0x4E4F534A;
constexpr uint32_t BIN_CHUNK = 0x004E4942;

uint32_t read_u32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + size_t(i)]);
  return v;
}

// Thrown inside the checks with the reason; caught once at the top.
struct Fault {
  std::string why;
};

[[noreturn]] void fault(std::string why) { throw Fault{std::move(why)}; }

// How deep the JSON's arrays and objects nest, counted without parsing (strings skipped), so that
// neither parser is handed a nesting that would exhaust its stack.
int nesting_depth(const char* text, size_t size) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > MAX_JSON_DEPTH) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The member `key` of `obj` as an unsigned integer: absent gives `fallback` (nothing when none is
// allowed), any other kind of value is a fault.
std::optional<uint64_t> uint_member(const Json& obj, const char* key, const std::string& where,
                                    std::optional<uint64_t> fallback = std::nullopt) {
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (it->is_number_unsigned()) return it->get<uint64_t>();
  if (it->is_number_integer() && it->get<int64_t>() >= 0) return uint64_t(it->get<int64_t>());
  fault(where + "'s \"" + key + "\" is not a whole number of at least 0");
}

uint64_t required_uint(const Json& obj, const char* key, const std::string& where) {
  const auto v = uint_member(obj, key, where);
  if (!v) fault(where + " has no \"" + key + "\"");
  return *v;
}

// The array `key` of the document (empty when absent); its entries must be objects.
const Json& object_list(const Json& doc, const char* key) {
  static const Json EMPTY = Json::array();
  const auto it = doc.find(key);
  if (it == doc.end()) return EMPTY;
  if (!it->is_array()) fault(std::string("its \"") + key + "\" is not a list");
  for (const Json& entry : *it)
    if (!entry.is_object()) fault(std::string("an entry of its \"") + key + "\" is not an object");
  return *it;
}

std::string item(const char* list, size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// A reference by number to an entry of the list `list`, which has `size` entries.
size_t index_value(const Json& value, const std::string& where, size_t size, const char* list) {
  uint64_t i = 0;
  if (value.is_number_unsigned()) {
    i = value.get<uint64_t>();
  } else if (value.is_number_integer() && value.get<int64_t>() >= 0) {
    i = uint64_t(value.get<int64_t>());
  } else {
    fault(where + " names a " + list + " by something other than its number");
  }
  if (i >= size) fault(where + " names " + list + "[" + std::to_string(i) + "], which is not there");
  return size_t(i);
}

size_t index_into(const Json& obj, const char* key, const std::string& where, size_t size, const char* list) {
  const auto it = obj.find(key);
  if (it == obj.end()) fault(where + " has no \"" + key + "\"");
  return index_value(*it, where, size, list);
}

// Bytes per element of an accessor, from its component type and its type.
uint64_t element_size(const Json& accessor, const std::string& where) {
  uint64_t component = 0;
  switch (required_uint(accessor, "componentType", where)) {
    case 5120:
    case 5121:
      component = 1;
      break;
    case 5122:
    case 5123:
      component = 2;
      break;
    case 5125:
    case 5126:
      component = 4;
      break;
    default:
      fault(where + " has an unknown component type");
  }
  const auto type = accessor.find("type");
  if (type == accessor.end() || !type->is_string()) fault(where + " has no type");
  const std::string t = type->get<std::string>();
  const uint64_t components = t == "SCALAR" ? 1
                              : t == "VEC2" ? 2
                              : t == "VEC3" ? 3
                              : t == "VEC4" ? 4
                              : t == "MAT2" ? 4
                              : t == "MAT3" ? 9
                              : t == "MAT4" ? 16
                                            : 0;
  if (components == 0) fault(where + " has an unknown type");
  return component * components;
}

// An attribute's set number ("TEXCOORD_3" is set 3) as assimp reads it: after the name of a kind
// it knows, an underscore and digits. assimp makes its list of sets as long as the number says.
void check_attribute_name(const std::string& name, const std::string& where) {
  static const char* const KINDS[] = {"POSITION", "NORMAL", "TANGENT", "TEXCOORD",
                                      "COLOR",    "JOINT",  "WEIGHT"};
  for (const char* kind : KINDS) {
    const size_t n = std::strlen(kind);
    if (name.compare(0, n, kind) != 0) continue;
    // JOINTMATRIX and JOINTS_0 are read as JOINT followed by more letters: assimp looks for the
    // underscore right after the kind's name only.
    if (name.size() <= n || name[n] != '_') return;
    const std::string set = name.substr(n + 1);
    const bool digits =
        !set.empty() && set.size() <= 2 && set.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoull(set) > MAX_SET_INDEX)
      fault(where + " has an attribute of set \"" + set + "\"");
    return;
  }
}

struct Buffers {
  std::vector<uint64_t> length;  // bytes each buffer really holds
};

Buffers check_buffers(const Json& doc, uint64_t bin_length) {
  Buffers b;
  const Json& buffers = object_list(doc, "buffers");
  for (size_t i = 0; i < buffers.size(); ++i) {
    const Json& buffer = buffers[i];
    const std::string where = item("buffer", i);
    const uint64_t stated = required_uint(buffer, "byteLength", where);
    const auto uri = buffer.find("uri");
    if (uri == buffer.end()) {
      // Only the first buffer may stand for the file's own BIN chunk, and it can't say more.
      if (i != 0 && stated > 0) fault(where + " has no data");
      if (stated > bin_length)
        fault(where + " says " + std::to_string(stated) + " bytes, but the BIN chunk holds " +
              std::to_string(bin_length));
    } else {
      if (!uri->is_string()) fault(where + "'s \"uri\" is not text");
      const std::string& text = uri->get_ref<const std::string&>();
      // Another file would be opened by whatever name it gives (a device, a file elsewhere):
      // this game's models carry their data inside them.
      if (text.rfind("data:", 0) != 0) fault(where + " takes its data from another file");
      // Data written in the text is shorter than the text; assimp checks the exact length.
      if (stated > text.size()) fault(where + " says more bytes than its text holds");
    }
    b.length.push_back(stated);
  }
  return b;
}

struct View {
  uint64_t length = 0;
  uint64_t stride = 0;  // 0: tightly packed
};

std::vector<View> check_buffer_views(const Json& doc, const Buffers& buffers) {
  std::vector<View> views;
  const Json& list = object_list(doc, "bufferViews");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& view = list[i];
    const std::string where = item("bufferView", i);
    const size_t buffer = index_into(view, "buffer", where, buffers.length.size(), "buffer");
    const uint64_t offset = *uint_member(view, "byteOffset", where, 0);
    const uint64_t length = required_uint(view, "byteLength", where);
    const uint64_t held = buffers.length[buffer];
    if (offset > held || length > held - offset)
      fault(where + " reaches past the end of its buffer (" + std::to_string(offset) + " + " +
            std::to_string(length) + " of " + std::to_string(held) + " bytes)");
    const uint64_t stride = *uint_member(view, "byteStride", where, 0);
    if (stride != 0 && (stride < 4 || stride > 252))
      fault(where + " has a stride of " + std::to_string(stride));
    views.push_back({length, stride});
  }
  return views;
}

// Elements each accessor stands for (its count), once it is known to be backed by real data.
std::vector<uint64_t> check_accessors(const Json& doc, const std::vector<View>& views) {
  std::vector<uint64_t> counts;
  const Json& list = object_list(doc, "accessors");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& accessor = list[i];
    const std::string where = item("accessor", i);
    const uint64_t count = required_uint(accessor, "count", where);
    if (count < 1 || count > std::numeric_limits<uint32_t>::max())
      fault(where + " has a count of " + std::to_string(count));
    const uint64_t size = element_size(accessor, where);
    // assimp fills a sparse accessor's array before it knows the indices that patch it are in
    // range, and treats one without a buffer view as data it can't find: neither is a model
    // this game draws.
    if (accessor.contains("sparse")) fault(where + " is sparse");
    if (!accessor.contains("bufferView")) fault(where + " has no data (no bufferView)");
    const View& view = views[index_into(accessor, "bufferView", where, views.size(), "bufferView")];
    const uint64_t offset = *uint_member(accessor, "byteOffset", where, 0);
    const uint64_t stride = view.stride != 0 ? view.stride : size;
    // Counts are below 2^32 and strides at most 252 bytes: no overflow in 64 bits.
    const uint64_t needed = offset + (count - 1) * stride + size;
    if (needed > view.length)
      fault(where + " asks for " + std::to_string(count) + " elements (" + std::to_string(needed) +
            " bytes), but its buffer view holds " + std::to_string(view.length));
    counts.push_back(count);
  }
  return counts;
}

// What placing one copy of each mesh costs: the vertices and indices assimp makes for it.
std::vector<uint64_t> check_meshes(const Json& doc, const std::vector<uint64_t>& accessor_counts) {
  std::vector<uint64_t> costs;
  const size_t material_count = object_list(doc, "materials").size();
  const Json& list = object_list(doc, "meshes");
  for (size_t m = 0; m < list.size(); ++m) {
    const std::string where = item("mesh", m);
    const auto primitives = list[m].find("primitives");
    if (primitives == list[m].end() || !primitives->is_array()) fault(where + " has no primitives");
    uint64_t cost = 0;
    for (const Json& primitive : *primitives) {
      if (!primitive.is_object()) fault(where + " has a primitive that is not an object");
      const auto attributes = primitive.find("attributes");
      if (attributes == primitive.end() || !attributes->is_object())
        fault(where + " has a primitive without attributes");
      uint64_t vertices = 0;
      for (const auto& [name, value] : attributes->items()) {
        check_attribute_name(name, where);
        vertices = std::max(vertices,
                            accessor_counts[index_value(value, where, accessor_counts.size(), "accessor")]);
      }
      uint64_t indices = vertices;
      if (primitive.contains("indices"))
        indices =
            accessor_counts[index_into(primitive, "indices", where, accessor_counts.size(), "accessor")];
      if (primitive.contains("material"))
        index_into(primitive, "material", where, material_count, "material");
      if (const auto targets = primitive.find("targets"); targets != primitive.end()) {
        if (!targets->is_array()) fault(where + "'s targets are not a list");
        for (const Json& target : *targets) {
          if (!target.is_object()) continue;
          for (const auto& [name, value] : target.items()) {
            check_attribute_name(name, where);
            vertices += accessor_counts[index_value(value, where, accessor_counts.size(), "accessor")];
          }
        }
      }
      cost += vertices + indices;
    }
    costs.push_back(std::min(cost, MAX_PLACED_ELEMENTS + 1));
  }
  return costs;
}

// The nodes as assimp places them: each mesh once for every path from a scene's root to a node
// that holds it. Repeated subtrees multiply (a node listing the same child twice, on each of 30
// levels, places its mesh 2^30 times), so the cost is summed over the tree, not the list.
void check_nodes(const Json& doc, const std::vector<uint64_t>& mesh_costs) {
  const Json& nodes = object_list(doc, "nodes");
  const size_t n = nodes.size();
  std::vector<std::vector<size_t>> children(n);
  std::vector<uint64_t> own(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const std::string where = item("node", i);
    if (nodes[i].contains("mesh"))
      own[i] = mesh_costs[index_into(nodes[i], "mesh", where, mesh_costs.size(), "mesh")];
    if (const auto list = nodes[i].find("children"); list != nodes[i].end()) {
      if (!list->is_array()) fault(where + "'s children are not a list");
      for (const Json& child : *list) children[i].push_back(index_value(child, where, n, "node"));
    }
  }
  // Depth first without recursion: 0 not seen, 1 on the current path, 2 done. A node's height
  // (the longest chain below it) is kept as well as its cost: a chain walked from its lower end
  // first is never all on one path.
  std::vector<uint8_t> state(n, 0);
  std::vector<uint64_t> cost(n, 0);
  std::vector<int> height(n, 1);
  for (size_t root = 0; root < n; ++root) {
    if (state[root] != 0) continue;
    std::vector<std::pair<size_t, size_t>> path{{root, 0}};  // node, next child to visit
    state[root] = 1;
    while (!path.empty()) {
      auto& [node, next] = path.back();
      if (next < children[node].size()) {
        const size_t child = children[node][next++];
        if (state[child] == 1) fault(item("node", child) + " contains itself");
        if (state[child] == 0) {
          state[child] = 1;
          path.emplace_back(child, 0);
        }
        continue;
      }
      uint64_t total = own[node];
      for (const size_t child : children[node]) {
        total = std::min(total + cost[child], MAX_PLACED_ELEMENTS + 1);
        height[node] = std::max(height[node], height[child] + 1);
      }
      if (height[node] > MAX_NODE_DEPTH)
        fault("its nodes nest more than " + std::to_string(MAX_NODE_DEPTH) + " deep");
      cost[node] = total;
      state[node] = 2;
      path.pop_back();
    }
  }
  uint64_t placed = 0;
  const Json& scenes = object_list(doc, "scenes");
  for (size_t s = 0; s < scenes.size(); ++s) {
    const auto roots = scenes[s].find("nodes");
    if (roots == scenes[s].end()) continue;
    if (!roots->is_array()) fault(item("scene", s) + "'s nodes are not a list");
    for (const Json& root : *roots)
      placed =
          std::min(placed + cost[index_value(root, item("scene", s), n, "node")], MAX_PLACED_ELEMENTS + 1);
  }
  if (placed > MAX_PLACED_ELEMENTS)
    fault("its scenes place more than " + std::to_string(MAX_PLACED_ELEMENTS) + " vertices and indices");
}

void check_json(std::string text, uint64_t bin_length) {
  // Some writers pad the chunk with zero bytes, where assimp's reader stops.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  if (nesting_depth(text.data(), text.size()) > MAX_JSON_DEPTH)
    fault("its JSON nests more than " + std::to_string(MAX_JSON_DEPTH) + " deep");
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) fault("its JSON chunk is not valid JSON");
  if (!doc.is_object()) fault("its JSON chunk is not an object");
  // A compressed mesh is unpacked to whatever size its stream claims.
  for (const char* key : {"extensionsUsed", "extensionsRequired"}) {
    const auto list = doc.find(key);
    if (list == doc.end() || !list->is_array()) continue;
    for (const Json& name : *list)
      if (name.is_string() && name.get<std::string>() == "KHR_draco_mesh_compression")
        fault("its meshes are compressed");
  }
  const Buffers buffers = check_buffers(doc, bin_length);
  const std::vector<View> views = check_buffer_views(doc, buffers);
  const std::vector<uint64_t> counts = check_accessors(doc, views);
  const std::vector<uint64_t> mesh_costs = check_meshes(doc, counts);
  check_nodes(doc, mesh_costs);
}

void check_container(const std::string& bytes) {
  const uint64_t size = bytes.size();
  if (size < 12) fault("it is too short for a glTF binary (" + std::to_string(size) + " bytes)");
  if (read_u32(bytes, 0) != GLB_MAGIC) fault("it is not a glTF binary (it does not begin with \"glTF\")");
  if (const uint32_t version = read_u32(bytes, 4); version != 2)
    fault("it is glTF binary version " + std::to_string(version) + ", not 2");
  if (const uint32_t stated = read_u32(bytes, 8); stated != size)
    fault("its header says " + std::to_string(stated) + " bytes, but the file has " + std::to_string(size));
  if (size < 20) fault("it has no JSON chunk");
  const uint64_t json_length = read_u32(bytes, 12);
  if (read_u32(bytes, 16) != JSON_CHUNK) fault("its first chunk is not JSON");
  if (json_length > size - 20)
    fault("its JSON chunk says " + std::to_string(json_length) + " bytes, but only " +
          std::to_string(size - 20) + " follow");
  if (json_length % 4 != 0) fault("its JSON chunk's length is not a multiple of 4");
  if (json_length > MAX_JSON_BYTES) fault("its JSON chunk is " + std::to_string(json_length) + " bytes");
  uint64_t bin_length = 0;
  const uint64_t rest = size - 20 - json_length;
  if (rest > 0) {
    if (rest < 8) fault("it has " + std::to_string(rest) + " stray bytes after its JSON chunk");
    const uint64_t at = 20 + json_length;
    bin_length = read_u32(bytes, size_t(at));
    if (read_u32(bytes, size_t(at + 4)) != BIN_CHUNK) fault("its second chunk is not BIN");
    if (bin_length > rest - 8)
      fault("its BIN chunk says " + std::to_string(bin_length) + " bytes, but only " +
            std::to_string(rest - 8) + " follow");
  }
  check_json(bytes.substr(20, size_t(json_length)), bin_length);
}

}  // namespace

std::string glb_fault(const std::string& bytes) {
  try {
    check_container(bytes);
  } catch (const Fault& f) {
    return f.why;
  } catch (const std::exception& e) {
    // The checks themselves ran out of memory or met a value they did not expect.
    return std::string("it could not be checked: ") + e.what();
  }
  return std::string();
}

}  // namespace engine
