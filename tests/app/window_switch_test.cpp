// Full screen or a window: the game opens as the player asked, and Alt+Enter or F11 switch
// between the two without the keys reaching the game's bindings or its widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "engine/app_base.h"

using namespace engine;

namespace {

struct Recorder : EventOwner {
  explicit Recorder(EngineContext& context) : EventOwner(context) {}
  std::vector<std::string> heard;
  void listen(const std::string& name) {
    accept(name, [this, name] { heard.push_back(name); });
  }
};

// Takes nothing, remembers every key it is offered (a focused text entry would take "enter").
struct KeySink : InputSink {
  std::vector<std::string> keys;
  bool on_input(const InputEvent& ev) override {
    if (!ev.key.empty()) keys.push_back(ev.key);
    return false;
  }
};

InputEvent key_down(const std::string& key, bool alt = false, bool control = false, bool shift = false,
                    bool repeat = false) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::KEY_DOWN;
  ev.key = key;
  ev.alt = alt;
  ev.control = control;
  ev.shift = shift;
  ev.repeat = repeat;
  return ev;
}

bool fullscreen(const AppBase& app) { return app.win()->get_properties().fullscreen.value_or(false); }

}  // namespace

TEST(WindowSwitch, AltEnterAndF11SwitchAndAreNotTheGamesKeys) {
  AppBase app(WindowMode::VIRTUAL, 1280, 720);
  Recorder game(app.context());
  for (const char* name : {"enter", "alt-enter", "f11", "control-alt-enter", "shift-f11", "alt-f11"})
    game.listen(name);
  KeySink sink;
  app.add_input_sink(&sink);

  struct Step {
    InputEvent input;
    bool switches;  // false: the key is the game's, as before
  };
  const Step steps[] = {
      {key_down("enter", true), true},
      {key_down("f11"), true},
      {key_down("enter", true, false, false, true), false},  // held down: one switch only
      {key_down("f11", false, false, false, true), false},
      {key_down("enter"), false},
      {key_down("enter", true, true), false},
      {key_down("f11", false, false, true), false},
      {key_down("f11", true), false},
  };
  bool expected = fullscreen(app);
  for (const Step& s : steps) {
    const std::string what = event_name(s.input);
    game.heard.clear();
    sink.keys.clear();
    app.inject(s.input);
    app.step();
    if (s.switches) expected = !expected;
    EXPECT_EQ(fullscreen(app), expected) << what;
    // A switch, or a repeat of its keys, never becomes an event or reaches a widget.
    const bool is_switch_key = s.switches || s.input.repeat;
    EXPECT_EQ(game.heard.empty(), is_switch_key) << what;
    EXPECT_EQ(sink.keys.empty(), is_switch_key) << what;
    if (!is_switch_key && !game.heard.empty()) {
      EXPECT_EQ(game.heard.front(), what);
    }
  }
  app.remove_input_sink(&sink);
}

TEST(WindowSwitch, TheGameAsksForTheWindowThePlayerChose) {
  {
    Main app(WindowMode::VIRTUAL);
    ASSERT_NE(app.window_properties(), nullptr);
    EXPECT_TRUE(app.window_properties()->fullscreen.value_or(false));
  }
  WindowStart windowed;
  windowed.fullscreen = false;
  Main app(WindowMode::VIRTUAL, windowed);
  const WindowProperties& props = *app.window_properties();
  EXPECT_FALSE(props.fullscreen.value_or(true));
  ASSERT_TRUE(props.size.has_value());
  EXPECT_EQ(*props.size, std::make_pair(1280, 720));
  EXPECT_EQ(props.title.value_or(""), "Orvanel");
  // And the player can still go full screen from there, with Alt+Enter.
  app.inject(key_down("enter", true));
  app.step();
  EXPECT_TRUE(app.window_properties()->fullscreen.value_or(false));
}
