// The sky model's text format: what it accepts, what it builds, and that bad input fails cleanly.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/loader.h"
#include "support/engine_test_files.h"

using namespace engine;

namespace {

// A textured pentagon-and-square model in the form the asset tool writes.
const char* GOOD_EGG = R"(<CoordinateSystem> { Z-up }
<Comment> { "made for a test { with braces } in a string" }
// a line comment
<Texture> sky { "tex/sky.png" <Scalar> wrap { repeat } <Scalar> minfilter { linear } }
<Group> sphere {
  <VertexPool> pool {
    <Vertex> 4 { 0 0 2 <UV> { 0 1 } }
    <Vertex> 0 { 0 0 0 <Normal> { 0 -2 0 } <UV> { 0 0 } }
    <Vertex> 1 { 2 0 0 <UV> { 1 0 } <Normal> { 0 -1 0 } }
    <Vertex> 2 { 2.5 0 1 }
    <Vertex> 3 { 2 0 2 }
    <Vertex> 5 { -3 0 1.5e0 }
  }
  <Group> inner {
    <Polygon> { <TRef> { sky } <VertexRef> { 0 1 2 3 4 <Ref> { pool } } }
  }
  <Polygon> plain { <VertexRef> { 0 4 5 <Ref> { "pool" } } }
}
)";

// Each test gets its own scratch folder, context and loader. The loader is built from `*context`,
// so `context` must stay declared before `loader`: members are initialised in declaration order.
struct EggFixture : testing::Test {
  ScratchDir dir;
  std::shared_ptr<EngineContext> context = EngineContext::create();
  Loader loader{*context};
  EggFixture() {
    // Puts a 2-pixel-wide image at the path GOOD_EGG's `<Texture>` names, relative to the scratch
    // folder. The width of 2 is what BuildsGroupsMeshesAndTextures checks to know this file was
    // the one loaded.
    dir.write("tex/sky.png", make_png(2, 1, std::string("\xff\x00\x00\xff\x00\x00\xff\xff", 8)));
  }
  // Texture paths resolve against the scratch folder. On failure the returned node is empty and,
  // when `error` is given, it holds a message; the rejection cases rely on both.
  NodePath parse(const std::string& text, std::string* error = nullptr) {
    return parse_egg(text, dir.path(), loader, error);
  }
};

}  // namespace

TEST_F(EggFixture, BuildsGroupsMeshesAndTextures) {
  std::string error;
  NodePath root = parse(GOOD_EGG, &error);
  ASSERT_FALSE(root.is_empty()) << error;

  // The textured polygon is found by its texture's name "sky", and the plain one further down by
  // "untextured", not by the name "plain" written in the model.
  NodePath textured = root.find("sphere").find("inner").find("sky");
  ASSERT_FALSE(textured.is_empty());
  ASSERT_TRUE(textured.get_texture());
  // Set by `<Scalar> wrap { repeat }` on the texture.
  EXPECT_TRUE(textured.get_texture()->repeat);
  EXPECT_EQ(textured.get_texture()->width, 2);
  const Geom& g = *textured.get_geom();
  // The polygon uses pool entries 0–4 only; vertex 5 belongs to the other polygon, so five
  // vertices end up here.
  EXPECT_EQ(g.vertices.size(), 5u);
  // A pentagon is split as a fan from its first vertex: 5 − 2 = 3 triangles of 3 indices, giving 9
  // indices that start 0 1 2 and then 0 2 3.
  EXPECT_EQ(g.indices.size(), 9u);  // a fan of three triangles
  EXPECT_EQ((std::vector<uint32_t>(g.indices.begin(), g.indices.begin() + 6)),
            (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  // Given normals are made unit length; missing ones come from the faces: this polygon,
  // counter-clockwise seen from -y, faces -y.
  for (const Vertex& v : g.vertices) {
    // Vertex 0's given (0,−2,0) becomes (0,−1,0). Vertices 2–4 have none and take the face normal.
    // The edges 0→1 = (2,0,0) and 0→2 = (2.5,0,1) cross to (0,−2,0), which points along −y.
    EXPECT_NEAR(v.nx, 0.0f, 1e-6);
    EXPECT_NEAR(v.ny, -1.0f, 1e-6);
    EXPECT_NEAR(v.nz, 0.0f, 1e-6);
  }
  // Vertex order follows the VertexRef list, so index 1 is pool vertex 1 with UV (1,0), and index
  // 2 is pool vertex 2, which has no UV and gets 0.
  EXPECT_FLOAT_EQ(g.vertices[1].u, 1.0f);
  EXPECT_FLOAT_EQ(g.vertices[2].u, 0.0f);  // no UV given

  NodePath plain = root.find("sphere").find("untextured");
  ASSERT_FALSE(plain.is_empty());
  EXPECT_FALSE(plain.get_texture());
  // The bounds span both polygons: x reaches −3 only through vertex 5 of the untextured polygon, x
  // reaches 2.5 through vertex 2, and z reaches 2 through vertices 3 and 4.
  auto b = root.get_tight_bounds();
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->min.x, -3.0);
  EXPECT_DOUBLE_EQ(b->max.x, 2.5);
  EXPECT_DOUBLE_EQ(b->max.z, 2.0);
}

TEST_F(EggFixture, LoaderReadsEggFilesRelativeToTheirFolder) {
  // Replaces the 11 characters of "tex/sky.png" with "s.png". The texture then only resolves
  // relative to the egg file's own folder, models/sky/, and not the fixture's scratch root.
  const std::string path =
      dir.write("models/sky/sky.egg",
                std::string(GOOD_EGG).replace(std::string(GOOD_EGG).find("tex/sky.png"), 11, "s.png"));
  // Width 1 tells this image apart from the fixture's 2-wide tex/sky.png.
  dir.write("models/sky/s.png", make_png(1, 1, std::string("\x00\x00\xff\xff", 4)));
  std::string error;
  NodePath model = loader.load_model(path, &error);
  ASSERT_FALSE(model.is_empty()) << error;
  // The loaded model's root takes the file's base name.
  EXPECT_EQ(model.get_name(), "sky.egg");
  EXPECT_EQ(model.find("sky").get_texture()->width, 1);
}

TEST_F(EggFixture, RejectsEverythingOutsideTheSubset) {
  // `pool` plus `tri` is the smallest model that parses, as the check after the loop shows; each
  // case below breaks exactly one thing about it.
  const std::string pool =
      "<VertexPool> p { <Vertex> 0 { 0 0 0 } <Vertex> 1 { 1 0 0 } <Vertex> 2 { 0 0 1 } }\n";
  const std::string tri = "<Polygon> { <VertexRef> { 0 1 2 <Ref> { p } } }\n";
  std::string deep_groups;
  // 33 nested groups is one level past the 32 accepted further down.
  for (int i = 0; i < 33; ++i) deep_groups += "<Group> g { ";
  deep_groups += pool + tri;
  for (int i = 0; i < 33; ++i) deep_groups += "} ";
  std::string very_deep;
  // 100000 groups are opened and none are closed, so the input is both too deep and unterminated.
  // Either way it must end in an empty result with a message.
  for (int i = 0; i < 100000; ++i) very_deep += "<Group> g {";
  const struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no polygon", pool},
      {"Y-up", "<CoordinateSystem> { Y-up }\n" + pool + tri},
      {"unknown tag", pool + "<Joint> j { }\n" + tri},
      {"missing close brace", pool + "<Polygon> { <VertexRef> { 0 1 2 <Ref> { p } }\n"},
      {"extra close brace", pool + tri + "}"},
      {"two vertices", pool + "<Polygon> { <VertexRef> { 0 1 <Ref> { p } } }"},
      {"undefined vertex", pool + "<Polygon> { <VertexRef> { 0 1 7 <Ref> { p } } }"},
      {"undefined pool", pool + "<Polygon> { <VertexRef> { 0 1 2 <Ref> { q } } }"},
      {"pool used before defined", tri + pool},
      {"undefined texture", pool + "<Polygon> { <TRef> { t } <VertexRef> { 0 1 2 <Ref> { p } } }"},
      {"texture file missing", "<Texture> t { \"none.png\" }\n" + pool + tri},
      {"texture outside folder", "<Texture> t { \"../tex/sky.png\" }\n" + pool + tri},
      {"absolute texture path", "<Texture> t { \"" + dir.path("tex/sky.png") + "\" }\n" + pool + tri},
      {"bad number", "<VertexPool> p { <Vertex> 0 { 0 0 zero } }" + tri},
      {"not finite", "<VertexPool> p { <Vertex> 0 { 0 nan 0 } }" + tri},
      {"beyond float range", "<VertexPool> p { <Vertex> 0 { 0 1e39 0 } }" + tri},
      {"too few coordinates", "<VertexPool> p { <Vertex> 0 { 0 0 } }" + tri},
      {"negative index", "<VertexPool> p { <Vertex> -1 { 0 0 0 } }" + tri},
      {"index too large", "<VertexPool> p { <Vertex> 99999999999 { 0 0 0 } }" + tri},
      {"duplicate index", "<VertexPool> p { <Vertex> 0 { 0 0 0 } <Vertex> 0 { 1 0 0 } }" + tri},
      {"duplicate pool", pool + pool + tri},
      {"two normals", "<VertexPool> p { <Vertex> 0 { 0 0 0 <Normal> { 0 0 1 } <Normal> { 0 0 1 } } }" + tri},
      {"unterminated string", "<Texture> t { \"sky.png }\n" + pool + tri},
      {"unterminated comment", "<Comment> { { " + pool + tri},
      {"malformed tag", "<Vertex Pool> p { }" + tri},
      {"groups 33 deep", deep_groups},
      {"groups 100000 deep", very_deep},
      {"binary junk", std::string("\x00\xff<\x01{}\"", 7)},
  };
  // SCOPED_TRACE names the failing case in any expectation message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_TRUE(parse(c.text, &error).is_empty());
    // Each rejection must also explain itself, not just return an empty node.
    EXPECT_FALSE(error.empty());
  }
  // The same pieces are fine when put together properly; 32 levels of groups are allowed.
  EXPECT_FALSE(parse(pool + tri).is_empty());
  std::string deep_ok;
  for (int i = 0; i < 32; ++i) deep_ok += "<Group> g { ";
  deep_ok += pool + tri;
  for (int i = 0; i < 32; ++i) deep_ok += "} ";
  EXPECT_FALSE(parse(deep_ok).is_empty());
}
