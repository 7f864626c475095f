// The engine context: two applications in one process keep their engine state apart (events,
// keyboard focus, default font, pinned clock, data folder, web-address hook), one application
// after another starts clean, and widgets kept after their application is gone do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app_base.h"
#include "engine/audio.h"
#include "engine/context.h"
#include "engine/gui/label.h"
#include "engine/gui/scrolled_frame.h"
#include "engine/gui/slider.h"
#include "engine/gui/text_entry.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "support/engine_test_files.h"

using namespace engine;

namespace {

const char* FONT_A = "/usr/share/fonts/truetype/migmix/migmix-1p-regular.ttf";
const char* FONT_B = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Listener : EventOwner {
  Listener(EngineContext& context, const std::string& name) : EventOwner(context) {
    accept(name, [this] { ++heard; });
  }
  int heard = 0;
};

InputEvent key_down(const std::string& key) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::KEY_DOWN;
  ev.key = key;
  return ev;
}

InputEvent typed(const std::string& text) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::TEXT;
  ev.text = text;
  return ev;
}

std::shared_ptr<Font> open_font(EngineContext& context, const char* path) {
  std::string bytes;
  if (!read_file_bytes(path, bytes)) return nullptr;
  return Font::from_bytes(context.fonts(), std::move(bytes), path);
}

// The atlas a text node draws its glyphs from: that of the font it was laid out with.
std::shared_ptr<Texture> drawn_from(const gui::Label& label) {
  return label.get_text_node().find("glyphs").get_texture();
}

}  // namespace

TEST(EngineContext, TwoApplicationsInOneProcessKeepTheirStateApart) {
  AppBase a(WindowMode::VIRTUAL), b(WindowMode::NONE);
  ASSERT_NE(&a.context(), &b.context());

  // Events: a key pressed in one application reaches that application's owners only, and what
  // one queues waits for that one's frame.
  Listener in_a(a.context(), "f5"), in_b(b.context(), "f5");
  a.inject(key_down("f5"));
  EXPECT_EQ(in_a.heard, 1);
  EXPECT_EQ(in_b.heard, 0);
  a.context().messenger().post("f5");
  b.step();
  EXPECT_EQ(in_a.heard, 1);
  EXPECT_EQ(in_b.heard, 0);
  a.step();
  EXPECT_EQ(in_a.heard, 2);
  EXPECT_EQ(in_b.heard, 0);
  EXPECT_TRUE(a.context().messenger().is_accepting(&in_a, "f5"));
  EXPECT_FALSE(a.context().messenger().is_accepting(&in_b, "f5"));

  // Keyboard focus: each application's entry keeps its own; typing goes to that one's entry.
  gui::TextEntry entry_a(a.context(), a.aspect2d, {.focus = true});
  gui::TextEntry entry_b(b.context(), b.aspect2d, {.focus = true});
  EXPECT_TRUE(entry_a.has_focus());
  EXPECT_TRUE(entry_b.has_focus());
  a.inject(typed("ab"));
  b.inject(typed("x"));
  EXPECT_EQ(entry_a.get_text(), "ab");
  EXPECT_EQ(entry_b.get_text(), "x");
  entry_b.clear_focus();
  EXPECT_TRUE(entry_a.has_focus());
  a.inject(typed("c"));
  b.inject(typed("y"));
  EXPECT_EQ(entry_a.get_text(), "abc");
  EXPECT_EQ(entry_b.get_text(), "x");

  // Default font: each application's texts without a font of their own use its default.
  const auto font_a = open_font(a.context(), FONT_A);
  const auto font_b = open_font(b.context(), FONT_B);
  if (!font_a || !font_b) GTEST_SKIP() << "needs " << FONT_A << " and " << FONT_B;
  a.context().fonts().set_default_font(font_a);
  b.context().fonts().set_default_font(font_b);
  const gui::Label label_a(a.context(), a.aspect2d, {.text = "abc"});
  const gui::Label label_b(b.context(), b.aspect2d, {.text = "abc"});
  EXPECT_EQ(drawn_from(label_a), font_a->atlas());
  EXPECT_EQ(drawn_from(label_b), font_b->atlas());
  EXPECT_EQ(a.context().fonts().get_default_font(), font_a);
  EXPECT_EQ(b.context().fonts().get_default_font(), font_b);

  // Clock: pinning one application's leaves the other's where it is, and its silent sounds keep
  // time on their own application's clock.
  a.context().set_monotonic_time_override(5.0);
  b.context().set_monotonic_time_override(1000.0);
  EXPECT_EQ(a.context().monotonic_time(), 5.0);
  EXPECT_EQ(b.context().monotonic_time(), 1000.0);

  // Data folder: a file in one application's folder is not the other's.
  ScratchDir data;
  data.write("images/dot.png", make_png(1, 1, std::string("\x10\x20\x30\xff", 4)));
  a.context().set_data_directory(data.path());  // the folder, with its trailing '/'
  EXPECT_EQ(a.context().program_directory(), data.path());
  EXPECT_EQ(b.context().program_directory(), executable_directory());
  EXPECT_NE(a.loader.load_texture("images/dot.png"), nullptr);
  EXPECT_EQ(b.loader.load_texture("images/dot.png"), nullptr);
  EXPECT_EQ(b.context().resolve_data_path("images/dot.png"), "");

  // Web addresses: one application's hook sees that application's addresses only.
  std::vector<std::string> opened_a, opened_b;
  a.context().set_url_opener([&](const std::string& url) {
    opened_a.push_back(url);
    return true;
  });
  b.context().set_url_opener([&](const std::string& url) {
    opened_b.push_back(url);
    return true;
  });
  EXPECT_TRUE(b.context().open_url("https://example.com/b"));
  EXPECT_EQ(opened_a, std::vector<std::string>{});
  EXPECT_EQ(opened_b, std::vector<std::string>{"https://example.com/b"});
}

TEST(EngineContext, SilentSoundsKeepTimeOnTheirOwnApplicationsClock) {
  AppBase a(WindowMode::NONE), b(WindowMode::NONE);
  ScratchDir dir;
  // One MPEG frame of silence is 1152 samples at 44.1 kHz: about 26 ms of sound.
  std::string mp3;
  for (int i = 0; i < 40; ++i) mp3 += std::string("\xff\xfb\x90\x00", 4) + std::string(413, '\0');
  const std::string path = dir.write("tick.mp3", mp3);
  a.context().set_monotonic_time_override(10.0);
  b.context().set_monotonic_time_override(10.0);
  auto in_a = a.sfx_manager().get_sound(path), in_b = b.sfx_manager().get_sound(path);
  ASSERT_TRUE(in_a && in_b);
  ASSERT_GT(in_a->length(), 0.5);
  in_a->play();
  in_b->play();
  a.context().set_monotonic_time_override(10.0 + in_a->length() + 0.1);  // a's sound is over
  EXPECT_EQ(in_a->status(), AudioSound::Status::READY);
  EXPECT_EQ(in_b->status(), AudioSound::Status::PLAYING);
}

TEST(EngineContext, OneApplicationAfterAnotherStartsClean) {
  std::shared_ptr<Font> first_font;
  int queued_calls = 0;
  {
    AppBase first(WindowMode::VIRTUAL);
    first_font = open_font(first.context(), FONT_A);
    first.context().fonts().set_default_font(first_font);
    first.context().set_monotonic_time_override(42.0);
    first.context().set_data_directory("/nonexistent-orvanel-data");
    first.context().set_url_opener([](const std::string&) { return true; });
    first.context().messenger().post([&] { ++queued_calls; });  // never dispatched: no frame
  }
  AppBase second(WindowMode::VIRTUAL);
  EXPECT_NE(second.context().monotonic_time(), 42.0);
  EXPECT_EQ(second.context().program_directory(), executable_directory());
  second.step();
  EXPECT_EQ(queued_calls, 0);
  if (first_font) {
    EXPECT_NE(second.context().fonts().get_default_font(), first_font);
    // The first application's font outlives it, and still draws.
    EXPECT_TRUE(first_font->glyph(U'A').present);
  }
}

TEST(EngineContext, WidgetsKeptAfterTheirApplicationIsGoneDoNothing) {
  gui::Slider slider;
  gui::TextEntry entry;
  gui::ScrolledFrame frame;
  int reports = 0;
  {
    AppBase app(WindowMode::VIRTUAL);
    slider = gui::Slider(app.context(), app.aspect2d, {.command = [&] { ++reports; }});
    entry = gui::TextEntry(app.context(), app.aspect2d, {.focus = true});
    frame = gui::ScrolledFrame(app.context(), app.aspect2d, {});
    frame.accept("wheel_up", [] {});
    app.step();  // the slider's first report
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(entry.has_focus());
    EXPECT_TRUE(frame.is_accepting("wheel_up"));
  }
  slider.set_value(0.5);
  EXPECT_EQ(slider.get_value(), 0.5);
  EXPECT_EQ(reports, 1);
  entry.set_focus();
  EXPECT_FALSE(entry.has_focus());
  frame.accept("wheel_down", [] {});
  EXPECT_FALSE(frame.is_accepting("wheel_down"));
}
