// Meter of a stage's playing time: runs only between start and stop, accumulates over runs. It
// reads no clock of its own: every call says what time it is on the game's play clock, so a
// replayed stage measures the same time as when it was played.
#pragma once

class StopWatch {
 public:
  void start(double now);  // a start while running keeps the earlier start
  void stop(double now);
  void reset();  // only while stopped
  double get_time(double now) const;
  bool is_running() const { return _is_running; }

 private:
  double _start_time = 0.0;
  double _total_time = 0.0;
  bool _is_running = false;
};
