// Shapes and sizes of the game's models, written as .glb files.
#include "models.h"

#include <cmath>

#include "glb_writer.h"
#include "src/scene/data_files.h"

namespace {

// The play box. The front face (min y) is open: the paddle moves in it. The grid of block
// centres spans x and z from -12 to 12 and y from 4.8 to 28.8; a block reaches 2 beyond its
// centre across and 1.5 in depth and height, so the walls at 18 leave 4 units of free lane
// (twice the ball's diameter) around the outer blocks and the back wall at 34 leaves 3.7 behind
// the last layer. From the front face to the first layer's front (y 3.3) the ball flies 27.3
// units: 0.9 s at the first stage's speed of 30, and still about 0.47 s at stage 20.
constexpr double HALF_WIDTH = 18.0;   // x
constexpr double HALF_HEIGHT = 18.0;  // z
constexpr double FRONT_Y = -24.0;
constexpr double BACK_Y = 34.0;

// Grid lines on the walls every 6 units (the spacing of five blocks per row), so the player can
// read where the ball is against the blocks. They float a little inside the wall: drawn as a
// second translucent layer they read darker whatever colour the game gives the box.
constexpr double GRID_STEP = 6.0;
constexpr double LINE_HALF_WIDTH = 0.08;
constexpr double LINE_LIFT = 0.03;
constexpr double RIM_WIDTH = 0.5;  // bright band along the open front edge: the paddle's plane

const C4 WALL_COLOUR{1.0, 1.0, 1.0, 1.0};
const C4 LINE_COLOUR{0.55, 0.6, 0.85, 1.0};
const C4 RIM_COLOUR{0.85, 0.95, 1.0, 1.0};

// One wall: the rectangle spanned from `origin` along `u` (length lu) and `v` (length lv), facing
// `inward`. Lines run across it at the grid positions of each axis, lifted toward the inside.
struct Wall {
  V3 origin, u, v;
  double lu, lv;
  V3 inward;
  double u_start, v_start;  // world coordinate of the origin along u and v, for the grid
  bool u_is_depth, v_is_depth;
};

void add_wall_surface(Mesh& mesh, const Wall& w) {
  mesh.add_flat_polygon(
      {w.origin, w.origin + w.lu * w.u, w.origin + w.lu * w.u + w.lv * w.v, w.origin + w.lv * w.v}, w.inward,
      WALL_COLOUR);
}

void add_wall_lines(Mesh& mesh, const Wall& w) {
  const V3 lift = w.inward * LINE_LIFT;
  auto strip = [&](double a0, double a1, double b0, double b1, const C4& colour) {
    const V3 p0 = w.origin + lift + a0 * w.u + b0 * w.v, p1 = w.origin + lift + a1 * w.u + b0 * w.v;
    const V3 p2 = w.origin + lift + a1 * w.u + b1 * w.v, p3 = w.origin + lift + a0 * w.u + b1 * w.v;
    mesh.add_flat_polygon({p0, p1, p2, p3}, w.inward, colour);
  };
  // Lines across u (constant u), at world positions that are multiples of the grid step.
  for (double x = std::ceil((w.u_start + 0.01) / GRID_STEP) * GRID_STEP; x < w.u_start + w.lu - 0.01;
       x += GRID_STEP) {
    const double a = x - w.u_start;
    strip(a - LINE_HALF_WIDTH, a + LINE_HALF_WIDTH, 0.0, w.lv, LINE_COLOUR);
  }
  for (double x = std::ceil((w.v_start + 0.01) / GRID_STEP) * GRID_STEP; x < w.v_start + w.lv - 0.01;
       x += GRID_STEP) {
    const double b = x - w.v_start;
    strip(0.0, w.lu, b - LINE_HALF_WIDTH, b + LINE_HALF_WIDTH, LINE_COLOUR);
  }
  // The band along the open front edge.
  if (w.u_is_depth) strip(0.0, RIM_WIDTH, 0.0, w.lv, RIM_COLOUR);
  if (w.v_is_depth) strip(0.0, w.lu, 0.0, RIM_WIDTH, RIM_COLOUR);
}

}  // namespace

namespace models {

Mesh field() {
  const double x0 = -HALF_WIDTH, x1 = HALF_WIDTH, z0 = -HALF_HEIGHT, z1 = HALF_HEIGHT;
  const double depth = BACK_Y - FRONT_Y, width = x1 - x0, height = z1 - z0;
  const std::vector<Wall> walls = {
      // left wall (x = min), seen from inside: faces +x
      {V3(x0, FRONT_Y, z0), V3(0, 1, 0), V3(0, 0, 1), depth, height, V3(1, 0, 0), FRONT_Y, z0, true, false},
      // right wall
      {V3(x1, FRONT_Y, z0), V3(0, 1, 0), V3(0, 0, 1), depth, height, V3(-1, 0, 0), FRONT_Y, z0, true, false},
      // floor
      {V3(x0, FRONT_Y, z0), V3(1, 0, 0), V3(0, 1, 0), width, depth, V3(0, 0, 1), x0, FRONT_Y, false, true},
      // ceiling
      {V3(x0, FRONT_Y, z1), V3(1, 0, 0), V3(0, 1, 0), width, depth, V3(0, 0, -1), x0, FRONT_Y, false, true},
      // back wall
      {V3(x0, BACK_Y, z0), V3(1, 0, 0), V3(0, 0, 1), width, height, V3(0, -1, 0), x0, z0, false, false},
  };
  Mesh mesh;
  for (const auto& w : walls) add_wall_surface(mesh, w);
  // Lines after the walls: a translucent layer drawn over its wall.
  for (const auto& w : walls) add_wall_lines(mesh, w);
  return mesh;
}

Mesh paddle() {
  // 8 wide, 6 high, 1 thick. Its face toward the field is the plane y = 0 (the node's origin),
  // the body reaches back to y = -1.
  Mesh mesh;
  // A sight on the paddle's middle plane, seen through the translucent body from either side;
  // it comes first so the body's faces blend over it.
  const C4 sight{0.15, 0.15, 0.2, 1.0};
  const double mid = -0.5;
  for (bool toward_player : {true, false}) {
    const V3 n(0.0, toward_player ? -1.0 : 1.0, 0.0);
    mesh.add_flat_polygon(
        {V3(-3.3, mid, -0.07), V3(3.3, mid, -0.07), V3(3.3, mid, 0.07), V3(-3.3, mid, 0.07)}, n, sight);
    mesh.add_flat_polygon(
        {V3(-0.07, mid, -2.3), V3(0.07, mid, -2.3), V3(0.07, mid, 2.3), V3(-0.07, mid, 2.3)}, n, sight);
    solids::flat_ring_y(mesh, V3(0.0, mid, 0.0), 1.0, 1.15, 48, toward_player, sight);
  }
  solids::chamfered_box(mesh, V3(-4.0, -1.0, -3.0), V3(4.0, 0.0, 3.0), 0.18, C4(1.0, 1.0, 1.0, 1.0));
  return mesh;
}

Mesh ball() {
  Mesh mesh;
  solids::sphere(mesh, V3(0.0), 1.0, 48, 24, C4(1.0, 1.0, 1.0, 1.0));
  return mesh;
}

Mesh block() {
  // 4 across, 3 deep, 3 high: with centres 6 apart (five per row) neighbours keep a gap of 2
  // across and 3 in depth and height.
  Mesh mesh;
  solids::chamfered_box(mesh, V3(-2.0, -1.5, -1.5), V3(2.0, 1.5, 1.5), 0.2, C4(1.0, 1.0, 1.0, 1.0));
  return mesh;
}

Mesh ball_item() {
  // A ball in a ring: "one ball more / less", and unlike the real ball it carries its ring.
  Mesh mesh;
  const C4 white(1.0, 1.0, 1.0, 1.0);
  solids::sphere(mesh, V3(0.0), 0.65, 32, 16, white);
  solids::torus_y(mesh, V3(0.0), 1.0, 0.18, 40, 12, white);
  return mesh;
}

Mesh paddle_item() {
  // A small flat slab like the paddle itself, wide and low as the player sees it.
  Mesh mesh;
  solids::chamfered_box(mesh, V3(-1.3, -0.35, -0.55), V3(1.3, 0.35, 0.55), 0.15, C4(1.0, 1.0, 1.0, 1.0));
  return mesh;
}

Mesh speed_item() {
  // A lightning bolt for the ball's speed.
  const std::vector<std::array<double, 2>> bolt = {{0.45, 1.25},   {-0.15, 1.25}, {-0.7, -0.1}, {-0.1, -0.1},
                                                   {-0.45, -1.25}, {0.7, 0.3},    {0.1, 0.3}};
  Mesh mesh;
  solids::extruded_polygon(mesh, bolt, -0.35, 0.35, C4(1.0, 1.0, 1.0, 1.0));
  const auto b = mesh.bounds();
  mesh.translate(-(b[0] + b[1]) * 0.5);  // centred on the origin
  return mesh;
}

}  // namespace models

bool generate_models(OutputDir& out) {
  struct Item {
    DataFile file;
    Mesh mesh;
    GlbMaterial material;
  };
  // The game gives every model its own material and transparency, and the loader multiplies a
  // model's base colour into its vertex colours: so the base colours stay opaque white, and only
  // the grid lines' vertex colours darken what the game chooses. Blending is marked where the
  // game draws the model translucent.
  const C4 white(1.0, 1.0, 1.0, 1.0);
  const GlbMaterial field_material{"field", white, 0.0, 0.8, true};
  const GlbMaterial paddle_material{"paddle", white, 0.0, 0.4, true};
  const GlbMaterial ball_material{"ball", white, 0.0, 0.3, false};
  const GlbMaterial block_material{"block", white, 0.0, 0.5, false};
  const GlbMaterial item_material{"item", white, 0.0, 0.4, false};
  const Item items[] = {
      {DataFile::FIELD_MODEL, models::field(), field_material},
      {DataFile::PADDLE_MODEL, models::paddle(), paddle_material},
      {DataFile::BALL_MODEL, models::ball(), ball_material},
      {DataFile::BLOCK_MODEL, models::block(), block_material},
      {DataFile::BALL_ITEM_MODEL, models::ball_item(), item_material},
      {DataFile::PADDLE_ITEM_MODEL, models::paddle_item(), item_material},
      {DataFile::SPEED_ITEM_MODEL, models::speed_item(), item_material},
  };
  bool ok = true;
  for (const auto& item : items) {
    // The model inside is named after its file: "field" for models/field.glb.
    std::string name = data_path(item.file);
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    ok = out.write(data_path(item.file), write_glb(name, item.mesh, item.material)) && ok;
  }
  return ok;
}
