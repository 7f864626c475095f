// The play box: its model.
#include "scene/field.h"

#include "scene/data_files.h"

// Loads the field model; a failed load reaches the other constructor as an empty handle.
Field::Field(engine::AppBase& base) : Field(base, base.loader.load_model(data_path(DataFile::FIELD_MODEL))) {}

Field::Field(engine::AppBase& base, engine::NodePath model) : engine::NodePath("field") {
  // Without a model the field stays unattached and is_enabled stays false.
  if (model.is_empty()) return;
  set_name("field");
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0);
  model.set_transparency(true);
  // The 0.4 alpha and the bluish material make the translucent box through which play is seen.
  model.set_alpha_scale(0.4);
  auto material = std::make_shared<engine::Material>();
  material->diffuse = engine::Vec4(0.7, 0.7, 0.9, 1.0);
  material->ambient = engine::Vec4(0.6, 0.6, 0.8, 1.0);
  model.set_material(material, 1);
  is_enabled = true;
}
