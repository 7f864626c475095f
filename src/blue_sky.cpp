// Loading the sky model.
#include "blue_sky.h"

// When the sphere model cannot be loaded, the node stays detached from the render root and
// is_enabled stays false.
BlueSky::BlueSky(engine::AppBase& base) : engine::NodePath("blue_sky") {
  engine::NodePath model = base.loader.load_model("models/alice-skies--blue-sky-sphere/blue-sky-sphere.egg");
  if (model.is_empty()) return;
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0, 1.0, 1.0);
  is_enabled = true;
}
