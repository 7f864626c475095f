// The keys and buttons the game binds, as types. A KeyEvent is a key, what happened to it
// (pressed, auto-repeated, released) and the modifiers held; its event name, the string the
// messenger delivers, is made by the same code that names raw input (events.cpp), so a typed
// binding and the input that triggers it cannot drift apart, and a misspelt key does not compile.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class Key : uint8_t {
  DIGIT_0,
  DIGIT_1,
  DIGIT_2,
  DIGIT_3,
  DIGIT_4,
  DIGIT_5,
  DIGIT_6,
  DIGIT_7,
  DIGIT_8,
  DIGIT_9,
  SPACE,
  ENTER,
  ESCAPE,
  BACKSPACE,
  ARROW_UP,
  ARROW_DOWN,
  ARROW_LEFT,
  ARROW_RIGHT,
  PERIOD,
  COMMA,
  F11,
  MOUSE1,  // left button
  MOUSE3,  // right button
  // The wheel only ever comes as a press: it has no auto-repeat and no release.
  WHEEL_UP,
  WHEEL_DOWN,
};

// The digit key 0..9.
constexpr Key digit_key(int digit) { return static_cast<Key>(static_cast<int>(Key::DIGIT_0) + digit); }

// The key's name in InputEvent::key, as the window reports it.
constexpr const char* key_name(Key key) {
  // clang-format off
  switch (key) {
    case Key::DIGIT_0: return "0";
    case Key::DIGIT_1: return "1";
    case Key::DIGIT_2: return "2";
    case Key::DIGIT_3: return "3";
    case Key::DIGIT_4: return "4";
    case Key::DIGIT_5: return "5";
    case Key::DIGIT_6: return "6";
    case Key::DIGIT_7: return "7";
    case Key::DIGIT_8: return "8";
    case Key::DIGIT_9: return "9";
    case Key::SPACE: return "space";
    case Key::ENTER: return "enter";
    case Key::ESCAPE: return "escape";
    case Key::BACKSPACE: return "backspace";
    case Key::ARROW_UP: return "arrow_up";
    case Key::ARROW_DOWN: return "arrow_down";
    case Key::ARROW_LEFT: return "arrow_left";
    case Key::ARROW_RIGHT: return "arrow_right";
    case Key::PERIOD: return ".";
    case Key::COMMA: return ",";
    case Key::F11: return "f11";
    case Key::MOUSE1: return "mouse1";
    case Key::MOUSE3: return "mouse3";
    case Key::WHEEL_UP: return "wheel_up";
    case Key::WHEEL_DOWN: return "wheel_down";
  }
  // clang-format on
  return "";
}

enum class KeyAction : uint8_t { PRESS, REPEAT, RELEASE };

struct KeyEvent {
  Key key = Key::SPACE;
  KeyAction action = KeyAction::PRESS;
  bool control = false;
  bool alt = false;

  constexpr bool operator==(const KeyEvent&) const = default;
  // The event name: "arrow_up", "arrow_up-repeat", "mouse1-up", "control-1", "alt-enter".
  std::string name() const;
};

constexpr KeyEvent pressed(Key key) { return KeyEvent{key, KeyAction::PRESS}; }
constexpr KeyEvent repeated(Key key) { return KeyEvent{key, KeyAction::REPEAT}; }
constexpr KeyEvent released(Key key) { return KeyEvent{key, KeyAction::RELEASE}; }
constexpr KeyEvent with_control(KeyEvent ev) {
  ev.control = true;
  return ev;
}
constexpr KeyEvent with_alt(KeyEvent ev) {
  ev.alt = true;
  return ev;
}

}  // namespace engine
