// Translation of SDL events into engine input events.
#include "engine/platform/sdl_input.h"

#include <SDL.h>

namespace engine {

// Keypad keys give the same names as the main keys, so keypad 5 and 5 both become "5"; Return, its
// alternate and keypad Enter are all "enter".
std::string sdl_key_name(int32_t keycode) {
  switch (keycode) {
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_TAB:
      return "tab";
    case SDLK_DELETE:
      return "delete";
    case SDLK_INSERT:
      return "insert";
    case SDLK_HOME:
      return "home";
    case SDLK_END:
      return "end";
    case SDLK_PAGEUP:
      return "page_up";
    case SDLK_PAGEDOWN:
      return "page_down";
    case SDLK_UP:
      return "arrow_up";
    case SDLK_DOWN:
      return "arrow_down";
    case SDLK_LEFT:
      return "arrow_left";
    case SDLK_RIGHT:
      return "arrow_right";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return "control";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "shift";
    case SDLK_LALT:
    case SDLK_RALT:
      return "alt";
    case SDLK_KP_PERIOD:
      return ".";
    case SDLK_KP_PLUS:
      return "+";
    case SDLK_KP_MINUS:
      return "-";
    case SDLK_KP_MULTIPLY:
      return "*";
    case SDLK_KP_DIVIDE:
      return "/";
    case SDLK_KP_0:
      return "0";
    default:
      break;
  }
  // Relies on SDL's keypad 1..9 and F1..F12 codes being consecutive; for example, keypad 3 gives
  // '1' + 2 = "3", and F10 gives "f10".
  if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return std::string(1, char('1' + (keycode - SDLK_KP_1)));
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return "f" + std::to_string(1 + (keycode - SDLK_F1));
  // Printable ASCII keys are their own character (letters come lower case from SDL).
  if (keycode > 32 && keycode < 127) return std::string(1, char(keycode));
  // Any other code, including non-ASCII keys and 127, gets no name and so makes no input.
  return "";
}

// A zero or negative size is treated as 1 so there is no division by zero. In an 800x600 window,
// pixel (200, 150) gives (-0.5, 0.5); y is flipped because SDL counts pixels downward.
Vec2 normalised_pointer(double px, double py, int width, int height) {
  const double w = width > 0 ? width : 1;
  const double h = height > 0 ? height : 1;
  return Vec2(2.0 * px / w - 1.0, 1.0 - 2.0 * py / h);
}

namespace {

void set_modifiers(InputEvent& in, uint16_t mod) {
  // These masks cover both the left and right keys.
  in.control = (mod & KMOD_CTRL) != 0;
  in.shift = (mod & KMOD_SHIFT) != 0;
  in.alt = (mod & KMOD_ALT) != 0;
}

// SDL numbers the middle button before the right one, so "mouse2" is the middle button; unlisted
// buttons make no input.
const char* button_name(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return "mouse1";
    case SDL_BUTTON_MIDDLE:
      return "mouse2";
    case SDL_BUTTON_RIGHT:
      return "mouse3";
    case SDL_BUTTON_X1:
      return "mouse4";
    case SDL_BUTTON_X2:
      return "mouse5";
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<InputEvent> translate_sdl_event(const SDL_Event& ev, uint16_t modifiers, int width,
                                              int height) {
  InputEvent in;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Key events take their modifiers from the event itself, not from the `modifiers` argument.
      in.key = sdl_key_name(ev.key.keysym.sym);
      if (in.key.empty()) return std::nullopt;
      in.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KEY_DOWN : InputEvent::Kind::KEY_UP;
      // Only a key-down can be a repeat.
      in.repeat = ev.type == SDL_KEYDOWN && ev.key.repeat != 0;
      set_modifiers(in, ev.key.keysym.mod);
      // A modifier key is not a prefix of itself: pressing Control is "control", not
      // "control-control".
      if (in.key == "control") in.control = false;
      if (in.key == "shift") in.shift = false;
      if (in.key == "alt") in.alt = false;
      return in;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const char* name = button_name(ev.button.button);
      if (!name) return std::nullopt;
      in.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MOUSE_DOWN : InputEvent::Kind::MOUSE_UP;
      in.key = name;
      set_modifiers(in, modifiers);
      const Vec2 p = normalised_pointer(ev.button.x, ev.button.y, width, height);
      in.x = p.x;
      in.y = p.y;
      return in;
    }
    case SDL_MOUSEWHEEL: {
      int dy = ev.wheel.y;
      // Negating flipped scrolling makes a positive value always mean up; a purely horizontal
      // scroll has dy 0 and makes no input.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy == 0) return std::nullopt;
      in.kind = dy > 0 ? InputEvent::Kind::WHEEL_UP : InputEvent::Kind::WHEEL_DOWN;
      in.key = dy > 0 ? "wheel_up" : "wheel_down";
      set_modifiers(in, modifiers);
      return in;
    }
    case SDL_TEXTINPUT: {
      // Ctrl+digit also arrives as text; with Control held the keys are commands, not typing.
      if (modifiers & KMOD_CTRL) return std::nullopt;
      in.kind = InputEvent::Kind::TEXT;
      // Copies SDL's text buffer; empty text makes no input.
      in.text = ev.text.text;
      if (in.text.empty()) return std::nullopt;
      set_modifiers(in, modifiers);
      return in;
    }
    case SDL_MOUSEMOTION: {
      in.kind = InputEvent::Kind::MOTION;
      // Motion carries no key name, only the normalised position and the modifiers.
      const Vec2 p = normalised_pointer(ev.motion.x, ev.motion.y, width, height);
      in.x = p.x;
      in.y = p.y;
      set_modifiers(in, modifiers);
      return in;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace engine
