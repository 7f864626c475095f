// Light nodes with the game's colours.
#include "scene/lights.h"

BasicAmbientLight::BasicAmbientLight(engine::AppBase& base) : engine::AmbientLight("basic_ambient_light") {
  reparent_to(base.render);
  // A gray ambient of 0.6 keeps faces turned away from the day light visible.
  set_color(engine::Vec4(0.6, 0.6, 0.6, 1.0));
}

BasicDayLight::BasicDayLight(engine::AppBase& base) : engine::DirectionalLight("basic_day_light") {
  reparent_to(base.render);
  engine::OrthoLens& lens = get_lens();
  // The orthographic lens spans 200 by 200 units, from 1 to 200 units out.
  lens.film_size = engine::Vec2(200.0, 200.0);
  lens.near_distance = 1.0;
  lens.far_distance = 200.0;
  set_color(engine::Vec4(1.0, 1.0, 1.0, 1.0));
}
