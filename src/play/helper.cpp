// Vector helpers and time formatting.
#include "play/helper.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;

// Floor division and remainder by 60, the remainder taking the divisor's sign.
std::pair<double, double> divmod60(double value) {
  // fmod keeps the dividend's sign, so a negative remainder is moved up by 60: -75 gives -2 and
  // 45; the quotient is rounded because value - rem is a whole multiple of 60 only up to rounding
  // error.
  double rem = std::fmod(value, 60.0);
  if (rem != 0.0 && rem < 0.0) rem += 60.0;
  return {std::round((value - rem) / 60.0), rem};
}

// Whole part of a non-negative real, printed with at least two digits and never rounded.
std::string two_digits(double value) {
  char buf[64];
  // Truncating first keeps 59.7 from printing as 60; 5.9 prints as 05.
  std::snprintf(buf, sizeof buf, "%02.0f", std::trunc(value));
  return buf;
}

std::string format(double minutes_total, double seconds, long long fraction, bool include_hour,
                   int decimal_places, int pattern) {
  static const char* const SEPARATORS[3][3] = {
      {":", ":", "."},
      {"\u00b0", "'", "\""},
      {"h", "m", "s"},
  };
  // Any other pattern falls back to colons and a dot.
  if (pattern < 0 || pattern > 2) pattern = 0;
  const char* const* sep = SEPARATORS[pattern];

  std::string out;
  double minutes = minutes_total;
  if (include_hour) {
    const auto [hours, rest] = divmod60(minutes_total);
    minutes = rest;
    out += two_digits(hours) + sep[0];
  }
  out += two_digits(minutes) + sep[1] + two_digits(seconds);
  if (decimal_places > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", decimal_places, fraction);
    out += sep[2];
    out += buf;
  } else if (pattern != 0) {
    out += sep[2];
  }
  return out;
}

long long power_of_ten(int n) {
  long long p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

// NaN fails both tests and gives 0.
int sign(double value) {
  if (value > 0) return 1;
  if (value < 0) return -1;
  return 0;
}

engine::Vec3 spherical_to_cartesian(double r, double theta, double phi) {
  const double t = theta * DEG_TO_RAD;
  const double p = phi * DEG_TO_RAD;
  // theta turns from +x towards +y in the xy plane and phi lifts towards +z: r = 1, theta = 90,
  // phi = 0 gives about (0, 1, 0).
  return {r * std::cos(p) * std::cos(t), r * std::cos(p) * std::sin(t), r * std::sin(p)};
}

std::pair<double, double> get_angles_from_vector(const engine::Vec3& v) {
  const double azimuth = std::atan2(v.y, v.x) * RAD_TO_DEG;
  const double elevation = std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)) * RAD_TO_DEG;
  return {azimuth, elevation};
}

std::string timespan_to_string(double span, bool include_hour, int decimal_places, int pattern) {
  if (decimal_places < 0) decimal_places = 0;
  if (decimal_places > 3) decimal_places = 3;
  // The remainder takes the divisor's sign, as floor division does.
  const double frac = span - std::floor(span);
  // 75.4567 at two places: the fraction 0.4567 gives 45 and divmod60 gives 1 and 15.4567, so
  // pattern 0 prints "01:15.45".
  const long long fraction =
      static_cast<long long>(std::trunc(frac * static_cast<double>(power_of_ten(decimal_places))));
  const auto [minutes, seconds] = divmod60(span);
  return format(minutes, seconds, decimal_places > 0 ? fraction : 0, include_hour, decimal_places, pattern);
}

std::string timespan_to_string(const TimeSpan& span, bool include_hour, int decimal_places, int pattern) {
  if (decimal_places < 0) decimal_places = 0;
  if (decimal_places > 3) decimal_places = 3;
  // Integer arithmetic that truncates: 456789 microseconds at two places gives 45678900 / 1000000
  // = 45.
  const long long fraction = span.microseconds * power_of_ten(decimal_places) / 1000000;
  const double total = static_cast<double>(span.seconds) + static_cast<double>(span.microseconds) / 1e6;
  const auto [minutes, seconds] = divmod60(total);
  return format(minutes, seconds, decimal_places > 0 ? fraction : 0, include_hour, decimal_places, pattern);
}
