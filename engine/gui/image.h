// A picture on a square from -1 to +1 about the widget's origin, stretched by the widget's
// scale. The colour multiplies the picture, so its alpha is the picture's opacity.
#pragma once

#include <memory>

#include "engine/geom.h"
#include "engine/gui/widget.h"

namespace engine::gui {

struct ImageOptions {
  std::shared_ptr<Texture> image{};  // nullptr draws a plain square in the colour
  Vec3 scale{1.0};
  Vec3 pos{0.0};
  Vec4 color{1.0, 1.0, 1.0, 1.0};
  bool transparency = true;  // alpha blending
};

class Image : public Widget {
 public:
  Image() = default;
  Image(EngineContext& context, const NodePath& parent, const ImageOptions& options);
  // The image a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static Image of(const NodePath& node);
  void set_image(std::shared_ptr<Texture> image) const;
  std::shared_ptr<Texture> get_image() const;
};

}  // namespace engine::gui
