// A button drawn as a picture on a square from -1 to +1 (stretched by the button's scale), with
// no frame of its own and alpha blending on; the picture's rectangle reacts to the pointer.
#pragma once

#include <memory>

#include "engine/geom.h"
#include "engine/gui/button.h"

namespace engine::gui {

struct ImageButtonOptions {
  std::shared_ptr<Texture> image{};  // the same picture for every state
  Vec3 scale{1.0};
  Vec3 pos{0.0};
  Command command{};
  ButtonState state = ButtonState::NORMAL;
};

class ImageButton : public Button {
 public:
  ImageButton() = default;
  ImageButton(EngineContext& context, const NodePath& parent, const ImageButtonOptions& options);
  // The image button a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static ImageButton of(const NodePath& node);
  void set_image(std::shared_ptr<Texture> image) const;
  std::shared_ptr<Texture> get_image() const;
};

}  // namespace engine::gui
