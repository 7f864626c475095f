// A virtual-mode application with a GUI manager and a Japanese font, and pointer helpers that
// speak aspect2d units, for the widget and screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/gui_manager.h"
#include "engine/loader.h"
#include "engine/text.h"

inline constexpr const char* TEST_FONT_PATH = "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf";

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<engine::AppBase>(engine::WindowMode::VIRTUAL, 1280, 720);
    app->clock.set_fixed_frame_time(1.0 / 60.0);
    gui = &app->gui();
    std::string bytes;
    ASSERT_TRUE(engine::read_file_bytes(TEST_FONT_PATH, bytes));
    font = engine::Font::from_bytes(context().fonts(), bytes, "migmix");
    ASSERT_NE(font, nullptr);
    context().fonts().set_default_font(font);
  }

  void TearDown() override { app.reset(); }

  // The application's engine state, which every widget of a test is made with.
  engine::EngineContext& context() const { return app->context(); }
  double aspect() const { return app->win()->get_aspect_ratio(); }

  // Places the pointer at a point of aspect2d (or the overlay, which has the same units).
  void point_to(double x, double z) { app->set_virtual_pointer(engine::Vec2(x / aspect(), z)); }

  void input(engine::InputEvent::Kind kind, const std::string& key) {
    engine::InputEvent ev;
    ev.kind = kind;
    ev.key = key;
    app->inject(ev);
  }
  void press(const std::string& button = "mouse1") { input(engine::InputEvent::Kind::MOUSE_DOWN, button); }
  void release(const std::string& button = "mouse1") { input(engine::InputEvent::Kind::MOUSE_UP, button); }
  void click_at(double x, double z) {
    point_to(x, z);
    press();
    release();
  }
  void key(const std::string& name) { input(engine::InputEvent::Kind::KEY_DOWN, name); }
  void type(const std::string& utf8) {
    engine::InputEvent ev;
    ev.kind = engine::InputEvent::Kind::TEXT;
    ev.text = utf8;
    app->inject(ev);
  }

  std::shared_ptr<engine::Font> font;
  std::unique_ptr<engine::AppBase> app;
  engine::gui::GuiManager* gui = nullptr;
};

// A widget of what is on show, found under `within` by the node name its screen gives it (the
// name the design gives the screen's member): a label, a button, a slider, an entry... The test
// fails when there is none of that kind.
template <class Widget>
Widget find_widget(const engine::NodePath& within, const std::string& name) {
  const Widget widget = Widget::of(within.find(name));
  EXPECT_FALSE(widget.is_empty()) << "no " << name << " on show";
  return widget;
}

// Something that records the application-level events a test cares about.
struct EventLog : engine::EventOwner {
  explicit EventLog(engine::EngineContext& context) : EventOwner(context) {}
  std::string log;
  void listen(const std::string& name) {
    accept(name, [this, name] { log += name + ";"; });
  }
};
