// Text nodes: a string laid out as one quad per glyph on the font's atlas. The quads live on two
// children, the drop shadow first so the text is drawn over it; both share one mesh, the shadow
// child being only moved by the shadow offset. The layout is made when it is first needed (drawn,
// measured or read), not on every change: a screen built hidden, with a long text, costs nothing
// until it is shown.
#include <algorithm>

#include "engine/context.h"
#include "engine/text.h"
#include "engine/utf8.h"

namespace engine {

struct TextNode::State {
  std::weak_ptr<EngineContext> context;  // whose default font a text without its own uses
  std::shared_ptr<Font> font;            // nullptr: the default font at the time of building
  std::string text;
  TextAlign align = TextAlign::LEFT;
  Vec4 text_color{1.0, 1.0, 1.0, 1.0};
  Vec4 shadow_color{0.0, 0.0, 0.0, 0.0};
  Vec2 shadow_offset{0.04, 0.04};
  double scale = 1.0;

  NodePath shadow;
  NodePath glyphs;
  std::shared_ptr<Geom> geom;       // shared by both children; refilled in place when only they hold it
  std::vector<double> line_widths;  // in ems
  size_t num_lines = 0;
  // Working storage of rebuild(), kept so that a text changing every second (the clock) is laid
  // out without allocating.
  std::u32string decoded;
  std::vector<std::u32string> lines;
  bool building = false;
  bool dirty = false;
  std::shared_ptr<std::function<void()>> atlas_listener;
  std::shared_ptr<const std::function<void()>> make_layout;  // handed to both children
  const Font* listened_font = nullptr;

  std::shared_ptr<Font> effective_font() const {
    if (font) return font;
    auto c = context.lock();
    return c ? c->fonts().get_default_font() : nullptr;
  }
  // Marks the layout stale; it is made again when next needed.
  void rebuild(const std::shared_ptr<State>& self);
  void ensure_built(const std::shared_ptr<State>& self) {
    if (dirty) build(self);
  }
  void build(const std::shared_ptr<State>& self);
};

namespace {

// Splits text into lines of characters; "\r" is dropped, a tab counts as four spaces. Fills the
// first entries of `lines` (their storage is reused) and returns how many there are.
size_t split_lines(const std::string& utf8, std::u32string& decoded, std::vector<std::u32string>& lines) {
  utf8_to_u32(utf8, decoded);
  size_t count = 1;
  if (lines.empty()) lines.emplace_back();
  lines[0].clear();
  for (char32_t c : decoded) {
    if (c == U'\n') {
      if (lines.size() == count) lines.emplace_back();
      lines[count++].clear();
    } else if (c == U'\t') {
      lines[count - 1].append(4, U' ');
    } else if (c != U'\r') {
      lines[count - 1].push_back(c);
    }
  }
  return count;
}

std::vector<std::u32string> split_lines(const std::string& utf8) {
  std::u32string decoded;
  std::vector<std::u32string> lines;
  lines.resize(split_lines(utf8, decoded, lines));
  return lines;
}

double line_width(Font& font, const std::u32string& line) {
  double w = 0.0;
  for (char32_t c : line) w += font.glyph(c).advance;
  return w;
}

void add_quad(Geom& geom, float x0, float z0, float x1, float z1, const Glyph& g) {
  const uint32_t base = uint32_t(geom.vertices.size());
  auto vertex = [](float x, float z, float u, float v) {
    return Vertex{x, 0.0f, z, 0.0f, -1.0f, 0.0f, u, v, 1.0f, 1.0f, 1.0f, 1.0f};
  };
  geom.vertices.push_back(vertex(x0, z0, g.u0, g.v0));
  geom.vertices.push_back(vertex(x1, z0, g.u1, g.v0));
  geom.vertices.push_back(vertex(x1, z1, g.u1, g.v1));
  geom.vertices.push_back(vertex(x0, z1, g.u0, g.v1));
  // Counter-clockwise seen from -y, like every card.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) geom.indices.push_back(base + i);
}

}  // namespace

TextNode::TextNode(EngineContext& context, const std::string& name)
    : NodePath(name), _state(std::make_shared<State>()) {
  _state->context = context.weak_from_this();
  _state->shadow = attach_new_node("shadow");
  _state->glyphs = attach_new_node("glyphs");
  for (const NodePath* np : {&_state->shadow, &_state->glyphs}) np->set_transparency(true);
  rebuild();
}

void TextNode::set_font(std::shared_ptr<Font> font) {
  _state->font = std::move(font);
  rebuild();
}

void TextNode::set_text(const std::string& utf8) {
  if (utf8 == _state->text) return;
  _state->text = utf8;
  rebuild();
}

const std::string& TextNode::get_text() const { return _state->text; }

void TextNode::set_align(TextAlign align) {
  _state->align = align;
  rebuild();
}

void TextNode::set_text_color(const Vec4& c) {
  _state->text_color = c;
  _state->glyphs.set_color(c);
}

void TextNode::set_shadow_color(const Vec4& c) {
  _state->shadow_color = c;
  rebuild();
}

void TextNode::clear_shadow() { set_shadow_color(Vec4(0.0)); }

void TextNode::set_shadow_offset(const Vec2& offset) {
  _state->shadow_offset = offset;
  rebuild();
}

void TextNode::set_text_scale(double s) {
  _state->scale = s;
  rebuild();
}

double TextNode::get_width() const {
  _state->ensure_built(_state);
  double w = 0.0;
  for (double lw : _state->line_widths) w = std::max(w, lw);
  return w * _state->scale;
}

double TextNode::measure_width(const std::string& utf8) const {
  auto font = _state->effective_font();
  if (!font) return 0.0;
  double w = 0.0;
  for (const auto& line : split_lines(utf8)) w = std::max(w, line_width(*font, line));
  return w * _state->scale;
}

size_t TextNode::get_num_lines() const {
  _state->ensure_built(_state);
  return _state->num_lines;
}

void TextNode::rebuild() { _state->rebuild(_state); }

void TextNode::State::rebuild(const std::shared_ptr<State>& self) {
  State& st = *this;
  if (st.building) return;  // the atlas grew under our own layout, which allows for that
  st.dirty = true;
  // What drawing reads before it asks for the mesh is set now; the mesh when it is asked for.
  st.glyphs.set_color(st.text_color);
  st.shadow.set_color(st.shadow_color);
  st.shadow.set_pos(st.shadow_offset.x * st.scale, 0.0, -st.shadow_offset.y * st.scale);
  auto font = st.effective_font();
  const bool any = font && !st.text.empty();
  st.glyphs.set_texture(any ? font->atlas() : nullptr);
  st.shadow.set_texture(any && st.shadow_color.a > 0.0 ? font->atlas() : nullptr);
  if (!st.make_layout) {
    std::weak_ptr<State> weak = self;
    st.make_layout = std::make_shared<const std::function<void()>>([weak] {
      if (auto state = weak.lock()) state->ensure_built(state);
    });
  }
  st.glyphs.node()->make_geom = st.make_layout;
  st.shadow.node()->make_geom = st.make_layout;
}

void TextNode::State::build(const std::shared_ptr<State>& self) {
  State& st = *this;
  st.building = true;
  st.dirty = false;
  st.glyphs.node()->make_geom = nullptr;
  st.shadow.node()->make_geom = nullptr;
  st.line_widths.clear();
  st.num_lines = 0;

  auto font = st.effective_font();
  if (font && st.listened_font != font.get()) {
    // Rebuild when the atlas grows under us: our texture coordinates would be stale.
    if (!st.atlas_listener) {
      std::weak_ptr<State> weak = self;
      st.atlas_listener = std::make_shared<std::function<void()>>([weak] {
        if (auto state = weak.lock()) state->rebuild(state);
      });
    }
    font->add_atlas_listener(st.atlas_listener);
    st.listened_font = font.get();
  }

  std::shared_ptr<Geom> geom;
  // A text that changes every frame (a running clock) reuses its mesh rather than making a new
  // one, so its GPU buffers are refilled instead of recreated.
  if (st.geom && st.geom.use_count() <= 3) {
    geom = st.geom;
    geom->vertices.clear();
    geom->indices.clear();
    ++geom->revision;
  }
  if (font && !st.text.empty()) {
    const size_t count = split_lines(st.text, st.decoded, st.lines);
    const auto& lines = st.lines;
    st.num_lines = count;
    // Rasterise everything first: the atlas may grow meanwhile, which moves texture coordinates.
    for (size_t i = 0; i < count; ++i) st.line_widths.push_back(line_width(*font, lines[i]));
    if (!geom) geom = std::make_shared<Geom>();
    const double s = st.scale;
    for (size_t i = 0; i < count; ++i) {
      double pen = 0.0;
      if (st.align == TextAlign::CENTER) pen = -st.line_widths[i] / 2.0;
      if (st.align == TextAlign::RIGHT) pen = -st.line_widths[i];
      const double baseline = -double(i) * font->line_height();
      for (char32_t c : lines[i]) {
        const Glyph& g = font->glyph(c);
        if (g.width > 0.0f && g.height > 0.0f) {
          add_quad(*geom, float((pen + g.left) * s), float((baseline + g.bottom) * s),
                   float((pen + g.left + g.width) * s), float((baseline + g.bottom + g.height) * s), g);
        }
        pen += g.advance;
      }
    }
    if (!geom->indices.empty()) geom->compute_bounds();
  }
  if (geom && geom->indices.empty()) geom.reset();
  st.geom = geom;
  st.glyphs.set_geom(geom);
  st.glyphs.set_texture(geom ? font->atlas() : nullptr);
  const bool shadowed = geom && st.shadow_color.a > 0.0;
  st.shadow.set_geom(shadowed ? geom : nullptr);
  st.shadow.set_texture(shadowed ? font->atlas() : nullptr);
  st.building = false;
}

}  // namespace engine
