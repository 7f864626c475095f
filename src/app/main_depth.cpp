// The scenery around play: the camera, the sky and the lights.
#include "app/main.h"
#include "play/constants.h"
#include "scene/blue_sky.h"
#include "scene/lights.h"
#include "scene/my_camera.h"

void Main::_setup_environment() {
  _camera = std::make_unique<MyCamera>(_app);
  _blue_sky = std::make_unique<BlueSky>(_app);
  _sunlight = std::make_unique<BasicDayLight>(_app);
  _ambient_light = std::make_unique<BasicAmbientLight>(_app);
  // The sunlight's heading, pitch and roll come from the shared angle of incidence, while the
  // ambient light takes no direction at all.
  const auto& angle = constants::ANGLE_OF_INCIDENT_LIGHT;
  _sunlight->set_hpr(angle[0], angle[1], angle[2]);
  // Both lights are set on render only after they are built and aimed.
  _app.render.set_light(*_sunlight);
  _app.render.set_light(*_ambient_light);
}
