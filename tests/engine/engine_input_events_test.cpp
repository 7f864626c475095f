// Input from SDL's events to named events: key names, repeat and release, modifiers, mouse
// buttons, the wheel and text, checked through the application's real dispatch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app_base.h"
#include "engine/platform/sdl_input.h"

using namespace engine;

namespace {

// Builds a keyboard event from a zeroed SDL_Event, so every field not set here (scancode, window,
// timestamp) is zero; the modifiers travel in the event itself, separate from the held mask that
// names_from passes to translation.
SDL_Event key_event(SDL_Keycode key, bool down, bool repeat = false, uint16_t mod = KMOD_NONE) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.sym = key;
  ev.key.keysym.mod = mod;
  // SDL marks auto-repeat with a nonzero repeat byte; translation turns a down event with it set
  // into the "-repeat" name, such as "a-repeat".
  ev.key.repeat = repeat ? 1 : 0;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  return ev;
}

// Position defaults to the corner because button names don't depend on where the pointer is.
SDL_Event button_event(uint8_t button, bool down, int x = 0, int y = 0) {
  SDL_Event ev{};
  ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  ev.button.button = button;
  ev.button.x = x;
  ev.button.y = y;
  return ev;
}

// Only the vertical amount is set: y = 0 stands for a purely horizontal turn and yields no name,
// and a flipped direction inverts the sign, so wheel_event(1, true) is named "wheel_down".
SDL_Event wheel_event(int y, bool flipped = false) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEWHEEL;
  ev.wheel.y = y;
  ev.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return ev;
}

SDL_Event text_event(const char* text) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  // SDL_strlcpy truncates to the fixed text buffer and always terminates it; the three-byte UTF-8
  // "ア" fits easily.
  SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
  return ev;
}

// Every name an event could plausibly get; the recorder listens to all of them.
const std::vector<std::string> WATCHED = {
    "a",
    "a-repeat",
    "a-up",
    "1",
    "1-up",
    "control-1",
    "control-1-up",
    "shift-a",
    "control",
    "control-control",
    "enter",
    "escape",
    "space",
    "backspace",
    "arrow_up",
    "arrow_up-repeat",
    ".",
    ",",
    "mouse1",
    "mouse1-up",
    "mouse2",
    "mouse3",
    "mouse3-up",
    "wheel_up",
    "wheel_down",
    "control-wheel_up",
    "0",
    "f1",
    "delete",
};

// Each handler captures its own name by value, so the order of got is the order in which the names
// were sent. A name missing from WATCHED would go unrecorded, so a case expecting it would fail as
// empty.
struct Recorder : EventOwner {
  std::vector<std::string> got;
  explicit Recorder(EngineContext& context) : EventOwner(context) {
    for (const auto& name : WATCHED) accept(name, [this, name] { got.push_back(name); });
  }
};

struct TextSink : InputSink {
  std::vector<std::string> texts;
  bool on_input(const InputEvent& ev) override {
    if (ev.kind == InputEvent::Kind::TEXT) texts.push_back(ev.text);
    return false;
  }
};

// Feeds one SDL event through translation and the application's dispatch; returns the names sent.
std::vector<std::string> names_from(AppBase& app, const SDL_Event& ev, uint16_t held = KMOD_NONE) {
  // A fresh Recorder per event means names from an earlier case never carry over into this result.
  Recorder rec(app.context());
  // The 1280 x 720 window size only matters for pointer motion. When translation yields nothing,
  // nothing is injected and the result stays empty.
  if (auto in = translate_sdl_event(ev, held, 1280, 720)) app.inject(*in);
  return rec.got;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(InputEvents, KeysButtonsAndWheelBecomeNamedEvents) {
  AppBase app(WindowMode::NONE);
  struct Case {
    const char* what;
    SDL_Event ev;
    uint16_t held;
    Names expected;
  };
  // Key cases carry their modifiers inside the event with held = 0. The wheel case has to pass
  // control through held, because wheel events have no modifier field.
  const Case cases[] = {
      {"letter", key_event(SDLK_a, true), 0, {"a"}},
      {"auto-repeat", key_event(SDLK_a, true, true), 0, {"a-repeat"}},
      {"release", key_event(SDLK_a, false), 0, {"a-up"}},
      {"control-digit replaces the digit", key_event(SDLK_1, true, false, KMOD_LCTRL), 0, {"control-1"}},
      {"right control too", key_event(SDLK_1, true, false, KMOD_RCTRL), 0, {"control-1"}},
      {"release under control", key_event(SDLK_1, false, false, KMOD_LCTRL), 0, {"control-1-up"}},
      {"shift prefixes a letter", key_event(SDLK_a, true, false, KMOD_LSHIFT), 0, {"shift-a"}},
      {"control key itself", key_event(SDLK_LCTRL, true, false, KMOD_LCTRL), 0, {"control"}},
      {"caps lock is no modifier", key_event(SDLK_a, true, false, KMOD_CAPS), 0, {"a"}},
      {"return", key_event(SDLK_RETURN, true), 0, {"enter"}},
      {"keypad enter", key_event(SDLK_KP_ENTER, true), 0, {"enter"}},
      {"escape", key_event(SDLK_ESCAPE, true), 0, {"escape"}},
      {"space", key_event(SDLK_SPACE, true), 0, {"space"}},
      {"backspace", key_event(SDLK_BACKSPACE, true), 0, {"backspace"}},
      {"arrow repeat", key_event(SDLK_UP, true, true), 0, {"arrow_up-repeat"}},
      {"period", key_event(SDLK_PERIOD, true), 0, {"."}},
      {"comma", key_event(SDLK_COMMA, true), 0, {","}},
      {"keypad zero", key_event(SDLK_KP_0, true), 0, {"0"}},
      {"function key", key_event(SDLK_F1, true), 0, {"f1"}},
      {"delete", key_event(SDLK_DELETE, true), 0, {"delete"}},
      {"key without a name", key_event(SDLK_VOLUMEUP, true), 0, {}},
      {"left button", button_event(SDL_BUTTON_LEFT, true), 0, {"mouse1"}},
      {"left button up", button_event(SDL_BUTTON_LEFT, false), 0, {"mouse1-up"}},
      {"middle button", button_event(SDL_BUTTON_MIDDLE, true), 0, {"mouse2"}},
      {"right button", button_event(SDL_BUTTON_RIGHT, true), 0, {"mouse3"}},
      {"wheel away from the user", wheel_event(1), 0, {"wheel_up"}},
      {"wheel towards the user", wheel_event(-2), 0, {"wheel_down"}},
      {"flipped wheel", wheel_event(1, true), 0, {"wheel_down"}},
      {"wheel under control", wheel_event(1), KMOD_LCTRL, {"control-wheel_up"}},
      {"horizontal wheel only", wheel_event(0), 0, {}},
      {"text makes no named event", text_event("a"), 0, {}},
  };
  // One app serves every case; a failing case prints its description.
  for (const Case& c : cases) {
    EXPECT_EQ(names_from(app, c.ev, c.held), c.expected) << c.what;
  }
}

// Text under either control key is dropped, while shift does not block it: of "a", "1" (left
// control), "b" (right control) and "ア" (shift), only "a" and "ア" reach the sink.
TEST(InputEvents, TextIsTypedUnlessControlIsHeld) {
  AppBase app(WindowMode::NONE);
  TextSink sink;
  app.add_input_sink(&sink);
  for (auto [text, held] : {std::pair{"a", KMOD_NONE}, std::pair{"1", KMOD_LCTRL}, std::pair{"b", KMOD_RCTRL},
                            std::pair{"ア", KMOD_LSHIFT}}) {
    // The KMOD_* values deduce as SDL_Keymod in the pairs, so they are narrowed to the uint16_t
    // that translation takes.
    if (auto in = translate_sdl_event(text_event(text), uint16_t(held), 1280, 720)) app.inject(*in);
  }
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"a", "ア"}));
  app.remove_input_sink(&sink);
}

TEST(InputEvents, PointerPixelsBecomeNormalisedWithYUp) {
  struct Case {
    int x, y;
    double nx, ny;
  };
  // x runs from 0..1280 to -1..1, and y from 0..720 to 1..-1, so up is positive. For (320, 540):
  // 320/1280·2 − 1 = −0.5 and 1 − 540/720·2 = −0.5.
  for (const Case& c : {Case{0, 0, -1.0, 1.0}, Case{640, 360, 0.0, 0.0}, Case{1280, 720, 1.0, -1.0},
                        Case{320, 540, -0.5, -0.5}}) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = c.x;
    ev.motion.y = c.y;
    auto in = translate_sdl_event(ev, 0, 1280, 720);
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->kind, InputEvent::Kind::MOTION);
    EXPECT_DOUBLE_EQ(in->x, c.nx) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(in->y, c.ny) << c.x << "," << c.y;
  }
}

// For each case, the name that event_name gives the translated input must equal the KeyEvent's own
// name(), and every Key value must appear in at least one case.
TEST(InputEvents, EveryTypedKeyIsNamedAsItsInputIs) {
  struct Case {
    KeyEvent key;
    SDL_Event ev;
    uint16_t held;
  };
  std::vector<Case> cases = {
      {pressed(Key::SPACE), key_event(SDLK_SPACE, true), 0},
      {pressed(Key::ENTER), key_event(SDLK_RETURN, true), 0},
      {with_alt(pressed(Key::ENTER)), key_event(SDLK_KP_ENTER, true, false, KMOD_LALT), 0},
      {pressed(Key::ESCAPE), key_event(SDLK_ESCAPE, true), 0},
      {released(Key::BACKSPACE), key_event(SDLK_BACKSPACE, false), 0},
      {pressed(Key::ARROW_UP), key_event(SDLK_UP, true), 0},
      {repeated(Key::ARROW_DOWN), key_event(SDLK_DOWN, true, true), 0},
      {pressed(Key::ARROW_LEFT), key_event(SDLK_LEFT, true), 0},
      {repeated(Key::ARROW_RIGHT), key_event(SDLK_RIGHT, true, true), 0},
      {repeated(Key::PERIOD), key_event(SDLK_PERIOD, true, true), 0},
      {pressed(Key::COMMA), key_event(SDLK_COMMA, true), 0},
      {pressed(Key::F11), key_event(SDLK_F11, true), 0},
      {pressed(Key::MOUSE1), button_event(SDL_BUTTON_LEFT, true), 0},
      {released(Key::MOUSE3), button_event(SDL_BUTTON_RIGHT, false), 0},
      {pressed(Key::WHEEL_UP), wheel_event(1), 0},
      {pressed(Key::WHEEL_DOWN), wheel_event(-1), 0},
  };
  // SDLK_0 + n relies on SDL's digit keycodes being consecutive; each digit is checked both plain
  // and under right control.
  for (int n = 0; n <= 9; ++n) {
    cases.push_back({pressed(digit_key(n)), key_event(SDLK_0 + n, true), 0});
    cases.push_back({with_control(pressed(digit_key(n))), key_event(SDLK_0 + n, true, false, KMOD_RCTRL), 0});
  }
  // The table is sized on the assumption that the Key values run from 0 up to WHEEL_DOWN, with
  // WHEEL_DOWN the last.
  std::vector<bool> covered(size_t(Key::WHEEL_DOWN) + 1, false);
  for (const Case& c : cases) {
    const auto in = translate_sdl_event(c.ev, c.held, 1280, 720);
    // If an input fails to translate, the test stops here, since the optional can't be
    // dereferenced on the next line.
    ASSERT_TRUE(in.has_value()) << c.key.name();
    EXPECT_EQ(event_name(*in), c.key.name());
    covered[size_t(c.key.key)] = true;
  }
  // A key added to the enum needs its input here too.
  for (size_t k = 0; k < covered.size(); ++k)
    EXPECT_TRUE(covered[k]) << "no input for key " << key_name(Key(k));
}
