// Building meshes: vertices, oriented triangles and the solid shapes of the models.
#include "mesh.h"

#include <algorithm>
#include <cmath>

namespace {
// Used for the angles of the sphere, torus and ring builders.
constexpr double PI = 3.14159265358979323846;
}

// A zero-length normal becomes (0, 0, 1) instead of being normalised, which would divide by zero.
// Returns the index of the new vertex; indices are uint32_t, so a mesh must stay under 2^32
// vertices.
uint32_t Mesh::add_vertex(const V3& p, const V3& n, const C4& c) {
  vertices.push_back({p, glm::length(n) > 0 ? glm::normalize(n) : V3(0, 0, 1), c});
  return uint32_t(vertices.size() - 1);
}

// Orients the triangle by the sign of its face normal against `outward`. Example: a=(0,0,0),
// b=(1,0,0), c=(0,1,0) gives cross (0,0,1); with outward (0,0,-1) the dot is -1, so it is stored
// as a, c, b. A degenerate triangle, or an outward perpendicular to it, gives dot 0 and is kept as
// given.
void Mesh::add_triangle(uint32_t a, uint32_t b, uint32_t c, const V3& outward) {
  const V3 n =
      glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

// Fans triangles from the first point, so the polygon must be convex and its points given in order
// around it. Four points give (0,1,2) and (0,2,3). Each polygon gets its own vertices, so its flat
// normal is not shared with neighbours. Fewer than three points add vertices but no triangles.
void Mesh::add_flat_polygon(const std::vector<V3>& points, const V3& normal, const C4& colour) {
  std::vector<uint32_t> ids;
  for (const V3& p : points) ids.push_back(add_vertex(p, normal, colour));
  for (size_t i = 1; i + 1 < ids.size(); ++i) add_triangle(ids[0], ids[i], ids[i + 1], normal);
}

// Shifts the other mesh's indices by the current vertex count: with 10 vertices here, index 2 of
// `other` becomes 12. Normals and colours are copied unchanged.
void Mesh::append(const Mesh& other, const V3& offset) {
  const uint32_t base = uint32_t(vertices.size());
  for (MeshVertex v : other.vertices) {
    v.position += offset;
    vertices.push_back(v);
  }
  for (uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::translate(const V3& offset) {
  for (auto& v : vertices) v.position += offset;
}

// Starts from ±1e300 so the first vertex sets both corners. An empty mesh returns lo above hi.
std::array<V3, 2> Mesh::bounds() const {
  V3 lo(1e300), hi(-1e300);
  for (const auto& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  return {lo, hi};
}

namespace solids {

// c is the centre, h the half extents, and k the chamfer, clamped to half the smallest half extent
// so every face keeps some size. Box 2 x 1 x 4 with chamfer 0.4: h=(1, 0.5, 2), k=min(0.4, 1,
// 0.25, 0.5... wait: k=min(0.4, 0.5, 0.25, 1)=0.25. Six inset faces come first, then twelve
// bevelled edge strips, then eight corner triangles.
void chamfered_box(Mesh& mesh, const V3& lo, const V3& hi, double chamfer, const C4& colour) {
  const V3 c = (lo + hi) * 0.5, h = (hi - lo) * 0.5;
  const double k = std::min({chamfer, h.x * 0.5, h.y * 0.5, h.z * 0.5});
  // The point of corner (sx, sy, sz) that lies on the face across axis `axis`.
  auto corner_on_face = [&](int axis, double sx, double sy, double sz) {
    // Insets every axis by k, then pushes the face's own axis out to the full half extent. With
    // the numbers above, corner (+,+,+) on the face across x is c + (1, 0.25, 1.75).
    V3 p(sx * (h.x - k), sy * (h.y - k), sz * (h.z - k));
    p[axis] = (axis == 0 ? sx : axis == 1 ? sy : sz) * h[axis];
    return c + p;
  };
  const double signs[2] = {-1.0, 1.0};
  // Faces.
  for (int axis = 0; axis < 3; ++axis) {
    for (double s : signs) {
      V3 n(0.0);
      n[axis] = s;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<V3> quad;
      // The four sign pairs go around the face in order, so the fan in add_flat_polygon makes two
      // proper triangles; add_triangle sets their facing.
      for (auto [a, b] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}) {
        double sg[3];
        sg[axis] = s, sg[u] = a, sg[v] = b;
        quad.push_back(corner_on_face(axis, sg[0], sg[1], sg[2]));
      }
      mesh.add_flat_polygon(quad, n, colour);
    }
  }
  // With no chamfer the six faces already close the box, so edges and corners are skipped.
  if (k <= 0) return;
  // Edges: between the faces across axes a and b, running along the third axis.
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      // Axes are 0, 1 and 2, which sum to 3, so this gives the one axis that is neither a nor b.
      const int along = 3 - a - b;
      for (double sa : signs) {
        for (double sb : signs) {
          V3 n(0.0);
          n[a] = sa, n[b] = sb;
          std::vector<V3> quad;
          // Takes both ends on face a, then both ends on face b in reverse, so the four points run
          // around the bevel strip joining the two faces.
          for (auto [face, end] : {std::pair{a, -1.0}, {a, 1.0}, {b, 1.0}, {b, -1.0}}) {
            double sg[3];
            sg[a] = sa, sg[b] = sb, sg[along] = end;
            quad.push_back(corner_on_face(face, sg[0], sg[1], sg[2]));
          }
          mesh.add_flat_polygon(quad, n, colour);
        }
      }
    }
  }
  // Corners.
  for (double sx : signs)
    for (double sy : signs)
      for (double sz : signs) {
        // Joins the three face points of one corner; add_vertex normalises the diagonal normal
        // (sx, sy, sz).
        mesh.add_flat_polygon(
            {corner_on_face(0, sx, sy, sz), corner_on_face(1, sx, sy, sz), corner_on_face(2, sx, sy, sz)},
            V3(sx, sy, sz), colour);
      }
}

// Lays out a grid of (rings+1) x (segments+1) vertices, with the seam column at s=segments
// repeated so the last quads close. Each pole row holds segments+1 copies of the pole.
void sphere(Mesh& mesh, const V3& centre, double radius, int segments, int rings, const C4& colour) {
  std::vector<std::vector<uint32_t>> grid;
  for (int r = 0; r <= rings; ++r) {
    const double lat = PI / 2 - PI * r / rings;  // +90 at the top ring
    std::vector<uint32_t> row;
    for (int s = 0; s <= segments; ++s) {
      const double lon = 2 * PI * s / segments;
      // Exact values at the poles, equator and quarter turns keep the bounds exact.
      const double cl = (r * 2 == rings) ? 1.0 : (r == 0 || r == rings) ? 0.0 : std::cos(lat);
      const double sl = (r * 2 == rings) ? 0.0 : r == 0 ? 1.0 : r == rings ? -1.0 : std::sin(lat);
      double co = std::cos(lon), so = std::sin(lon);
      // Only when segments is a multiple of 4. With segments=16, s=4 is quarter 1 (co=0, so=1),
      // and s=16 wraps to quarter 0 (co=1).
      if (segments % 4 == 0 && s % (segments / 4) == 0) {
        const int quarter = (s / (segments / 4)) % 4;
        co = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
        so = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
      }
      const V3 n(cl * co, cl * so, sl);
      row.push_back(mesh.add_vertex(centre + radius * n, n, colour));
    }
    grid.push_back(row);
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = grid[r][s], b = grid[r][s + 1], c = grid[r + 1][s], d = grid[r + 1][s + 1];
      // The direction from the centre to the quad's diagonal midpoint orients both of its
      // triangles.
      const V3 mid = (mesh.vertices[a].position + mesh.vertices[d].position) * 0.5 - centre;
      // On the first ring a and b are both the north pole, so that triangle would be degenerate;
      // the last ring likewise skips b, d, c, where c and d are the south pole.
      if (r != 0) mesh.add_triangle(a, b, c, mid);
      if (r != rings - 1) mesh.add_triangle(b, d, c, mid);
    }
  }
}

// A ring around the Y axis through `centre`: `major` is the radius of the tube's centre line and
// `minor` the tube radius. The grid repeats both seams, giving (segments+1) x (sides+1) vertices.
void torus_y(Mesh& mesh, const V3& centre, double major, double minor, int segments, int sides,
             const C4& colour) {
  std::vector<std::vector<uint32_t>> grid;
  for (int s = 0; s <= segments; ++s) {
    const double u = 2 * PI * s / segments;
    const V3 radial(std::cos(u), 0.0, std::sin(u));
    std::vector<uint32_t> row;
    for (int t = 0; t <= sides; ++t) {
      const double v = 2 * PI * t / sides;
      const V3 n = std::cos(v) * radial + std::sin(v) * V3(0, 1, 0);
      row.push_back(mesh.add_vertex(centre + major * radial + minor * n, n, colour));
    }
    grid.push_back(row);
  }
  for (int s = 0; s < segments; ++s) {
    for (int t = 0; t < sides; ++t) {
      const uint32_t a = grid[s][t], b = grid[s + 1][t], c = grid[s][t + 1], d = grid[s + 1][t + 1];
      // a and d are diagonal corners; the sum of their normals points away from the tube's centre
      // line and orients both triangles.
      const V3 outward = mesh.vertices[a].normal + mesh.vertices[d].normal;
      mesh.add_triangle(a, b, c, outward);
      mesh.add_triangle(b, d, c, outward);
    }
  }
}

// The outline lies in (x, z) and is extruded along y from y0 to y1. It is triangulated once and
// reused for both caps: normal -y at y0 and +y at y1, with add_triangle orienting each cap.
void extruded_polygon(Mesh& mesh, const std::vector<std::array<double, 2>>& outline, double y0, double y1,
                      const C4& colour) {
  const auto triangles = triangulate_polygon(outline);
  for (double y : {y0, y1}) {
    const V3 n(0.0, y == y0 ? -1.0 : 1.0, 0.0);
    std::vector<uint32_t> ids;
    for (const auto& p : outline) ids.push_back(mesh.add_vertex(V3(p[0], y, p[1]), n, colour));
    for (const auto& t : triangles)
      mesh.add_triangle(ids[size_t(t[0])], ids[size_t(t[1])], ids[size_t(t[2])], n);
  }
  // Side walls, facing away from the polygon's inside.
  double area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % outline.size()];
    // The shoelace sum, twice the signed area; it is positive when the outline runs
    // counter-clockwise in (x, z).
    area += a[0] * b[1] - b[0] * a[1];
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % outline.size()];
    const double ex = b[0] - a[0], ez = b[1] - a[1];
    // For a counter-clockwise outline (positive area) the outside is to the right of each edge.
    const V3 n = area > 0 ? V3(ez, 0.0, -ex) : V3(-ez, 0.0, ex);
    mesh.add_flat_polygon({V3(a[0], y0, a[1]), V3(b[0], y0, b[1]), V3(b[0], y1, b[1]), V3(a[0], y1, a[1])}, n,
                          colour);
  }
}

// Each segment is a quad of its own between the inner and outer radius, in the plane through
// `centre`, facing -y or +y.
void flat_ring_y(Mesh& mesh, const V3& centre, double inner, double outer, int segments, bool facing_minus_y,
                 const C4& colour) {
  const V3 n(0.0, facing_minus_y ? -1.0 : 1.0, 0.0);
  for (int s = 0; s < segments; ++s) {
    const double u0 = 2 * PI * s / segments, u1 = 2 * PI * (s + 1) / segments;
    const V3 d0(std::cos(u0), 0, std::sin(u0)), d1(std::cos(u1), 0, std::sin(u1));
    mesh.add_flat_polygon(
        {centre + inner * d0, centre + outer * d0, centre + outer * d1, centre + inner * d1}, n, colour);
  }
}

}  // namespace solids

// Ear clipping: returns triangles as indices into `outline`. An outline with fewer than three
// points gives an empty result.
std::vector<std::array<int, 3>> triangulate_polygon(const std::vector<std::array<double, 2>>& outline) {
  std::vector<int> remaining;
  for (int i = 0; i < int(outline.size()); ++i) remaining.push_back(i);
  double area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto& a = outline[i];
    const auto& b = outline[(i + 1) % outline.size()];
    area += a[0] * b[1] - b[0] * a[1];
  }
  // Zero area counts as counter-clockwise. Multiplying by the winding lets the same sign tests
  // serve either orientation.
  const double winding = area >= 0 ? 1.0 : -1.0;
  // The z of (a-o) x (b-o), which is positive when o→a→b turns left.
  auto cross = [&](int o, int a, int b) {
    return (outline[size_t(a)][0] - outline[size_t(o)][0]) * (outline[size_t(b)][1] - outline[size_t(o)][1]) -
           (outline[size_t(a)][1] - outline[size_t(o)][1]) * (outline[size_t(b)][0] - outline[size_t(o)][0]);
  };
  std::vector<std::array<int, 3>> out;
  size_t guard = 0;
  // Each pass clips at most one ear; the guard caps the passes at n².
  while (remaining.size() > 3 && guard++ < outline.size() * outline.size()) {
    const size_t n = remaining.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int p = remaining[(i + n - 1) % n], c = remaining[i], q = remaining[(i + 1) % n];
      // Collinear corners (cross 0) are rejected too.
      if (cross(p, c, q) * winding <= 0) continue;  // a reflex corner is no ear
      bool contains = false;
      for (int other : remaining) {
        if (other == p || other == c || other == q) continue;
        // The tests use >= 0, so a vertex lying on an edge of the candidate also blocks the clip.
        if (cross(p, c, other) * winding >= 0 && cross(c, q, other) * winding >= 0 &&
            cross(q, p, other) * winding >= 0) {
          contains = true;
          break;
        }
      }
      if (contains) continue;
      out.push_back({p, c, q});
      remaining.erase(remaining.begin() + long(i));
      clipped = true;
    }
    // With no ear left, the loop stops and the remaining vertices stay untriangulated, so fewer
    // than n-2 triangles come back.
    if (!clipped) break;
  }
  // Adds the last triangle. A three-point outline skips the loop and gets only this one.
  if (remaining.size() == 3) out.push_back({remaining[0], remaining[1], remaining[2]});
  return out;
}
