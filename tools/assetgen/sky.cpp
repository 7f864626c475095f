// The sky sphere, its texture and its description.
#include "sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/glm.hpp>

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include "image_files.h"
#include "src/scene/data_files.h"

namespace {

constexpr double PI = 3.14159265358979323846;

double smoothstep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Cloud cover over a flat layer: the direction is carried out to a plane, so clouds crowd
// together toward the horizon the way a real cloud deck does.
double cloud_cover(const glm::dvec3& d, double height, double scale, double coverage, float seed) {
  const double lift = std::max(std::abs(d.z), 0.06);
  const double px = d.x / lift * height * scale, py = d.y / lift * height * scale;
  const double n = stb_perlin_fbm_noise3(float(px), float(py), seed, 2.0f, 0.5f, 6);
  return smoothstep(0.0, 0.55, n + coverage);
}

}  // namespace

namespace {

// The game lights the sky like any model: ambient light 0.6 plus a white sun shining along
// this direction (heading -30, pitch -80), which reaches the inside of the sphere where the
// direction points. The picture is brightened by the inverse of that light, as far as white
// allows, so the sky shows the colours chosen here rather than a dimmed copy.
const glm::dvec3 SUN_TRAVEL(0.150384, 0.086824, -0.984808);
constexpr double AMBIENT = 0.6;

double light_reaching(const glm::dvec3& d) { return AMBIENT + std::max(0.0, glm::dot(d, SUN_TRAVEL)); }

}  // namespace

Canvas sky_picture(int width, int height) {
  Canvas c(width, height);
  // Colours as seen in the game, after lighting.
  const Rgba zenith = rgba(0.1, 0.3, 0.66), horizon = rgba(0.6, 0.72, 0.88);
  const Rgba below = rgba(0.52, 0.62, 0.78);
  const Rgba cloud_lit = rgba(0.97, 0.98, 1.0), cloud_shade = rgba(0.66, 0.72, 0.84);
  for (int y = 0; y < height; ++y) {
    const double lat = PI / 2 - PI * (y + 0.5) / height;
    const double s = std::sin(lat);
    for (int x = 0; x < width; ++x) {
      const double lon = 2 * PI * (x + 0.5) / width;
      const glm::dvec3 d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), s);
      Rgba colour = s >= 0 ? mix(horizon, zenith, std::pow(s, 0.5)) : mix(horizon, below, std::pow(-s, 0.4));
      double cover, shade;
      if (s >= 0) {
        // Scattered fair-weather clouds, fading into the haze near the horizon.
        cover = cloud_cover(d, 1.0, 1.6, -0.14, 3.7f) * smoothstep(0.02, 0.25, s) * 0.95;
        shade = cloud_cover(d, 1.0, 1.6, -0.45, 3.7f);
      } else {
        // A deck of cloud far below, thick and bright.
        cover = cloud_cover(d, 1.0, 1.1, 0.16, 11.3f) * smoothstep(0.0, 0.2, -s) * 0.9;
        shade = 1.0 - cloud_cover(d, 1.0, 1.1, -0.2, 11.3f);
      }
      const Rgba cloud = mix(cloud_lit, cloud_shade, 0.55 * shade);
      colour = mix(colour, cloud, cover);
      // Where white is not enough, keep the hue: scale all three channels down together.
      const double gain = std::min(1.0 / light_reaching(d), 1.0 / std::max({colour.r, colour.g, colour.b}));
      colour = rgba(colour.r * gain, colour.g * gain, colour.b * gain);
      c.at(x, y) = colour;
    }
  }
  return c;
}

std::string sky_sphere_egg(double radius, int segments, int rings, const std::string& texture_file,
                           int texture_height) {
  std::string out;
  char line[256];
  out += "<Comment> { \"Orvanel: blue sky sphere, seen from inside; made by the asset tool\" }\n";
  out += "<CoordinateSystem> { Z-up }\n\n";
  out += "<Texture> sky {\n  \"" + texture_file + "\"\n  <Scalar> wrap { repeat }\n}\n\n";
  out += "<VertexPool> sky_pool {\n";
  // Half a texel in from the top and bottom rows, so filtering never reaches across the poles.
  const double v_inset = 0.5 / texture_height;
  int index = 0;
  std::vector<std::vector<glm::dvec3>> points(size_t(rings) + 1);
  for (int r = 0; r <= rings; ++r) {
    const double lat = PI / 2 - PI * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const double lon = 2 * PI * s / segments;
      const glm::dvec3 d(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
      points[size_t(r)].push_back(d * radius);
      const double u = double(s) / segments;
      const double v = v_inset + (1.0 - 2 * v_inset) * (1.0 - double(r) / rings);
      std::snprintf(line, sizeof line,
                    "  <Vertex> %d {\n    %.4f %.4f %.4f\n    <Normal> { %.6f %.6f %.6f }\n    <UV> { %.6f "
                    "%.6f }\n  }\n",
                    index++, d.x * radius, d.y * radius, d.z * radius, -d.x, -d.y, -d.z, u, v);
      out += line;
    }
  }
  out += "}\n\n<Group> blue_sky_sphere {\n";
  auto id = [&](int r, int s) { return r * (segments + 1) + s; };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Quads, and triangles around the poles, where a ring shrinks to a point.
      std::vector<int> polygon;
      if (r == 0) {
        polygon = {id(0, s), id(1, s), id(1, s + 1)};
      } else if (r == rings - 1) {
        polygon = {id(r, s), id(r + 1, s), id(r, s + 1)};
      } else {
        polygon = {id(r, s), id(r + 1, s), id(r + 1, s + 1), id(r, s + 1)};
      }
      // Orient so the polygon's front faces the centre.
      const glm::dvec3 a = points[size_t(polygon[0] / (segments + 1))][size_t(polygon[0] % (segments + 1))];
      const glm::dvec3 b = points[size_t(polygon[1] / (segments + 1))][size_t(polygon[1] % (segments + 1))];
      const glm::dvec3 c = points[size_t(polygon[2] / (segments + 1))][size_t(polygon[2] % (segments + 1))];
      if (glm::dot(glm::cross(b - a, c - a), -(a + b + c)) < 0) std::reverse(polygon.begin(), polygon.end());
      out += "  <Polygon> {\n    <TRef> { sky }\n    <VertexRef> {";
      for (int i : polygon) out += " " + std::to_string(i);
      out += " <Ref> { sky_pool } }\n  }\n";
    }
  }
  out += "}\n";
  return out;
}

bool generate_sky(OutputDir& out) {
  const std::filesystem::path model = data_path(DataFile::SKY_MODEL);
  const std::filesystem::path texture = data_path(DataFile::SKY_TEXTURE);
  const std::filesystem::path folder = model.parent_path();
  // The model names its texture by the path from its own folder, as the game's loader reads it.
  const std::string texture_name = texture.lexically_relative(folder).string();
  const int width = 2048, height = 1024;
  bool ok = out.write(model.string(), sky_sphere_egg(2000.0, 64, 32, texture_name, height));
  ok = out.write(texture.string(), encode_png(sky_picture(width, height), 3)) && ok;
  const std::string info =
      "Model: " + model.filename().string() + "\nTexture: " + texture_name +
      " (2048 x 1024, equirectangular: zenith at the top row)\n"
      "A sphere of radius 2000 around the origin, Z up, faces turned inward: the scene and the\n"
      "orbiting camera sit inside it. A blue sky with soft clouds above the horizon, a deck of\n"
      "cloud below. Made by Orvanel's asset tool; part of the game, under its licence.\n";
  ok = out.write((folder / "model-inf.dat").string(), info) && ok;
  return ok;
}
