// Widget nodes: a scene-graph node that also owns its widget's behaviour. The registry lets the
// GUI manager tell widget nodes from plain ones while it walks the 2D layers.
#include "engine/gui/widget.h"

#include <unordered_map>

namespace engine::gui {
namespace {

std::unordered_map<const Node*, WidgetCore*>& registry() {
  static std::unordered_map<const Node*, WidgetCore*> map;
  return map;
}

// The node keeps its widget alive; when the node goes, so does the widget.
struct WidgetNode : Node {
  std::shared_ptr<WidgetCore> core;
  ~WidgetNode() { registry().erase(this); }
};

}  // namespace

WidgetCore* widget_core_of(const Node* node) {
  if (node == nullptr) return nullptr;
  auto& map = registry();
  auto it = map.find(node);
  return it == map.end() ? nullptr : it->second;
}

NodePath make_widget_node(const std::string& name, std::shared_ptr<WidgetCore> core, const NodePath& parent) {
  auto node = std::make_shared<WidgetNode>();
  node->name = name;
  core->_node = node;
  registry()[node.get()] = core.get();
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
