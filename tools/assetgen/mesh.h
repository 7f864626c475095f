// Triangle meshes for the game's models, built from a few solid shapes. Every triangle is wound
// counter-clockwise seen from outside the solid (or from the side its normal points to), which
// is what glTF and the game's back-face culling expect.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

using V3 = glm::dvec3;
using C4 = glm::dvec4;

struct MeshVertex {
  V3 position;
  V3 normal;
  C4 colour;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  uint32_t add_vertex(const V3& p, const V3& n, const C4& c);
  // Adds a triangle and turns it, if needed, so its front faces along `outward`.
  void add_triangle(uint32_t a, uint32_t b, uint32_t c, const V3& outward);
  // Flat convex polygon facing `normal`, one colour; points in either winding.
  void add_flat_polygon(const std::vector<V3>& points, const V3& normal, const C4& colour);
  // Appends another mesh moved by `offset`.
  void append(const Mesh& other, const V3& offset = V3(0.0));
  void translate(const V3& offset);
  // Axis-aligned bounds of the vertices.
  std::array<V3, 2> bounds() const;
};

namespace solids {

// A box with its edges and corners cut off by `chamfer`, which catches the light on the edges.
// The bounds are exactly [lo, hi]; `chamfer` 0 gives a plain box.
void chamfered_box(Mesh& mesh, const V3& lo, const V3& hi, double chamfer, const C4& colour);

// Sphere with smooth normals. `segments` around the z axis (a multiple of 4 puts vertices on the
// x and y extremes, so the bounds are exactly the radius), `rings` from pole to pole (even).
void sphere(Mesh& mesh, const V3& centre, double radius, int segments, int rings, const C4& colour);

// Ring around the y axis, lying in the x-z plane.
void torus_y(Mesh& mesh, const V3& centre, double major, double minor, int segments, int sides,
             const C4& colour);

// A simple polygon given in the x-z plane (x, z pairs, either winding), extruded from y0 to y1.
void extruded_polygon(Mesh& mesh, const std::vector<std::array<double, 2>>& outline, double y0, double y1,
                      const C4& colour);

// Flat ring (annulus) in a plane y = const, facing -y or +y.
void flat_ring_y(Mesh& mesh, const V3& centre, double inner, double outer, int segments, bool facing_minus_y,
                 const C4& colour);

}  // namespace solids

// Triangulates a simple polygon (ear clipping); returns index triples into `outline`.
std::vector<std::array<int, 3>> triangulate_polygon(const std::vector<std::array<double, 2>>& outline);
