// Which parts of the window a frame draws over the kept sky: the 3D items as one rectangle (they
// crowd around the field), the 2D items in groups of overlapping ones. A 2D group that is the
// same as in the last frame and clear of the 3D items need not be drawn again where the window
// keeps its picture: the panels change at most once a second.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/backdrop_cache.h"
#include "engine/platform/draw_item.h"

namespace engine {

// The window rectangle an item can touch, a pixel wider all round, in a window of width x height;
// false when it cannot be told (part of it behind the camera, or no bounds).
bool screen_rect(const DrawItem& item, int width, int height, PixelRect& out);

class ScreenRegions {
 public:
  // Gathers this frame's regions. `keeps_last_frame`: the window still holds the last frame over
  // the kept sky, so unchanged 2D groups may be left as they are shown.
  void gather(const DrawItem* opaque_begin, const DrawItem* opaque_end, const std::vector<DrawItem>& blended,
              const std::vector<DrawItem>& flat, int width, int height, bool keeps_last_frame);
  // Forgets the last frame (it had no kept sky).
  void clear();

  // What this frame draws over the kept sky, 2D groups left as shown excepted.
  const std::vector<PixelRect>& covered() const { return _covered; }
  // The rectangles of the 2D groups left as the window shows them.
  const std::vector<PixelRect>& left() const { return _left_rects; }
  // Whether the 2D item (by its place in the flat list) is left as the window shows it.
  bool left_as_shown(size_t flat_index) const { return flat_index < _left.size() && _left[flat_index]; }

 private:
  struct Group {
    PixelRect rect;
    std::vector<size_t> items;
    std::string signature;  // everything its look depends on
  };
  void group_2d(const std::vector<DrawItem>& flat, int width, int height);

  std::vector<PixelRect> _covered;
  std::vector<bool> _left;
  std::vector<PixelRect> _left_rects;
  std::vector<Group> _groups;
  std::vector<std::string> _last_signatures;  // of the groups the window shows
  PixelRect _last_3d{};
  bool _last_known = false;  // the last frame's regions are known
};

}  // namespace engine
