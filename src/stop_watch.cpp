// Stopwatch on the monotonic clock.
#include "stop_watch.h"

#include "engine/tasks.h"

void StopWatch::start() {
  if (_is_running) return;
  _start_time = engine::monotonic_time();
  _is_running = true;
}

void StopWatch::stop() {
  if (!_is_running) return;
  // Adds this run's span, so after stop, get_time returns the sum of every run since the last
  // reset.
  _total_time += engine::monotonic_time() - _start_time;
  _is_running = false;
}

void StopWatch::reset() {
  // A reset while running is ignored; stop comes first.
  if (_is_running) return;
  _total_time = 0.0;
}

double StopWatch::get_time() const {
  // While running, the current run's span counts live on top of the earlier runs.
  if (_is_running) return _total_time + (engine::monotonic_time() - _start_time);
  return _total_time;
}
