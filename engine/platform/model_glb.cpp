// glTF binary models through assimp. Node transforms are baked into the vertices, so the result
// is flat: a root with one child per mesh. A material's base colour goes into the vertex colours
// (times any colours the mesh has), its embedded base-colour texture onto the mesh's node.
// assimp sees only files whose stated sizes hold (glb_check.cpp), and a mesh whose vertices are
// not all finite numbers is refused: it could be neither drawn nor measured.
#include <assimp/GltfMaterial.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>

#include "engine/loader.h"
#include "engine/loader_internal.h"

namespace engine {

namespace {

aiColor4D base_colour(const aiMaterial* m) {
  aiColor4D c(1.f, 1.f, 1.f, 1.f);
  if (m == nullptr) return c;
  if (m->Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS) return c;
  if (m->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS) return c;
  return aiColor4D(1.f, 1.f, 1.f, 1.f);
}

bool blends(const aiMaterial* m) {
  aiString mode;
  return m != nullptr && m->Get(AI_MATKEY_GLTF_ALPHAMODE, mode) == AI_SUCCESS &&
         std::strcmp(mode.C_Str(), "BLEND") == 0;
}

std::shared_ptr<Texture> embedded_texture(const aiScene* scene, const aiMaterial* m,
                                          const std::string& model_name) {
  if (m == nullptr) return nullptr;
  aiString path;
  if (m->GetTexture(aiTextureType_BASE_COLOR, 0, &path) != AI_SUCCESS &&
      m->GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS) {
    return nullptr;
  }
  const aiTexture* t = scene->GetEmbeddedTexture(path.C_Str());
  if (t == nullptr || t->pcData == nullptr) return nullptr;
  const std::string name = model_name + "/" + path.C_Str();
  if (t->mHeight == 0) {  // still compressed (PNG or JPEG bytes); mWidth is the byte count
    return decode_image(std::string(reinterpret_cast<const char*>(t->pcData), t->mWidth), name);
  }
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  tex->width = int(t->mWidth);
  tex->height = int(t->mHeight);
  tex->pixels.resize(size_t(t->mWidth) * t->mHeight * 4);
  for (size_t i = 0; i < size_t(t->mWidth) * t->mHeight; ++i) {
    const aiTexel& px = t->pcData[i];
    tex->pixels[i * 4 + 0] = px.r;
    tex->pixels[i * 4 + 1] = px.g;
    tex->pixels[i * 4 + 2] = px.b;
    tex->pixels[i * 4 + 3] = px.a;
    if (px.a < 255) tex->has_alpha = true;
  }
  return tex;
}

bool finite(const Vertex& v) {
  for (const float x : {v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v, v.r, v.g, v.b, v.a})
    if (!std::isfinite(x)) return false;
  return true;
}

// Null when a vertex holds a value that is not a finite number.
std::shared_ptr<Geom> mesh_geom(const aiMesh* mesh, const aiColor4D& colour) {
  auto g = std::make_shared<Geom>();
  g->vertices.resize(mesh->mNumVertices);
  const aiVector3D* uv = mesh->HasTextureCoords(0) ? mesh->mTextureCoords[0] : nullptr;
  const aiColor4D* vc = mesh->HasVertexColors(0) ? mesh->mColors[0] : nullptr;
  for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
    Vertex& v = g->vertices[i];
    const aiVector3D& p = mesh->mVertices[i];
    v.px = p.x;
    v.py = p.y;
    v.pz = p.z;
    const aiVector3D n = mesh->HasNormals() ? mesh->mNormals[i] : aiVector3D(0.f, 0.f, 1.f);
    v.nx = n.x;
    v.ny = n.y;
    v.nz = n.z;
    v.u = uv ? uv[i].x : 0.f;
    v.v = uv ? uv[i].y : 0.f;
    const aiColor4D c =
        vc ? aiColor4D(vc[i].r * colour.r, vc[i].g * colour.g, vc[i].b * colour.b, vc[i].a * colour.a)
           : colour;
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    if (!finite(v)) return nullptr;
  }
  g->indices.reserve(size_t(mesh->mNumFaces) * 3);
  for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
    const aiFace& face = mesh->mFaces[f];
    if (face.mNumIndices != 3) continue;  // points and lines have no surface to draw
    bool in_range = true;
    for (unsigned k = 0; k < 3; ++k) in_range = in_range && face.mIndices[k] < mesh->mNumVertices;
    if (!in_range) continue;
    g->indices.insert(g->indices.end(), face.mIndices, face.mIndices + 3);
  }
  g->compute_bounds();
  return g;
}

}  // namespace

NodePath load_glb_bytes(const std::string& bytes, const std::string& name, std::string* error) {
  if (const std::string why = glb_fault(bytes); !why.empty()) {
    set_error(error, why);
    return NodePath();
  }
  Assimp::Importer importer;
  const unsigned flags = aiProcess_Triangulate | aiProcess_PreTransformVertices | aiProcess_GenSmoothNormals |
                         aiProcess_SortByPType;
  const aiScene* scene = nullptr;
  try {
    scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), flags, "glb");
  } catch (...) {
    scene = nullptr;
  }
  if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
    std::string why = importer.GetErrorString();
    // assimp's reasons are one line each, but say so whatever they hold.
    for (char& c : why)
      if (c == '\n' || c == '\r') c = ' ';
    set_error(error, why.empty() ? "assimp can't read it" : "assimp can't read it: " + why);
    return NodePath();
  }
  NodePath root(name);
  bool any = false;
  for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
    const aiMesh* mesh = scene->mMeshes[i];
    if (mesh == nullptr || (mesh->mPrimitiveTypes & aiPrimitiveType_TRIANGLE) == 0) continue;
    const aiMaterial* mat =
        mesh->mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[mesh->mMaterialIndex] : nullptr;
    auto g = mesh_geom(mesh, base_colour(mat));
    if (g == nullptr) {
      set_error(error, "its mesh " + std::to_string(i) + " has vertices that are not finite numbers");
      return NodePath();
    }
    if (g->indices.empty()) continue;
    std::string mesh_name = mesh->mName.length > 0 ? mesh->mName.C_Str() : "mesh" + std::to_string(i);
    NodePath node = root.attach_new_node(mesh_name);
    node.set_geom(g);
    node.set_texture(embedded_texture(scene, mat, name));
    if (blends(mat)) node.set_transparency(true);
    any = true;
  }
  if (!any) {
    set_error(error, "it has no triangles");
    return NodePath();
  }
  return root;
}

}  // namespace engine
