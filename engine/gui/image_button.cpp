// Image buttons: a textured square from -1 to +1 with no frame, alpha blending on.
#include "engine/gui/image_button.h"

#include "engine/gui/button_core.h"
#include "engine/gui/gui_geom.h"

namespace engine::gui {
namespace {

// The pointer-reacting region is fixed at the square from -1 to +1 in the button's own units,
// matching the picture's geometry built in the constructor, so the button's scale stretches both
// alike.
class ImageButtonCore : public ButtonCore {
 public:
  std::shared_ptr<Texture> image;
  Vec4 region() const override { return Vec4(-1.0, 1.0, -1.0, 1.0); }
};

}  // namespace

// Returns an empty handle unless the node's widget core is exactly an ImageButtonCore, so a node
// carrying some other kind of button yields an empty handle.
ImageButton ImageButton::of(const NodePath& node) {
  ImageButton handle;
  if (dynamic_cast<const ImageButtonCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

ImageButton::ImageButton(EngineContext& context, const NodePath& parent, const ImageButtonOptions& options) {
  auto core = std::make_shared<ImageButtonCore>();
  core->image = options.image;
  core->command = options.command;
  core->state = options.state;
  NodePath::operator=(make_widget_node(context, "image_button", core, parent));
  // The picture lives on a child node rather than on the button node itself, and alpha blending is
  // switched on regardless of the options.
  core->content = attach_new_node("image");
  core->content.set_geom(make_rect_geom(Vec4(-1.0, 1.0, -1.0, 1.0), Vec4(1.0)));
  core->content.set_texture(options.image);
  core->content.set_transparency(true);
  set_scale(options.scale);
  set_pos(options.pos);
}

void ImageButton::set_image(std::shared_ptr<Texture> image) const {
  auto& c = core<ImageButtonCore>();
  // Keeps the stored pointer and the texture on the picture node in step, so get_image returns
  // what is drawn.
  c.image = image;
  c.content.set_texture(std::move(image));
}

std::shared_ptr<Texture> ImageButton::get_image() const { return core<ImageButtonCore>().image; }

}  // namespace engine::gui
