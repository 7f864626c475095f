// Stopwatch on the time its caller gives.
#include "play/stop_watch.h"

// A start while running is ignored. Spans add up: start(2), stop(5), start(10), then get_time(11)
// gives 3 + 1 = 4.
void StopWatch::start(double now) {
  if (_is_running) return;
  _start_time = now;
  _is_running = true;
}

void StopWatch::stop(double now) {
  if (!_is_running) return;
  _total_time += now - _start_time;
  _is_running = false;
}

void StopWatch::reset() {
  if (_is_running) return;
  _total_time = 0.0;
}

double StopWatch::get_time(double now) const {
  // While running, the live span is added to the total without changing the watch's state.
  if (_is_running) return _total_time + (now - _start_time);
  return _total_time;
}
