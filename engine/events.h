// Named events and their owners. Every owner (the application, a widget, a scrolled frame) holds
// at most one handler per event name: accept replaces, ignore removes. send delivers at once to
// every owner that accepted the name; post queues it for the next dispatch. Keys and buttons are
// bound by their typed KeyEvent (engine/keys.h); plain names remain for the GUI's own events.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/keys.h"

namespace engine {

using EventHandler = std::function<void()>;

class EventOwner;
class EngineContext;

// The messenger of one application (EngineContext::messenger()); every owner made with that
// application's context talks to it.
class Messenger {
 public:
  void accept(EventOwner* owner, const std::string& event, EventHandler handler);
  void ignore(EventOwner* owner, const std::string& event);
  void ignore_all(EventOwner* owner);
  bool is_accepting(const EventOwner* owner, const std::string& event) const;
  // Names this owner accepts (sorted).
  std::vector<std::string> get_events(const EventOwner* owner) const;

  void send(const std::string& event);    // deliver now
  void post(const std::string& event);    // deliver at the next dispatch_queued()
  void post(std::function<void()> call);  // a queued callback (for example a slider's change)
  void dispatch_queued();

 private:
  struct Binding {
    EventOwner* owner;
    uint64_t serial;  // handlers run in the order they were accepted
    EventHandler handler;
  };
  std::map<std::string, std::vector<Binding>> _bindings;
  std::deque<std::function<void()>> _queue;
  uint64_t _next_serial = 1;
};

// Something that can hold event bindings, on the messenger of the context it was made with.
// Releases them all when destroyed; once that context is gone it holds nothing and hears nothing.
class EventOwner {
 public:
  explicit EventOwner(EngineContext& context);
  EventOwner(const EventOwner&) = delete;
  EventOwner& operator=(const EventOwner&) = delete;
  virtual ~EventOwner();
  void accept(const std::string& event, EventHandler handler);
  void ignore(const std::string& event);
  void ignore_all();
  bool is_accepting(const std::string& event) const;
  void accept(const KeyEvent& key, EventHandler handler) { accept(key.name(), std::move(handler)); }
  void ignore(const KeyEvent& key) { ignore(key.name()); }
  bool is_accepting(const KeyEvent& key) const { return is_accepting(key.name()); }

 private:
  std::weak_ptr<EngineContext> _bound_context;
};

// Input in engine terms, made from SDL events by the window, or by tests in virtual mode.
struct InputEvent {
  enum class Kind { KEY_DOWN, KEY_UP, MOUSE_DOWN, MOUSE_UP, WHEEL_UP, WHEEL_DOWN, TEXT, MOTION };
  Kind kind = Kind::KEY_DOWN;
  std::string key;      // "a", "1", ".", "space", "arrow_up", "mouse1", "mouse3" ...
  bool repeat = false;  // key auto-repeat
  bool control = false, shift = false, alt = false;
  std::string text;         // UTF-8, for Text
  double x = 0.0, y = 0.0;  // normalised pointer position, for Motion
};

// The event name an input makes: "a", "a-repeat", "a-up", "control-1", "mouse1", "wheel_up".
// Empty when the input makes no named event (text, motion).
std::string event_name(const InputEvent& ev);

}  // namespace engine
