// The glTF binary container: a JSON chunk describing the scene and a BIN chunk with the arrays.
#include "glb_writer.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// These are the codes glTF uses for buffer view targets and accessor component types.
constexpr uint32_t ARRAY_BUFFER = 34962, ELEMENT_ARRAY_BUFFER = 34963;
constexpr uint32_t FLOAT = 5126, UNSIGNED_SHORT = 5123, UNSIGNED_INT = 5125;

// Little-endian, as the GLB header and chunks require.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void append_floats(std::string& bin, const std::vector<float>& values) {
  const size_t at = bin.size();
  bin.resize(at + values.size() * 4);
  std::memcpy(&bin[at], values.data(), values.size() * 4);
}

// GLB chunks and buffer views start on 4-byte boundaries. The JSON chunk is padded with spaces and
// the BIN chunk with zeros.
void pad_to_4(std::string& s, char with) {
  while (s.size() % 4 != 0) s.push_back(with);
}

// JSON number for a float value: the double it widens to, which reads back to the same float.
double as_json(float v) { return double(v); }

}  // namespace

std::string write_glb(const std::string& name, const Mesh& mesh, const GlbMaterial& material) {
  std::vector<float> positions, normals, colours;
  // The POSITION accessor needs min and max. With no vertices they stay at these extremes.
  float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
  float hi[3] = {-lo[0], -lo[1], -lo[2]};
  for (const auto& v : mesh.vertices) {
    for (int k = 0; k < 3; ++k) {
      const float p = float(v.position[k]);
      positions.push_back(p);
      lo[k] = std::min(lo[k], p);
      hi[k] = std::max(hi[k], p);
    }
    // glTF expects unit-length normals, so each normal is normalized.
    const glm::vec3 n = glm::normalize(glm::vec3(v.normal));
    normals.insert(normals.end(), {n.x, n.y, n.z});
    colours.insert(colours.end(),
                   {float(v.colour.r), float(v.colour.g), float(v.colour.b), float(v.colour.a)});
  }
  // Under 65536 vertices every index fits in 16 bits, which halves the index data.
  const bool small = mesh.vertices.size() < 65536;

  std::string bin;
  Json views = Json::array();
  // The byte length is taken before padding, so the padding belongs to no view. Padding after each
  // view aligns the next view's offset.
  auto add_view = [&](size_t offset, uint32_t target) {
    views.push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bin.size() - offset}, {"target", target}});
    pad_to_4(bin, '\0');
    return views.size() - 1;
  };
  size_t at = bin.size();
  append_floats(bin, positions);
  const size_t position_view = add_view(at, ARRAY_BUFFER);
  at = bin.size();
  append_floats(bin, normals);
  const size_t normal_view = add_view(at, ARRAY_BUFFER);
  at = bin.size();
  append_floats(bin, colours);
  const size_t colour_view = add_view(at, ARRAY_BUFFER);
  at = bin.size();
  // Indices are written little-endian, in 2 or 4 bytes to match `small`.
  for (uint32_t i : mesh.indices) {
    if (small) {
      bin.push_back(char(i & 0xff));
      bin.push_back(char((i >> 8) & 0xff));
    } else {
      put32(bin, i);
    }
  }
  const size_t index_view = add_view(at, ELEMENT_ARRAY_BUFFER);

  const size_t count = mesh.vertices.size();
  Json accessors = Json::array();
  // The accessors are pushed in the order 0 to 3, which the primitive's attributes and indices
  // below name by number. Reordering these pushes means changing those numbers too.
  accessors.push_back({{"bufferView", position_view},
                       {"componentType", FLOAT},
                       {"count", count},
                       {"type", "VEC3"},
                       {"min", {as_json(lo[0]), as_json(lo[1]), as_json(lo[2])}},
                       {"max", {as_json(hi[0]), as_json(hi[1]), as_json(hi[2])}}});
  accessors.push_back(
      {{"bufferView", normal_view}, {"componentType", FLOAT}, {"count", count}, {"type", "VEC3"}});
  accessors.push_back(
      {{"bufferView", colour_view}, {"componentType", FLOAT}, {"count", count}, {"type", "VEC4"}});
  accessors.push_back({{"bufferView", index_view},
                       {"componentType", small ? UNSIGNED_SHORT : UNSIGNED_INT},
                       {"count", mesh.indices.size()},
                       {"type", "SCALAR"}});

  // Rounding through float writes the values as single precision, the same way as the vertex data.
  Json pbr = {{"baseColorFactor",
               {as_json(float(material.base_colour.r)), as_json(float(material.base_colour.g)),
                as_json(float(material.base_colour.b)), as_json(float(material.base_colour.a))}},
              {"metallicFactor", as_json(float(material.metallic))},
              {"roughnessFactor", as_json(float(material.roughness))}};
  Json mat = {{"name", material.name}, {"pbrMetallicRoughness", pbr}};
  // When blending is off, alphaMode is left out, so the glTF default applies.
  if (material.blend) mat["alphaMode"] = "BLEND";

  Json primitive;
  primitive["attributes"] = {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}};
  primitive["indices"] = 3;
  primitive["material"] = 0;
  primitive["mode"] = 4;
  Json mesh_json;
  mesh_json["name"] = name;
  mesh_json["primitives"] = Json::array({primitive});
  Json node;
  node["name"] = name;
  node["mesh"] = 0;
  Json scene;
  scene["nodes"] = Json::array({0});
  Json buffer;
  // The last add_view has already padded bin, so this length matches the chunk written below.
  buffer["byteLength"] = bin.size();

  Json doc;
  doc["asset"] = {{"version", "2.0"}, {"generator", "Orvanel assetgen"}};
  doc["scene"] = 0;
  doc["scenes"] = Json::array({scene});
  doc["nodes"] = Json::array({node});
  doc["meshes"] = Json::array({mesh_json});
  doc["materials"] = Json::array({mat});
  doc["accessors"] = accessors;
  doc["bufferViews"] = views;
  doc["buffers"] = Json::array({buffer});
  // ordered_json keeps insertion order, so the same mesh always dumps the same text.
  std::string json = doc.dump();
  pad_to_4(json, ' ');
  pad_to_4(bin, '\0');

  std::string out;
  put32(out, 0x46546C67);  // "glTF"
  put32(out, 2);
  // The total length is the 12-byte header, two 8-byte chunk headers and both padded chunks.
  put32(out, uint32_t(12 + 8 + json.size() + 8 + bin.size()));
  put32(out, uint32_t(json.size()));
  put32(out, 0x4E4F534A);  // "JSON"
  out += json;
  put32(out, uint32_t(bin.size()));
  put32(out, 0x004E4942);  // "BIN"
  out += bin;
  return out;
}
