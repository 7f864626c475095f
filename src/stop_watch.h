// Meter of a stage's playing time: runs only between start and stop, accumulates over runs.
#pragma once

class StopWatch {
 public:
  void start();   // a start while running keeps the earlier start
  void stop();
  void reset();   // only while stopped
  double get_time() const;
  bool is_running() const { return _is_running; }

 private:
  double _start_time = 0.0;
  double _total_time = 0.0;
  bool _is_running = false;
};
