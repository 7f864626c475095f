// The scenery around play: the camera, the sky and the lights.
#include "app/main.h"
#include "play/constants.h"
#include "scene/blue_sky.h"
#include "scene/lights.h"
#include "scene/my_camera.h"

void Main::_setup_environment() {
  _camera = std::make_unique<MyCamera>(*this);
  _blue_sky = std::make_unique<BlueSky>(*this);
  _sunlight = std::make_unique<BasicDayLight>(*this);
  _ambient_light = std::make_unique<BasicAmbientLight>(*this);
  const auto& angle = constants::ANGLE_OF_INCIDENT_LIGHT;
  _sunlight->set_hpr(angle[0], angle[1], angle[2]);
  render.set_light(*_sunlight);
  render.set_light(*_ambient_light);
}
