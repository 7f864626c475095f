// Timing of actions that repeat while a mouse button is held (paging a slider or a scroll bar):
// the first repeat comes after a pause, then they follow at a steady rate.
#pragma once

namespace engine::gui {

class RepeatTimer {
 public:
  static constexpr double FIRST_DELAY = 0.4;  // seconds from the press to the first repeat
  static constexpr double INTERVAL = 0.08;    // seconds between repeats after that

  void start(double now) { next_ = now + FIRST_DELAY; }
  // How many repeats are due by now (each one is consumed).
  int due(double now) {
    int n = 0;
    while (now >= next_ && n < 8) {  // a long stall must not page the whole range at once
      next_ += INTERVAL;
      ++n;
    }
    if (now >= next_) next_ = now + INTERVAL;
    return n;
  }

 private:
  double next_ = 0.0;
};

}  // namespace engine::gui
