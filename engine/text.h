// TrueType text: fonts with a glyph atlas filled on demand (Japanese included), and text nodes
// that lay a string out as textured quads. A text scale s makes one em s units high. The origin
// is on the baseline of the first line; lines go down by the font's line height.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.h"

namespace engine {

class EngineContext;
class FontLibrary;

struct Glyph {
  // In ems: offset of the bitmap's left-bottom corner from the pen, size, and advance.
  float left = 0, bottom = 0, width = 0, height = 0, advance = 0;
  // Atlas texture coordinates.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool present = false;  // the font has this character
};

class Font {
 public:
  ~Font();
  // nullptr when the file can't be read or isn't a font. The font keeps the library's font engine
  // alive, and counts its atlas's growths in the library.
  static std::shared_ptr<Font> from_bytes(FontLibrary& library, std::string bytes, const std::string& name);
  // The same, read from the file as glyphs are needed rather than held in memory whole.
  static std::shared_ptr<Font> from_file(FontLibrary& library, const std::string& path,
                                         const std::string& name);
  const std::string& get_name() const { return _name; }
  bool has_glyph(char32_t c) const;
  const Glyph& glyph(char32_t c);                      // rasterises on first use
  double line_height() const { return _line_height; }  // ems
  double ascender() const { return _ascender; }        // ems
  const std::shared_ptr<Texture>& atlas() const { return _atlas; }
  // The atlas grows by whole rows when it is full; every glyph's texture coordinates change then.
  // Text built earlier is told through these listeners (held weakly: drop the shared_ptr to stop).
  void add_atlas_listener(std::weak_ptr<std::function<void()>> listener);
  uint64_t atlas_generation() const { return _atlas_generation; }

 private:
  Font() = default;
  bool set_up(const std::string& name);  // size, metrics and an empty atlas, once the face is open
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::string _name;
  std::string _bytes;  // the face's data when made from bytes
  double _line_height = 1.2;
  double _ascender = 0.9;
  std::shared_ptr<Texture> _atlas;
  std::unordered_map<char32_t, Glyph> _glyphs;
  uint64_t _atlas_generation = 0;
};

// The fonts of one application (EngineContext::fonts()): the font engine they are opened with,
// the font every text uses unless given another, and how many times any of their atlases grew.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font texts use unless given another. The program normally sets it; until then a system
  // font that covers Japanese is loaded on first use, so text never silently vanishes.
  void set_default_font(std::shared_ptr<Font> font);
  std::shared_ptr<Font> get_default_font();
  // How many times an atlas of this library's fonts has grown: each time, every glyph's texture
  // coordinates moved.
  uint64_t atlas_growths() const;

  // FreeType, shared with every font opened with it (a font may outlive its library).
  struct Backend;
  const std::shared_ptr<Backend>& backend() const { return _backend; }

 private:
  std::shared_ptr<Backend> _backend;
  std::shared_ptr<Font> _default_font;
  bool _fallback_tried = false;
};

enum class TextAlign { LEFT, CENTER, RIGHT };

// A node showing text. Rebuilds its geometry when a setting changes.
class TextNode : public NodePath {
 public:
  // Text without a font of its own uses the default font of `context` at the time it is laid out.
  explicit TextNode(EngineContext& context, const std::string& name = "text");
  void set_font(std::shared_ptr<Font> font);  // nullptr: the default font
  void set_text(const std::string& utf8);
  const std::string& get_text() const;
  void set_align(TextAlign align);
  void set_text_color(const Vec4& c);
  void set_shadow_color(const Vec4& c);  // alpha 0: no shadow
  void clear_shadow();
  void set_shadow_offset(const Vec2& offset);  // in ems, default (0.04, 0.04): right and down
  void set_text_scale(double s);               // em height in the parent's units
  // Width of the widest line, in the node's units (ems times text scale).
  double get_width() const;
  double measure_width(const std::string& utf8) const;
  size_t get_num_lines() const;

 private:
  void rebuild();
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
