// Timing of actions that repeat while a mouse button is held (paging a slider or a scroll bar):
// the first repeat comes after a pause, then they follow at a steady rate.
#pragma once

namespace engine::gui {

class RepeatTimer {
 public:
  static constexpr double FIRST_DELAY = 0.4;  // seconds from the press to the first repeat
  static constexpr double INTERVAL = 0.08;    // seconds between repeats after that

  void start(double now) { _next = now + FIRST_DELAY; }
  // How many repeats are due by now (each one is consumed).
  int due(double now) {
    int n = 0;
    while (now >= _next && n < 8) {  // a long stall must not page the whole range at once
      _next += INTERVAL;
      ++n;
    }
    if (now >= _next) _next = now + INTERVAL;
    return n;
  }

 private:
  double _next = 0.0;
};

}  // namespace engine::gui
