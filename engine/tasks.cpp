// Per-frame tasks, the frame clock and the program's clocks.
#include "engine/tasks.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

void TaskManager::add(const std::string& name, TaskFunction fn) {
  if (!fn) return;
  Entry e;
  e.task.name = name;
  e.fn = std::move(fn);
  e.task.start_time = -1.0;  // set at its first run, from that frame's time
  _entries.push_back(std::move(e));
}

void TaskManager::remove(const std::string& name) {
  for (Entry& e : _entries) {
    if (e.task.name == name) e.removed = true;
  }
  if (!_running) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
  }
}

bool TaskManager::has(const std::string& name) const { return count(name) > 0; }

size_t TaskManager::count(const std::string& name) const {
  return size_t(std::count_if(_entries.begin(), _entries.end(),
                              [&](const Entry& e) { return !e.removed && e.task.name == name; }));
}

void TaskManager::run_all(double frame_time) {
  if (_running) return;  // a task that runs the manager again would run itself forever
  _running = true;
  // Index loop over the count at the start: tasks added meanwhile wait for the next frame,
  // and push_back may move the entries, so never hold a reference across a call.
  const size_t n = _entries.size();
  for (size_t i = 0; i < n; ++i) {
    if (_entries[i].removed) continue;
    if (_entries[i].task.start_time < 0.0) _entries[i].task.start_time = frame_time;
    _entries[i].task.time = frame_time - _entries[i].task.start_time;
    // Run a copy of the function: the task may remove itself, or add tasks that move _entries.
    TaskFunction fn = _entries[i].fn;
    Task task = _entries[i].task;
    const TaskResult result = fn(task);
    if (result == TaskResult::DONE) _entries[i].removed = true;
  }
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                 _entries.end());
  _running = false;
}

// ---------------------------------------------------------------- clocks

namespace {

double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double wall_clock_time() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void sleep_seconds(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

ClockObject::ClockObject() : _start(steady_seconds()), _last(_start) {}

void ClockObject::tick() {
  if (_fixed_dt) {
    _dt = *_fixed_dt;
    _frame_time += _dt;
    _last = steady_seconds();
    return;
  }
  const double now = steady_seconds();
  _dt = now - _last;
  _last = now;
  _frame_time += _dt;
}

}  // namespace engine
