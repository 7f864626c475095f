/*
 * Turns this frame's draw items into window rectangles and decides which 2D groups can stay as the
 * window already shows them. screen_rect projects an item's bounding box through its matrix into a
 * padded pixel rectangle. gather merges all 3D items into one rectangle and has group_2d join
 * overlapping 2D items into groups, each with a byte signature of everything that affects its
 * look. A group is left as shown only when its signature was among the last gather's and it is
 * clear of both this and the last 3D rectangle. _last_signatures, _last_3d and _last_known carry
 * state from one gather to the next, and clear resets them.
 */
#include "engine/platform/screen_regions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Rectangles with no area never overlap, and rectangles that only share an edge (a.x + a.w == b.x)
// do not count as overlapping.
bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

// An empty `a` yields `b` unchanged, so starting from PixelRect{} builds up a union; `b` is used
// as it is, so callers pass it only when it has area.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

template <typename T>
void append(std::string& to, const T& value) {
  // Appends the raw bytes of the value, so signatures compare pointers by address; the stored
  // revisions are what catch changes behind the same address.
  to.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace

bool screen_rect(const DrawItem& it, int width, int height, PixelRect& out) {
  const Bounds& b = it.geom->bounds;
  // Inverted or NaN bounds fail these comparisons and count as having no bounds.
  if (!(b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z)) return false;
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  // Bit 0 of the corner number picks x, bit 1 picks y and bit 2 picks z; corner 5 (binary 101) is
  // max.x, min.y, max.z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 local(float((corner & 1) ? b.max.x : b.min.x), float((corner & 2) ? b.max.y : b.min.y),
                          float((corner & 4) ? b.max.z : b.min.z), 1.0f);
    const glm::vec4 clip = it.mvp * local;
    // A w at or near zero, negative or NaN means the corner is at or behind the camera, and
    // dividing by it would mirror the point, so the rectangle is unknown.
    if (!(clip.w > 1e-6f)) return false;
    // Maps normalised -1..1 onto 0..width with y counted from the bottom; for example, x 0.5 in an
    // 800-pixel window gives 600.
    const float x = (clip.x / clip.w + 1.0f) * 0.5f * float(width);
    const float y = (clip.y / clip.w + 1.0f) * 0.5f * float(height);
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // With a two-pixel margin, a hull wholly outside the window returns an empty rectangle and true:
  // it is known to touch nothing, unlike false.
  if (!(x1 > -2.0f && y1 > -2.0f && x0 < float(width) + 2.0f && y0 < float(height) + 2.0f)) {
    out = PixelRect{};  // off screen
    return true;
  }
  // Widens by a pixel and clamps to the window; for example, x0 10.3 gives 9 and x1 20.2 gives 22.
  int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
  int ix1 = std::min(width, int(std::ceil(x1)) + 1), iy1 = std::min(height, int(std::ceil(y1)) + 1);
  // The scissor holds x, y, width and height in x, y, z and w, and the rectangle is cut down to
  // it.
  if (it.clipped) {
    ix0 = std::max(ix0, it.scissor.x);
    iy0 = std::max(iy0, it.scissor.y);
    ix1 = std::min(ix1, it.scissor.x + it.scissor.z);
    iy1 = std::min(iy1, it.scissor.y + it.scissor.w);
  }
  // A scissor disjoint from the hull leaves a zero size here, not a negative one.
  out = PixelRect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
  return true;
}

void ScreenRegions::clear() {
  // Without a known last frame, the next gather leaves nothing as shown.
  _last_known = false;
  _last_signatures.clear();
  _covered.clear();
  _left.clear();
  _left_rects.clear();
}

void ScreenRegions::gather(const DrawItem* opaque_begin, const DrawItem* opaque_end,
                           const std::vector<DrawItem>& blended, const std::vector<DrawItem>& flat, int width,
                           int height, bool keeps_last_frame) {
  const PixelRect whole{0, 0, width, height};
  PixelRect all3d{};
  bool everything = false;
  // An item that can't be projected sets `everything`, which also stops both loops early.
  auto add3d = [&](const DrawItem& it) {
    PixelRect r;
    if (!screen_rect(it, width, height, r)) {
      everything = true;
    } else if (r.w > 0 && r.h > 0) {
      all3d = unite(all3d, r);
    }
  };
  for (const DrawItem* it = opaque_begin; it != opaque_end && !everything; ++it) add3d(*it);
  for (size_t i = 0; i < blended.size() && !everything; ++i) add3d(blended[i]);
  group_2d(flat, width, height);
  // A 2D group spanning the whole window means the whole window is covered as well.
  everything = everything || std::any_of(_groups.begin(), _groups.end(), [&](const Group& g) {
                 return g.rect.w >= width && g.rect.h >= height;
               });

  _covered.clear();
  _left_rects.clear();
  _left.assign(flat.size(), false);
  if (everything) {
    _covered.push_back(whole);
    // Storing the whole window as _last_3d keeps every group from being left in the next frame
    // too.
    all3d = whole;
  } else if (all3d.w > 0 && all3d.h > 0) {
    _covered.push_back(all3d);
  }
  const bool may_leave = keeps_last_frame && _last_known && !everything;
  std::vector<std::string> shown;
  for (Group& g : _groups) {
    // A group is reused only if its signature was shown last frame and it overlaps neither this
    // frame's 3D rectangle nor last frame's.
    const bool same =
        may_leave && !overlap(g.rect, all3d) && !overlap(g.rect, _last_3d) &&
        std::find(_last_signatures.begin(), _last_signatures.end(), g.signature) != _last_signatures.end();
    if (same) {
      for (size_t i : g.items) _left[i] = true;
      _left_rects.push_back(g.rect);
    } else if (!everything) {
      _covered.push_back(g.rect);
    }
    // The signatures of drawn and left groups alike become the last frame's, so _groups keeps
    // emptied signatures until group_2d rebuilds them.
    shown.push_back(std::move(g.signature));
  }
  _last_signatures = std::move(shown);
  _last_3d = all3d;
  _last_known = true;
}

void ScreenRegions::group_2d(const std::vector<DrawItem>& flat, int width, int height) {
  _groups.clear();
  for (size_t i = 0; i < flat.size(); ++i) {
    const DrawItem& it = flat[i];
    // A zero-sized scissor means the item draws nothing.
    if (it.clipped && (it.scissor.z == 0 || it.scissor.w == 0)) continue;  // not drawn at all
    Group g;
    // An item with an unknown rectangle is taken as covering the whole window.
    if (!screen_rect(it, width, height, g.rect)) g.rect = PixelRect{0, 0, width, height};
    if (g.rect.w <= 0 || g.rect.h <= 0) continue;
    g.items.push_back(i);
    // Everything overlapping joins one group, whose rectangle may then reach others.
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t k = 0; k < _groups.size(); ++k) {
        if (!overlap(_groups[k].rect, g.rect)) continue;
        g.rect = unite(g.rect, _groups[k].rect);
        g.items.insert(g.items.end(), _groups[k].items.begin(), _groups[k].items.end());
        _groups.erase(_groups.begin() + std::ptrdiff_t(k));
        joined = true;
        break;
      }
    }
    _groups.push_back(std::move(g));
  }
  for (Group& g : _groups) {
    // Sorting makes the signature independent of the order in which groups were merged.
    std::sort(g.items.begin(), g.items.end());
    // Any change in rectangle, item index, geometry or texture and their revisions, matrix,
    // colours or scissor makes the signature differ.
    append(g.signature, g.rect);
    for (size_t i : g.items) {
      const DrawItem& it = flat[i];
      append(g.signature, i);
      append(g.signature, it.geom);
      append(g.signature, it.geom->revision);
      append(g.signature, it.texture);
      if (it.texture) append(g.signature, it.texture->revision);
      append(g.signature, it.mvp);
      append(g.signature, it.use_vertex_color);
      append(g.signature, it.color);
      append(g.signature, it.color_scale);
      append(g.signature, it.clipped);
      if (it.clipped) append(g.signature, it.scissor);
    }
  }
}

}  // namespace engine
