// The messenger's owners and handlers, and the names input events get.
#include <gtest/gtest.h>

#include <memory>

#include "engine/context.h"
#include "engine/events.h"

using namespace engine;

namespace {

// A bare EventOwner: its bindings last as long as the object, as
// DestroyedOwnersReleaseTheirBindings shows.
struct Owner : EventOwner {
  explicit Owner(EngineContext& context) : EventOwner(context) {}
};

// Each test names its events apart from the others', though each has a messenger of its own.
std::string unique_event(const char* base) {
  // The counter is static and shared by every call in the process, so each call yields a new name,
  // e.g. "ping-test-1", then "change-test-2".
  static int n = 0;
  return std::string(base) + "-test-" + std::to_string(++n);
}

}  // namespace

TEST(Messenger, EveryOwnerGetsTheEventInAcceptOrder) {
  const auto context = EngineContext::create();
  const std::string ev = unique_event("ping");
  Owner a(*context), b(*context);
  std::string log;
  b.accept(ev, [&] { log += "b"; });
  // a was created first, but b accepted first; delivery follows accept order, so the log reads
  // "ba".
  a.accept(ev, [&] { log += "a"; });
  context->messenger().send(ev);
  EXPECT_EQ(log, "ba");

  // accept replaces the owner's handler and keeps its place; ignore removes only that owner.
  b.accept(ev, [&] { log += "B"; });
  log.clear();
  context->messenger().send(ev);
  EXPECT_EQ(log, "Ba");
  b.ignore(ev);
  log.clear();
  context->messenger().send(ev);
  EXPECT_EQ(log, "a");
  EXPECT_FALSE(b.is_accepting(ev));
  EXPECT_TRUE(a.is_accepting(ev));
}

// Bindings go in the order a, b, c. During the first send, a's handler unbinds a, destroys b and
// binds c to `other`. b is then skipped, c runs, and the owner c creates and deletes is not
// called, giving "ac". The second send finds only c.
TEST(Messenger, HandlersMayChangeBindingsWhileTheEventIsDelivered) {
  const auto context = EngineContext::create();
  const std::string ev = unique_event("change");
  const std::string other = unique_event("other");
  Owner a(*context), c(*context);
  auto b = std::make_unique<Owner>(*context);
  std::string log;
  a.accept(ev, [&] {
    log += "a";
    a.ignore(ev);                          // drops the handler that is running
    b.reset();                             // destroys an owner still waiting for the event
    c.accept(other, [&] { log += "o"; });  // a binding for another event
  });
  b->accept(ev, [&] { log += "b"; });
  c.accept(ev, [&] {
    log += "c";
    // Created, bound and destroyed inside one handler, so it exists only during this delivery.
    Owner* late = new Owner(*context);  // accepted during delivery: not part of this event
    late->accept(ev, [&] { log += "late"; });
    delete late;
  });
  context->messenger().send(ev);
  EXPECT_EQ(log, "ac");
  log.clear();
  context->messenger().send(ev);
  EXPECT_EQ(log, "c");
  context->messenger().send(other);
  // The log was not cleared after the second send, so "c" stays and `other` adds "o".
  EXPECT_EQ(log, "co");
}

TEST(Messenger, DestroyedOwnersReleaseTheirBindings) {
  const auto context = EngineContext::create();
  const std::string ev = unique_event("gone");
  int calls = 0;
  {
    Owner temp(*context);
    temp.accept(ev, [&] { ++calls; });
    temp.accept(ev + "2", [&] { ++calls; });
    // get_events lists an owner's events in the order it accepted them.
    EXPECT_EQ(context->messenger().get_events(&temp), (std::vector<std::string>{ev, ev + "2"}));
  }
  // Both bindings went away with `temp`, so neither send calls anything.
  context->messenger().send(ev);
  context->messenger().send(ev + "2");
  EXPECT_EQ(calls, 0);
}

TEST(Messenger, PostedEventsWaitForTheNextDispatch) {
  const auto context = EngineContext::create();
  const std::string ev = unique_event("later");
  Owner a(*context);
  int calls = 0;
  a.accept(ev, [&] {
    ++calls;
    // The re-post lands in the queue for the next dispatch_queued, not the one running now; each
    // dispatch therefore calls the handler once.
    context->messenger().post(ev);  // re-posting from a handler waits for the following dispatch
  });
  context->messenger().post(ev);
  std::string order;
  // Posted callbacks share the queue with posted event names and run during the same dispatch.
  context->messenger().post([&] { order += "cb"; });
  EXPECT_EQ(calls, 0);
  context->messenger().dispatch_queued();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(order, "cb");
  context->messenger().dispatch_queued();
  EXPECT_EQ(calls, 2);
  a.ignore(ev);
  // The re-post from the previous dispatch is still queued; it is consumed with no handler, so
  // `calls` stays 2.
  context->messenger().dispatch_queued();  // the last re-post finds no one
  EXPECT_EQ(calls, 2);
}

// Names are built as optional "shift-", "control-", "alt-" prefixes in that order, then the key,
// then "-repeat" for repeats or "-up" for releases. A modifier key is not prefixed by its own
// modifier. Wheel events are named by kind. Text, motion and key-less events get "", the empty
// name.
TEST(EventName, InputBecomesTheNamesTheGameBinds) {
  using K = InputEvent::Kind;
  struct Case {
    K kind;
    const char* key;
    bool repeat, control, shift, alt;
    const char* name;
  } cases[] = {
      {K::KEY_DOWN, "a", false, false, false, false, "a"},
      {K::KEY_DOWN, "a", true, false, false, false, "a-repeat"},
      {K::KEY_UP, "a", false, false, false, false, "a-up"},
      {K::KEY_DOWN, "1", false, true, false, false, "control-1"},
      {K::KEY_DOWN, "arrow_up", true, false, false, false, "arrow_up-repeat"},
      {K::KEY_DOWN, ".", true, false, false, false, ".-repeat"},
      {K::KEY_DOWN, "a", false, false, true, false, "shift-a"},
      {K::KEY_DOWN, "x", false, false, false, true, "alt-x"},
      {K::KEY_DOWN, "x", false, true, true, false, "shift-control-x"},
      {K::KEY_DOWN, "control", false, true, false, false, "control"},
      {K::KEY_DOWN, "lcontrol", false, true, false, false, "lcontrol"},
      {K::MOUSE_DOWN, "mouse1", false, false, false, false, "mouse1"},
      {K::MOUSE_UP, "mouse3", false, false, false, false, "mouse3-up"},
      {K::WHEEL_UP, "", false, false, false, false, "wheel_up"},
      {K::WHEEL_DOWN, "", false, false, false, false, "wheel_down"},
      {K::TEXT, "", false, false, false, false, ""},
      {K::MOTION, "", false, false, false, false, ""},
      {K::KEY_DOWN, "", false, false, false, false, ""},
  };
  for (const auto& c : cases) {
    InputEvent ev;
    ev.kind = c.kind;
    ev.key = c.key;
    ev.repeat = c.repeat;
    ev.control = c.control;
    ev.shift = c.shift;
    ev.alt = c.alt;
    EXPECT_EQ(event_name(ev), c.name) << "key '" << c.key << "'";
  }
}

// The typed keys give the same strings event_name gives for the same input, so either form can be
// bound.
TEST(KeyEvent, TypedKeysAreNamedAsTheirInputIs) {
  const struct {
    KeyEvent key;
    const char* name;
  } cases[] = {
      {pressed(Key::ARROW_UP), "arrow_up"},
      {repeated(Key::PERIOD), ".-repeat"},
      {released(Key::MOUSE1), "mouse1-up"},
      {pressed(digit_key(0)), "0"},
      {with_control(pressed(digit_key(7))), "control-7"},
      {with_alt(pressed(Key::ENTER)), "alt-enter"},
      // Modifiers come in the order input names them, whichever was added first.
      {with_alt(with_control(released(Key::F11))), "control-alt-f11-up"},
      {with_control(with_alt(released(Key::F11))), "control-alt-f11-up"},
      {pressed(Key::WHEEL_DOWN), "wheel_down"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key.name(), c.name);
}

TEST(KeyEvent, OwnersBindTypedKeysUnderTheSameNames) {
  const auto context = EngineContext::create();
  Owner a(*context);
  int calls = 0;
  const KeyEvent store = with_control(pressed(Key::DIGIT_3));
  // A typed key is bound under its string name, so "control-3" and `store` name one binding.
  a.accept(store, [&] { ++calls; });
  EXPECT_TRUE(a.is_accepting("control-3"));
  EXPECT_TRUE(a.is_accepting(store));
  // Without control the name is "3", a different event.
  EXPECT_FALSE(a.is_accepting(pressed(Key::DIGIT_3)));
  context->messenger().send("control-3");
  EXPECT_EQ(calls, 1);
  a.ignore(store);
  EXPECT_FALSE(a.is_accepting("control-3"));
}
