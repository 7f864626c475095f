// Widget nodes: a scene-graph node that also owns its widget's behaviour. The GUI manager tells
// widget nodes from plain ones by their type while it walks the 2D layers.
#include "engine/gui/widget.h"

#include "engine/context.h"

namespace engine::gui {
namespace {

// The node keeps its widget alive; when the node goes, so does the widget. A copy of the node
// (NodePath::copy_to) is a plain node.
struct WidgetNode : Node {
  std::shared_ptr<WidgetCore> core;
};

}  // namespace

WidgetCore* widget_core_of(const Node* node) {
  const auto* widget = dynamic_cast<const WidgetNode*>(node);
  return widget == nullptr ? nullptr : widget->core.get();
}

NodePath make_widget_node(EngineContext& context, const std::string& name, std::shared_ptr<WidgetCore> core,
                          const NodePath& parent) {
  auto node = std::make_shared<WidgetNode>();
  node->name = name;
  core->_node = node;
  core->_context = context.weak_from_this();
  node->core = std::move(core);
  NodePath np(std::static_pointer_cast<Node>(node));
  if (!parent.is_empty()) np.reparent_to(parent);
  return np;
}

Vec4 Widget::get_frame_size() const {
  const WidgetCore* c = widget_core_of(node());
  return c ? c->frame_size() : Vec4(0.0);
}

}  // namespace engine::gui
