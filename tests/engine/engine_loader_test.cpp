// Loader: data paths, textures, .glb models and failures that must stay failures, not crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/preload.h"
#include "support/engine_test_files.h"
#include "support/heap_counter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace engine;

std::string make_png(int width, int height, const std::string& rgba) {
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

namespace {

void append_u32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void put_u32(std::string& s, size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); }

// The arrays of a cube with corners at +-1: eight positions, then 36 indices.
std::string cube_bin() {
  std::string bin;
  for (int i = 0; i < 8; ++i) {
    const float p[3] = {(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f};
    bin.append(reinterpret_cast<const char*>(p), sizeof p);
  }
  const uint16_t idx[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  bin.append(reinterpret_cast<const char*>(idx), sizeof idx);
  while (bin.size() % 4) bin.push_back('\0');
  return bin;
}

// The cube's scene: one mesh under a node that moves and stretches it, coloured by its material.
nlohmann::json cube_json() {
  return nlohmann::json::parse(
      R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
      R"("nodes":[{"mesh":0,"translation":[0,0,5],"scale":[2,1,1]}],)"
      R"("meshes":[{"name":"cube","primitives":[{"attributes":{"POSITION":0},"indices":1,"material":0}]}],)"
      R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1.0,0.5,0.25,1.0]}}],)"
      R"("buffers":[{"byteLength":168}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":96},)"
      R"({"buffer":0,"byteOffset":96,"byteLength":72}],)"
      R"("accessors":[{"bufferView":0,"componentType":5126,"count":8,"type":"VEC3",)"
      R"("min":[-1,-1,-1],"max":[1,1,1]},{"bufferView":1,"componentType":5123,"count":36,"type":"SCALAR"}]})");
}

// A binary glTF of a JSON text and a BIN chunk, every length stated as it is.
std::string pack_glb(std::string json, const std::string& bin) {
  while (json.size() % 4) json.push_back(' ');
  std::string glb = "glTF";
  append_u32(glb, 2);
  append_u32(glb, uint32_t(12 + 8 + json.size() + 8 + bin.size()));
  append_u32(glb, uint32_t(json.size()));
  glb += "JSON";
  glb += json;
  append_u32(glb, uint32_t(bin.size()));
  glb.append("BIN\0", 4);
  glb += bin;
  return glb;
}

std::string make_cube_glb() { return pack_glb(cube_json().dump(), cube_bin()); }

// The cube with its scene description changed first.
std::string cube_glb_with(const std::function<void(nlohmann::json&)>& change) {
  nlohmann::json doc = cube_json();
  change(doc);
  return pack_glb(doc.dump(), cube_bin());
}

}  // namespace

TEST(Loader, GlbLoadsWithBakedTransformAndColour) {
  const auto context = engine::EngineContext::create();
  ScratchDir dir;
  const std::string path = dir.write("models/cube.glb", make_cube_glb());
  Loader loader(*context);
  std::string error;
  NodePath model = loader.load_model(path, &error);
  ASSERT_FALSE(model.is_empty()) << error;
  EXPECT_EQ(model.get_name(), "cube.glb");
  auto b = model.get_tight_bounds();
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->min.x, -2.0, 1e-6);
  EXPECT_NEAR(b->max.x, 2.0, 1e-6);
  EXPECT_NEAR(b->min.y, -1.0, 1e-6);
  EXPECT_NEAR(b->max.y, 1.0, 1e-6);
  EXPECT_NEAR(b->min.z, 4.0, 1e-6);
  EXPECT_NEAR(b->max.z, 6.0, 1e-6);

  NodePath mesh = model.find("cube");
  ASSERT_FALSE(mesh.is_empty());
  const auto& g = *mesh.get_geom();
  EXPECT_EQ(g.indices.size(), 36u);
  for (const auto& v : g.vertices) {
    EXPECT_FLOAT_EQ(v.g, 0.5f);  // base colour carried in the vertices
    EXPECT_FLOAT_EQ(v.b, 0.25f);
    EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0, 1e-4);  // normals made
  }

  // A second load is a fresh tree over the same mesh, and doesn't read the file again.
  std::filesystem::remove(path);
  NodePath again = loader.load_model(path);
  ASSERT_FALSE(again.is_empty());
  EXPECT_NE(again, model);
  EXPECT_EQ(again.find("cube").get_geom(), mesh.get_geom());
  again.set_pos(100, 0, 0);
  EXPECT_NEAR(model.get_tight_bounds()->max.x, 2.0, 1e-6);
}

TEST(Loader, TexturesDecodeToRgbaRowsFromTheTop) {
  const auto context = engine::EngineContext::create();
  ScratchDir dir;
  // 2 x 2: red, green / blue, half-transparent white.
  const std::string rgba("\xff\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\xff\xff\xff\xff\x80", 16);
  const std::string path = dir.write("t.png", make_png(2, 2, rgba));
  Loader loader(*context);
  auto tex = loader.load_texture(path);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 2);
  EXPECT_EQ(tex->height, 2);
  EXPECT_EQ(std::string(tex->pixels.begin(), tex->pixels.end()), rgba);
  EXPECT_TRUE(tex->has_alpha);
  EXPECT_EQ(loader.load_texture(path), tex);  // cached

  const std::string opaque = dir.write("o.png", make_png(1, 1, std::string("\x10\x20\x30\xff", 4)));
  auto o = loader.load_texture(opaque);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->has_alpha);
}

TEST(Loader, FailuresAreReportedNotCrashed) {
  const auto context = engine::EngineContext::create();
  ScratchDir dir;
  std::string garbage(4096, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) & 0xFF);
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {
      {"garbage.glb", garbage},
      {"truncated.glb", make_cube_glb().substr(0, 60)},
      {"empty.glb", ""},
      {"header_only.glb", std::string("glTF\x02\x00\x00\x00\xff\xff\xff\x7f", 12)},
      {"garbage.egg", garbage},
      {"empty.egg", ""},
      {"model.obj", "v 0 0 0\n"},
  };
  Loader loader(*context);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_TRUE(loader.load_model(dir.write(c.file, c.bytes), &error).is_empty());
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_TRUE(loader.load_model(dir.path("missing.glb"), &error).is_empty());
  EXPECT_NE(error.find("missing.glb"), std::string::npos);
  EXPECT_TRUE(loader.load_model("no/such/model.glb").is_empty());

  const char* bad_images[] = {"garbage.png", "empty.png", "truncated.png", "fake.jpg"};
  const std::string png = make_png(4, 4, std::string(64, '\x7f'));
  const std::string image_bytes[] = {garbage, "", png.substr(0, png.size() / 2),
                                     "\xff\xd8\xff\xe0 not a jpeg"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(bad_images[i]);
    error.clear();
    EXPECT_FALSE(loader.load_texture(dir.write(bad_images[i], image_bytes[i]), &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(loader.load_texture(dir.path("missing.png")));
}

TEST(Loader, DataPathsPreferTheProgramFolder) {
  const auto context = engine::EngineContext::create();
  EXPECT_FALSE(context->program_directory().empty());
  EXPECT_EQ(context->program_directory().back(), '/');
  EXPECT_EQ(context->resolve_data_path(""), "");
  EXPECT_EQ(context->resolve_data_path("surely/not/here.png"), "");
  ScratchDir dir;
  const std::string abs = dir.write("x.bin", "abc");
  EXPECT_EQ(context->resolve_data_path(abs), abs);
  std::string bytes;
  ASSERT_TRUE(read_file_bytes(abs, bytes));
  EXPECT_EQ(bytes, "abc");
  EXPECT_FALSE(read_file_bytes(dir.path("nope"), bytes));
  EXPECT_FALSE(read_file_bytes(dir.path(), bytes));  // a folder is not a file

  // A name found relative to the working directory when the program folder lacks it.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::string found = context->resolve_data_path("x.bin");
  std::filesystem::current_path(old);
  EXPECT_EQ(std::filesystem::path(found), std::filesystem::path(abs));
}

TEST(Loader, PreloadedImagesAreTheSameAsLoadedOnes) {
  const auto context = engine::EngineContext::create();
  ScratchDir dir;
  const std::string rgba("\x01\x02\x03\xff\x04\x05\x06\x80", 8);
  const std::string good = dir.write("a/good.png", make_png(2, 1, rgba));
  const std::string damaged = dir.write("damaged.png", "not a picture");
  const std::string missing = dir.path("missing.png");
  // Asked for under a path spelt differently from the one the loader is given later.
  context->preload_textures({dir.path("a/../a/good.png"), damaged, missing});

  Loader loader(*context);
  auto tex = loader.load_texture(good);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->name, good);
  EXPECT_EQ(std::string(tex->pixels.begin(), tex->pixels.end()), rgba);
  EXPECT_TRUE(tex->has_alpha);
  // Its smaller mipmap level came with it, made from these pixels: 2 x 1 becomes one mean texel.
  EXPECT_EQ(tex->levels_revision, tex->revision);
  ASSERT_EQ(tex->smaller_levels.size(), 1u);
  EXPECT_EQ(std::string(tex->smaller_levels[0].begin(), tex->smaller_levels[0].end()),
            std::string("\x03\x04\x05\xc0", 4));
  // Handed out once: a second loader decodes its own copy.
  Loader other(*context);
  auto again = other.load_texture(good);
  ASSERT_TRUE(again);
  EXPECT_NE(again, tex);
  EXPECT_EQ(again->pixels, tex->pixels);

  // Failures are the loader's to report, as without preloading.
  std::string error;
  EXPECT_FALSE(loader.load_texture(damaged, &error));
  EXPECT_NE(error.find("damaged.png"), std::string::npos);
  error.clear();
  EXPECT_FALSE(loader.load_texture(missing, &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  context->discard_preloaded_textures();
}

namespace {

// Files that state sizes they don't have, or ask assimp to make more than they hold. Each was
// once read at the cost its numbers claimed (2 GiB and many seconds for a 14 KB file whose JSON
// chunk says 2 GiB), read another file, or crashed. Each is refused before any of it is made.
TEST(Loader, DamagedGlbFilesAreRefusedBeforeAnythingIsMadeFromThem) {
  const auto context = engine::EngineContext::create();
  const std::string cube = make_cube_glb();
  const size_t bin_at = cube.size() - cube_bin().size() - 8;  // the BIN chunk's header
  const auto damaged = [&](size_t at, uint32_t value) {
    std::string bytes = cube;
    put_u32(bytes, at, value);
    return bytes;
  };
  std::string nan_positions = cube;
  for (size_t i = 0; i < 24; ++i) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&nan_positions[bin_at + 8 + i * 4], &nan, 4);
  }
  // A hundred thousand nested lists: a parser that recurses runs out of stack.
  std::string deep_json = cube_json().dump();
  deep_json.insert(1, "\"extras\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
  const struct {
    const char* file;
    std::string bytes;
    const char* why;  // part of the reason given
  } cases[] = {
      {"json_2gib.glb", damaged(12, 0x80000000u), "JSON chunk says 2147483648 bytes"},
      {"json_past_end.glb", damaged(12, uint32_t(cube.size())), "JSON chunk says"},
      {"bin_past_end.glb", damaged(bin_at, 0x7fffffffu), "BIN chunk says 2147483647 bytes"},
      {"header_length_lies.glb", damaged(8, 0xffffffffu), "header says"},
      {"bad_magic.glb", "GLTF" + cube.substr(4), "not a glTF binary"},
      {"cut_short.glb", cube.substr(0, cube.size() - 16), "header says"},
      {"cut_in_header.glb", cube.substr(0, 10), "too short"},
      {"buffer_length_lies.glb",
       cube_glb_with([](nlohmann::json& d) { d["buffers"][0]["byteLength"] = 2147483648u; }),
       "buffer[0] says 2147483648 bytes"},
      {"view_past_buffer.glb",
       cube_glb_with([](nlohmann::json& d) { d["bufferViews"][1]["byteLength"] = 1u << 30; }),
       "bufferView[1] reaches past"},
      {"huge_count.glb", cube_glb_with([](nlohmann::json& d) { d["accessors"][0]["count"] = 4000000000u; }),
       "accessor[0] asks for 4000000000 elements"},
      {"count_without_data.glb", cube_glb_with([](nlohmann::json& d) {
         d["accessors"][1].erase("bufferView");
         d["accessors"][1]["count"] = 2147483647u;
       }),
       "accessor[1] has no data"},
      {"sparse.glb", cube_glb_with([](nlohmann::json& d) {
         d["accessors"][0]["sparse"] = {{"count", 1000000},
                                        {"indices", {{"bufferView", 1}, {"componentType", 5123}}},
                                        {"values", {{"bufferView", 0}}}};
       }),
       "accessor[0] is sparse"},
      {"morph_target_set.glb", cube_glb_with([](nlohmann::json& d) {
         d["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION_99999999", 0}}};
       }),
       "set \"99999999\""},
      {"other_file.glb", cube_glb_with([](nlohmann::json& d) {
         d["buffers"].push_back({{"uri", "/dev/zero"}, {"byteLength", 2147483648u}});
         d["bufferViews"].push_back({{"buffer", 1}, {"byteLength", 2147483648u}});
       }),
       "buffer[1] takes its data from another file"},
      {"repeated_subtree.glb", cube_glb_with([](nlohmann::json& d) {
         // Each of 30 nodes lists the next twice: 2^30 copies of the cube.
         nlohmann::json nodes = nlohmann::json::array();
         for (int i = 0; i < 30; ++i) nodes.push_back({{"children", {i + 1, i + 1}}});
         nodes.push_back({{"mesh", 0}});
         d["nodes"] = nodes;
       }),
       "place more than"},
      {"node_loop.glb", cube_glb_with([](nlohmann::json& d) {
         d["nodes"] = {{{"children", {1}}}, {{"children", {0}}, {"mesh", 0}}};
       }),
       "contains itself"},
      {"deep_json.glb", pack_glb(deep_json, cube_bin()), "nests more than"},
      {"nan_vertices.glb", nan_positions, "not finite"},
  };
  Loader loader(*context);
  ScratchDir dir;
  reset_heap_largest_allocation();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir.write(c.file, c.bytes);
    std::string error;
    EXPECT_TRUE(loader.load_model(path, &error).is_empty());
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // Nothing the size of what the files claim was asked for: the cube itself needs a few KB.
  if (heap_counting_available()) {
    EXPECT_LT(heap_largest_allocation(), 1u << 20);
  }
  // The undamaged cube still loads, and the checks let through what a model may hold.
  EXPECT_FALSE(loader.load_model(dir.write("cube.glb", cube)).is_empty());
  const std::string two_copies = cube_glb_with([](nlohmann::json& d) {
    d["nodes"] = {{{"children", {1, 2}}}, {{"mesh", 0}}, {{"mesh", 0}, {"translation", {10, 0, 0}}}};
  });
  std::string error;
  const NodePath pair = loader.load_model(dir.write("two_copies.glb", two_copies), &error);
  ASSERT_FALSE(pair.is_empty()) << error;
  EXPECT_NEAR(pair.get_tight_bounds()->max.x, 11.0, 1e-6);
}

// The block model is asked for once per block: a damaged one was read again every time, which
// with the file above cost minutes per stage.
TEST(Loader, AModelThatFailsIsToldOnceAndNotReadAgain) {
  const auto context = engine::EngineContext::create();
  ScratchDir dir;
  std::string damaged = make_cube_glb();
  put_u32(damaged, 12, 0x80000000u);
  const std::string path = dir.write("models/block.glb", damaged);
  Loader loader(*context);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(loader.load_model(path).is_empty());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find(path + ": its JSON chunk says 2147483648 bytes"), std::string::npos) << told;

  // Not read again: a good file put in its place is not looked at until the cache is cleared.
  dir.write("models/block.glb", make_cube_glb());
  std::string error;
  EXPECT_TRUE(loader.load_model(path, &error).is_empty());
  EXPECT_NE(error.find("JSON chunk says"), std::string::npos) << error;
  loader.clear_cache();
  EXPECT_FALSE(loader.load_model(path).is_empty());

  // A caller that asks for the reason is the one to tell it; the loader says nothing itself, and
  // a path with a line break in it still makes one line.
  testing::internal::CaptureStderr();
  error.clear();
  EXPECT_TRUE(loader.load_model(dir.path("missing.glb"), &error).is_empty());
  EXPECT_NE(error.find("missing.glb: not found"), std::string::npos) << error;
  EXPECT_TRUE(loader.load_model(dir.path("line\nbreak.glb")).is_empty());
  const std::string quiet = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), '\n'), 1) << quiet;
  EXPECT_NE(quiet.find("line?break.glb: not found"), std::string::npos) << quiet;
}

}  // namespace
