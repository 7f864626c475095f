// Version screen: licence reading, layout, and the bindings held while it is shown.
#include "screens/version_screen.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "engine/keys.h"
#include "engine/loader.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "scene/data_files.h"

using engine::Vec3;
using engine::Vec4;
using engine::gui::Label;

namespace {

// The whole file as UTF-8 with "\n" line ends, or nothing.
std::optional<std::string> read_text_file(const std::string& path) {
  std::string bytes;
  if (!engine::read_file_bytes(path, bytes) || !engine::is_valid_utf8(bytes)) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      out += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// The keys that scroll the licence, a step up (+1) or down (-1) each, bound while the
// screen shows and released by this same table when it goes.
constexpr struct {
  engine::KeyEvent key;
  int direction;
} SCROLL_KEYS[] = {
    {engine::pressed(engine::Key::WHEEL_UP), 1},  {engine::pressed(engine::Key::WHEEL_DOWN), -1},
    {engine::pressed(engine::Key::ARROW_UP), 1},  {engine::pressed(engine::Key::ARROW_DOWN), -1},
    {engine::repeated(engine::Key::ARROW_UP), 1}, {engine::repeated(engine::Key::ARROW_DOWN), -1},
};

// A click anywhere or Enter leaves the screen.
constexpr engine::KeyEvent LEAVE_KEYS[] = {engine::pressed(engine::Key::MOUSE1),
                                           engine::pressed(engine::Key::ENTER)};

}  // namespace

std::string license_directory(const engine::EngineContext& context) {
  const std::string& dir = context.program_directory();
  if (!dir.empty()) return dir;
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return "./";
  return std::string(buf) + "/";
}

std::string read_license_text(const std::string& directory) {
  std::string text = read_text_file(directory + data_path(DataFile::LICENSE_TEXT)).value_or("");
  if (auto apache = read_text_file(directory + data_path(DataFile::APACHE_LICENSE_TEXT)))
    text += "\n" + std::string(100, '-') + "\n" + *apache;
  return text;
}

VersionScreen::VersionScreen(engine::AppBase& base, const std::string& product_name,
                             const std::string& version, const std::string& copyright,
                             const std::string& image_path, double product_name_scale, const Vec4& bg_color,
                             double image_scale, double license_text_scale, double line_height,
                             const Vec4& scrolled_frame_size, const std::string& caption,
                             double caption_z_pos, std::shared_ptr<engine::Font> font)
    : engine::NodePath("copyright_screen"), _base(base) {
  const std::string text = read_license_text(license_directory(base.context()));
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  _canvas_end = -double(lines) * line_height;
  reparent_to(base.aspect2d);

  engine::CardMaker cm("card");
  cm.set_frame(-3.0, 3.0, -1.0, 1.0);
  engine::NodePath card = cm.generate();
  card.reparent_to(*this);
  card.set_transparency(true);
  card.set_color(bg_color);

  _image = engine::gui::Image(base.context(), *this,
                              {.image = base.loader.load_texture(image_path),
                               .scale = Vec3(image_scale, 1.0, image_scale),
                               .pos = Vec3(-0.6, 0.0, 0.5)});

  const Vec4 white(1.0, 1.0, 1.0, 1.0);
  auto centred = [&](const std::string& t, double scale, const Vec4& color, const Vec3& pos) {
    Label(base.context(), *this,
          {.text = t, .text_scale = scale, .text_fg = color, .pos = pos, .font = font});
  };
  centred(product_name, product_name_scale, white, Vec3(0.3, 0.0, 0.61));
  centred("Version " + version, 0.08, white, Vec3(0.3, 0.0, 0.45));
  centred(copyright, 0.06, white, Vec3(0.3, 0.0, 0.3));
  _scrolled_frame = engine::gui::ScrolledFrame(base.context(), *this,
                                               {.frame_size = scrolled_frame_size,
                                                .canvas_size = Vec4(0.0, 0.0, _canvas_end, 0.0),
                                                .frame_color = Vec4(0.1, 0.1, 0.1, 1.0),
                                                .scroll_bar_width = 0.05,
                                                .pos = Vec3(0.0, 0.0, 0.13)});
  _license_label = Label(base.context(), _scrolled_frame.get_canvas(),
                         {.text = text,
                          .text_scale = license_text_scale,
                          .text_fg = white,
                          .text_align = engine::TextAlign::LEFT,
                          .text_pos = engine::Vec2(0.05, -0.1),
                          .font = font});
  centred(caption, 0.06, Vec4(0.0, 1.0, 1.0, 1.0), Vec3(0.0, 0.0, caption_z_pos));
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _image.set_name("image");
  _scrolled_frame.set_name("scrolled_frame");
  _license_label.set_name("license_label");
  stash();
}

VersionScreen::~VersionScreen() {
  stash();
  remove_node();
}

void VersionScreen::_fit_canvas_to_text() {
  // The canvas ends where the laid-out text does, with the same margin below its last line as
  // above its first, so the end of the scroll range shows the last line at the bottom of the
  // frame whatever the font's line height.
  const auto bounds = _license_label.get_tight_bounds(_scrolled_frame.get_canvas());
  if (!bounds || bounds->max.z >= 0.0) return;
  const double top_margin = -bounds->max.z;
  _canvas_end = bounds->min.z - top_margin;
  _scrolled_frame.set_canvas_size(engine::Vec4(0.0, 0.0, _canvas_end, 0.0));
}

void VersionScreen::unstash(std::function<void()> on_clicked) {
  // Laying the licence out costs a good many milliseconds: it is measured when first shown,
  // not at start-up.
  _fit_canvas_to_text();
  const double delta = 0.068 / _canvas_end;
  // stash(), which the destructor runs too, removes these before the screen can go.
  for (const auto& s : SCROLL_KEYS) {
    _scrolled_frame.accept(s.key,
                           [this, amount = s.direction * delta] { _scrolled_frame.scroll_vertical(amount); });
  }
  for (const engine::KeyEvent& key : LEAVE_KEYS) _base.accept(key, on_clicked);
  engine::NodePath::unstash();
}

void VersionScreen::stash() {
  for (const auto& s : SCROLL_KEYS) _scrolled_frame.ignore(s.key);
  for (const engine::KeyEvent& key : LEAVE_KEYS) _base.ignore(key);
  engine::NodePath::stash();
}
