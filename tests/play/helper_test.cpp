// Vector helpers, the clock string and the stopwatch.
#include "play/helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/tasks.h"
#include "play/stop_watch.h"

TEST(Helper, SignOfValues) {
  EXPECT_EQ(sign(2.5), 1);
  EXPECT_EQ(sign(-0.1), -1);
  EXPECT_EQ(sign(0.0), 0);
  // Negative zero compares equal to zero, so its sign is expected to be 0, not -1.
  EXPECT_EQ(sign(-0.0), 0);
}

TEST(Helper, SphericalToCartesian) {
  // The result keeps the first argument as its length (30 within 1e-12); the components are
  // checked only to two decimals.
  const engine::Vec3 v = spherical_to_cartesian(30.0, 68.0, 22.0);
  EXPECT_NEAR(glm::length(v), 30.0, 1e-12);
  EXPECT_NEAR(v.x, 10.42, 0.005);
  EXPECT_NEAR(v.y, 25.79, 0.005);
  EXPECT_NEAR(v.z, 11.24, 0.005);
}

TEST(Helper, AnglesFromVector) {
  struct Case {
    engine::Vec3 v;
    double azimuth, elevation;
  };
  // As these cases expect, azimuth is the signed angle of (x, y) from +x, so (0, -1, 0) gives -90.
  // Elevation is the angle above the x-y plane. The zero vector gives (0, 0).
  const Case cases[] = {
      {{0, 0, 1}, 0.0, 90.0},   {{-1, 0, 0}, 180.0, 0.0}, {{0, 0, 0}, 0.0, 0.0},
      {{0, -1, 0}, -90.0, 0.0}, {{1, 1, 0}, 45.0, 0.0},   {{0, 1, -1}, 90.0, -45.0},
  };
  for (const auto& c : cases) {
    const auto [az, el] = get_angles_from_vector(c.v);
    EXPECT_NEAR(az, c.azimuth, 1e-12) << c.v.x << "," << c.v.y << "," << c.v.z;
    EXPECT_NEAR(el, c.elevation, 1e-12) << c.v.x << "," << c.v.y << "," << c.v.z;
  }
}

TEST(Helper, TimespanFromSeconds) {
  struct Case {
    double span;
    bool include_hour;
    int places;
    int pattern;
    const char* expected;
  };
  // Seconds are cut, not rounded: 59.999 shows 59, and 725.9 shows .899 because the stored double
  // lies just below .9. Hours are not capped at 99. Without the hour field, minutes go past 59, so
  // 3725.25 s reads 62:05.25.
  const Case cases[] = {
      {0.0, true, 0, 0, "00:00:00"},          {59.999, true, 0, 0, "00:00:59"},
      {725.5, true, 0, 0, "00:12:05"},        {100 * 3600.0, true, 0, 0, "100:00:00"},
      {725.5, true, 3, 0, "00:12:05.500"},    {725.5, true, 0, 2, "00h12m05s"},
      {725.5, true, 0, 1, "00\u00b012'05\""}, {725.5, false, 1, 0, "12:05.5"},
      {725.5, false, 0, 0, "12:05"},          {62 * 60 + 5.25, false, 2, 0, "62:05.25"},
      {725.9, true, 3, 0, "00:12:05.899"},    {65.9, true, 0, 0, "00:01:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(timespan_to_string(c.span, c.include_hour, c.places, c.pattern), c.expected) << c.span;
  }
}

TEST(Helper, TimespanFromDuration) {
  // The second field counts millionths of a second: 500000 prints as .500 with three places and
  // 250000 as .25 with two.
  EXPECT_EQ(timespan_to_string(TimeSpan{725, 500000}, true, 3, 0), "00:12:05.500");
  EXPECT_EQ(timespan_to_string(TimeSpan{3725, 250000}, false, 2, 0), "62:05.25");
  EXPECT_EQ(timespan_to_string(TimeSpan{59, 999999}, true, 0, 0), "00:00:59");
}

// The stopwatch reads no clock: every call says what time it is.
TEST(StopWatchTest, RunsOnlyBetweenStartAndStop) {
  StopWatch w;
  EXPECT_EQ(w.get_time(100.0), 0.0);
  w.start(100.0);
  EXPECT_DOUBLE_EQ(w.get_time(102.0), 2.0);
  w.start(102.5);  // a second start keeps the first one
  EXPECT_DOUBLE_EQ(w.get_time(103.0), 3.0);
  w.stop(103.0);
  EXPECT_DOUBLE_EQ(w.get_time(110.0), 3.0);
  w.start(110.0);
  w.stop(111.5);
  // Running time adds up across runs: 3.0 from the first run plus 1.5 from the second gives 4.5.
  EXPECT_DOUBLE_EQ(w.get_time(200.0), 4.5);
}

TEST(StopWatchTest, ResetOnlyWhileStopped) {
  StopWatch w;
  w.start(100.0);
  w.reset();
  // A reset while running is ignored, so 105 - 100 still reads 5.
  EXPECT_DOUBLE_EQ(w.get_time(105.0), 5.0);
  w.stop(105.0);
  w.reset();
  EXPECT_EQ(w.get_time(106.0), 0.0);
}
