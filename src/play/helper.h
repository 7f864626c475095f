// Small shared helpers: sign, spherical/Cartesian conversion, angles of a vector, and the clock
// string every time on screen is shown with.
#pragma once

#include <string>
#include <utility>

#include "engine/math_types.h"

int sign(double value);
// r: length; theta: azimuth from +x towards +y; phi: elevation towards +z (degrees).
engine::Vec3 spherical_to_cartesian(double r, double theta, double phi);
// (azimuth in [-180, 180], elevation in [-90, 90]) in degrees; the zero vector gives (0, 0).
std::pair<double, double> get_angles_from_vector(const engine::Vec3& v);

// A duration as whole seconds plus microseconds (what a calendar library's time difference has).
struct TimeSpan {
  long long seconds = 0;
  long long microseconds = 0;
};

// pattern 0: "H:M:S.F", 1: degree/apostrophe/quotation marks, 2: "h", "m", "s".
std::string timespan_to_string(double span, bool include_hour = true, int decimal_places = 3,
                               int pattern = 0);
std::string timespan_to_string(const TimeSpan& span, bool include_hour = true, int decimal_places = 3,
                               int pattern = 0);
