// Loading the sky model.
#include "scene/blue_sky.h"

#include "scene/data_files.h"

BlueSky::BlueSky(engine::AppBase& base) : engine::NodePath("blue_sky") {
  engine::NodePath model = base.loader.load_model(data_path(DataFile::SKY_MODEL));
  // Without the model the sky node stays detached and is_enabled stays false.
  if (model.is_empty()) return;
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0, 1.0, 1.0);
  is_enabled = true;
}
