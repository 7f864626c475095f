// The base of most screens and panels: a plain node under a 2D layer or corner anchor whose first
// child is a translucent background card, so the card is drawn beneath every widget of the screen.
// Showing and hiding are the node's own unstash and stash.
#pragma once

#include "engine/math_types.h"
#include "engine/node.h"

class ScreenNodePath : public engine::NodePath {
 public:
  // The default frame covers the whole window for any aspect ratio up to 3:1.
  explicit ScreenNodePath(const engine::NodePath& parent,
                          const engine::Vec4& frame_size = engine::Vec4(-3.0, 3.0, -1.0, 1.0),
                          const engine::Vec4& bg_color = engine::Vec4(0.0, 0.0, 0.0, 0.5));
};
