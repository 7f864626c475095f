// The base of most screens and panels: a plain node under a 2D layer or corner anchor whose first
// child is a translucent background card, so the card is drawn beneath every widget of the screen.
// Showing and hiding are the node's own unstash and stash. Also the one way the screens write a
// line of their text.
#pragma once

#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/gui/label.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/text.h"

class ScreenNodePath : public engine::NodePath {
 public:
  // The default frame covers the whole window for any aspect ratio up to 3:1. The screen's widgets
  // are made with `context`, its application's.
  ScreenNodePath(engine::EngineContext& context, const engine::NodePath& parent,
                 const engine::Vec4& frame_size = engine::Vec4(-3.0, 3.0, -1.0, 1.0),
                 const engine::Vec4& bg_color = engine::Vec4(0.0, 0.0, 0.0, 0.5));

  engine::EngineContext& context() const { return *_context; }

 private:
  engine::EngineContext* _context;
};

// How a line of a screen's text looks: its size and colour, its font (the default one when none),
// and the screens' black drop shadow unless it is turned off.
struct ScreenTextStyle {
  double text_scale = 0.06;
  engine::Vec4 color{1.0, 1.0, 1.0, 1.0};
  std::shared_ptr<engine::Font> font{};
  bool shadow = true;
};

// A line of text centred across the screen at height z.
engine::gui::Label centred_label(const ScreenNodePath& screen, const std::string& text,
                                 const ScreenTextStyle& style, double z);
// A line of text aligned as asked with its baseline origin at `pos`.
engine::gui::Label screen_label(const ScreenNodePath& screen, const std::string& text,
                                const ScreenTextStyle& style, engine::TextAlign align,
                                const engine::Vec3& pos);
