// The messenger: named events delivered to their owners' handlers, now or at the next dispatch,
// and the naming of raw input as events.
#include "engine/events.h"

#include <algorithm>

#include "engine/context.h"

namespace engine {

void Messenger::accept(EventOwner* owner, const std::string& event, EventHandler handler) {
  auto& list = _bindings[event];
  for (Binding& b : list) {
    if (b.owner == owner) {
      // Replacing keeps the owner's place in the delivery order.
      b.handler = std::move(handler);
      return;
    }
  }
  list.push_back(Binding{owner, _next_serial++, std::move(handler)});
}

void Messenger::ignore(EventOwner* owner, const std::string& event) {
  auto it = _bindings.find(event);
  if (it == _bindings.end()) return;
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [owner](const Binding& b) { return b.owner == owner; }),
             list.end());
  if (list.empty()) _bindings.erase(it);
}

void Messenger::ignore_all(EventOwner* owner) {
  for (auto it = _bindings.begin(); it != _bindings.end();) {
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [owner](const Binding& b) { return b.owner == owner; }),
        list.end());
    it = list.empty() ? _bindings.erase(it) : std::next(it);
  }
}

bool Messenger::is_accepting(const EventOwner* owner, const std::string& event) const {
  auto it = _bindings.find(event);
  if (it == _bindings.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [owner](const Binding& b) { return b.owner == owner; });
}

std::vector<std::string> Messenger::get_events(const EventOwner* owner) const {
  std::vector<std::string> out;
  for (const auto& [name, list] : _bindings) {  // the map keeps names sorted
    if (std::any_of(list.begin(), list.end(), [owner](const Binding& b) { return b.owner == owner; })) {
      out.push_back(name);
    }
  }
  return out;
}

void Messenger::send(const std::string& event) {
  auto it = _bindings.find(event);
  if (it == _bindings.end()) return;
  // Handlers may accept, ignore or destroy owners while we deliver. Deliver to the owners bound
  // when the event was sent, and to each only if that same binding (by serial) still exists.
  std::vector<std::pair<EventOwner*, uint64_t>> targets;
  targets.reserve(it->second.size());
  for (const Binding& b : it->second) targets.emplace_back(b.owner, b.serial);
  for (const auto& [owner, serial] : targets) {
    auto now = _bindings.find(event);
    if (now == _bindings.end()) return;
    EventHandler handler;
    for (const Binding& b : now->second) {
      if (b.owner == owner && b.serial == serial) {
        handler = b.handler;  // a copy: the handler may replace or drop its own binding
        break;
      }
    }
    if (handler) handler();
  }
}

void Messenger::post(const std::string& event) {
  _queue.push_back([this, event] { send(event); });
}

void Messenger::post(std::function<void()> call) {
  if (call) _queue.push_back(std::move(call));
}

void Messenger::dispatch_queued() {
  // Only what was queued before this dispatch: a handler that posts again is served next time,
  // so two handlers posting to each other can't hold up the frame.
  size_t n = _queue.size();
  while (n-- > 0 && !_queue.empty()) {
    auto call = std::move(_queue.front());
    _queue.pop_front();
    call();
  }
}

EventOwner::EventOwner(EngineContext& context) : _bound_context(context.weak_from_this()) {}

EventOwner::~EventOwner() { ignore_all(); }

void EventOwner::accept(const std::string& event, EventHandler handler) {
  if (auto context = _bound_context.lock()) context->messenger().accept(this, event, std::move(handler));
}

void EventOwner::ignore(const std::string& event) {
  if (auto context = _bound_context.lock()) context->messenger().ignore(this, event);
}

void EventOwner::ignore_all() {
  if (auto context = _bound_context.lock()) context->messenger().ignore_all(this);
}

bool EventOwner::is_accepting(const std::string& event) const {
  auto context = _bound_context.lock();
  return context && context->messenger().is_accepting(this, event);
}

namespace {

bool is_modifier_key(const std::string& key, const char* base) {
  const std::string b(base);
  return key == b || key == "l" + b || key == "r" + b;
}

// The one place event names are made, for raw input and for typed keys alike: modifier prefixes,
// the key, then "-repeat" or "-up".
std::string compose_name(const std::string& key, KeyAction action, bool shift, bool control, bool alt) {
  // A modifier key's own press doesn't carry its own prefix ("control", not "control-control").
  std::string name;
  if (shift && !is_modifier_key(key, "shift")) name += "shift-";
  if (control && !is_modifier_key(key, "control")) name += "control-";
  if (alt && !is_modifier_key(key, "alt")) name += "alt-";
  name += key;
  if (action == KeyAction::REPEAT) name += "-repeat";
  if (action == KeyAction::RELEASE) name += "-up";
  return name;
}

}  // namespace

std::string KeyEvent::name() const { return compose_name(key_name(key), action, false, control, alt); }

std::string event_name(const InputEvent& ev) {
  std::string key = ev.key;
  KeyAction action = KeyAction::PRESS;
  switch (ev.kind) {
    case InputEvent::Kind::KEY_DOWN:
    case InputEvent::Kind::MOUSE_DOWN:
      if (ev.repeat) action = KeyAction::REPEAT;
      break;
    case InputEvent::Kind::KEY_UP:
    case InputEvent::Kind::MOUSE_UP:
      action = KeyAction::RELEASE;
      break;
    case InputEvent::Kind::WHEEL_UP:
      key = key_name(Key::WHEEL_UP);
      break;
    case InputEvent::Kind::WHEEL_DOWN:
      key = key_name(Key::WHEEL_DOWN);
      break;
    case InputEvent::Kind::TEXT:
    case InputEvent::Kind::MOTION:
      return std::string();
  }
  if (key.empty()) return std::string();
  return compose_name(key, action, ev.shift, ev.control, ev.alt);
}

}  // namespace engine
