// Per-frame tasks by name, and the frame clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TaskResult { CONTINUE, DONE };

struct Task {
  std::string name;
  double start_time = 0.0;  // frame time when added
  double time = 0.0;        // seconds since added, at this frame
};

class TaskManager {
 public:
  using TaskFunction = std::function<TaskResult(Task&)>;
  void add(const std::string& name, TaskFunction fn);
  // Removes every task with this name. Safe to call from inside a running task.
  void remove(const std::string& name);
  bool has(const std::string& name) const;
  size_t count(const std::string& name) const;
  // Runs every task once, in the order added; tasks added during the pass run next frame.
  void run_all(double frame_time);

 private:
  struct Entry {
    Task task;
    TaskFunction fn;
    bool removed = false;
  };
  std::vector<Entry> _entries;
  bool _running = false;
};

// Frame clock: real time since the previous frame, or a fixed step for tests.
class ClockObject {
 public:
  ClockObject();
  void tick();  // start of a new frame
  double get_dt() const { return _dt; }
  double get_frame_time() const { return _frame_time; }  // seconds since the clock was made
  void set_fixed_frame_time(std::optional<double> dt) { _fixed_dt = dt; }
  bool is_fixed() const { return _fixed_dt.has_value(); }

 private:
  double _start = 0.0;
  double _last = 0.0;
  double _dt = 0.0;
  double _frame_time = 0.0;
  std::optional<double> _fixed_dt;
};

// The monotonic clock animations read is the context's (EngineContext::monotonic_time), which a
// test can pin.

// Wall clock in seconds since the Unix epoch.
double wall_clock_time();

// Blocks the calling thread.
void sleep_seconds(double seconds);

}  // namespace engine
