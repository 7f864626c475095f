// Images: the widget node itself carries the textured square, so the node's colour (set by the
// owner, for example to fade the picture in) multiplies the picture directly.
#include "engine/gui/image.h"

#include "engine/gui/gui_geom.h"

namespace engine::gui {
namespace {

class ImageCore : public WidgetCore {
 public:
  std::shared_ptr<Texture> image;
  Vec4 frame_size() const override { return Vec4(-1.0, 1.0, -1.0, 1.0); }
};

}  // namespace

Image Image::of(const NodePath& node) {
  Image handle;
  if (dynamic_cast<const ImageCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

Image::Image(EngineContext& context, const NodePath& parent, const ImageOptions& options) {
  auto core = std::make_shared<ImageCore>();
  core->image = options.image;
  NodePath::operator=(make_widget_node(context, "image", core, parent));
  set_geom(make_rect_geom(Vec4(-1.0, 1.0, -1.0, 1.0), Vec4(1.0)));
  set_texture(options.image);
  set_transparency(options.transparency);
  set_color(options.color);
  set_scale(options.scale);
  set_pos(options.pos);
}

void Image::set_image(std::shared_ptr<Texture> image) const {
  core<ImageCore>().image = image;
  set_texture(std::move(image));
}

std::shared_ptr<Texture> Image::get_image() const { return core<ImageCore>().image; }

}  // namespace engine::gui
