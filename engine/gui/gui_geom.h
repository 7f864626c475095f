// Flat shapes the widgets draw with: plain rectangles and bevelled frames, in a node's x-z plane
// facing -y, with vertex colours (so they must not be given a node colour).
#pragma once

#include <memory>

#include "engine/geom.h"
#include "engine/math_types.h"
#include "engine/node.h"

namespace engine::gui {

// A rectangle (left, right, bottom, top) with texture coordinates 0..1 over it.
std::shared_ptr<Geom> make_rect_geom(const Vec4& frame, const Vec4& color);

// A frame with a bevelled border: raised has the top and left edges lit and the bottom and right
// edges shaded; sunken the other way round. The border is clamped to fit the frame.
std::shared_ptr<Geom> make_bevel_geom(const Vec4& frame, double border, const Vec4& color, bool sunken);

// Puts geometry on a node, switching alpha blending on when the colour needs it.
void set_shape(const NodePath& np, std::shared_ptr<const Geom> geom, double alpha);

// True when the point (x, z) lies inside the rectangle (left, right, bottom, top), edges included.
inline bool rect_contains(const Vec4& r, const Vec2& p) {
  return p.x >= r.x && p.x <= r.y && p.y >= r.z && p.y <= r.w;
}

}  // namespace engine::gui
