// The version screen: product name, version, copyright, a picture and the licence texts in a
// scrolled frame. A click outside the frame or the Enter key leaves it; the wheel and the up and
// down arrows scroll the text through bindings the frame owns.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/image.h"
#include "engine/gui/label.h"
#include "engine/gui/scrolled_frame.h"

// The licence text shown: LICENSE.TXT, then a line of 100 hyphens and APACHE_LICENSE.TXT, both
// read from `directory` (ending in '/'). A file that is missing, unreadable or not UTF-8 is left
// out; line ends of any kind become "\n".
std::string read_license_text(const std::string& directory);
// Where the licence files are looked for: the data folder of `context`, else the working directory.
std::string license_directory(const engine::EngineContext& context);

class VersionScreen : public engine::NodePath {
 public:
  VersionScreen(engine::AppBase& base, const std::string& product_name, const std::string& version,
                const std::string& copyright, const std::string& image_path, double product_name_scale = 0.14,
                const engine::Vec4& bg_color = engine::Vec4(0.0, 0.0, 0.0, 0.7), double image_scale = 0.32,
                double license_text_scale = 0.04, double line_height = 0.062,
                const engine::Vec4& scrolled_frame_size = engine::Vec4(-1.2, 1.2, -0.8, 0.0),
                const std::string& caption = "画面をクリックしてください", double caption_z_pos = -0.85,
                std::shared_ptr<engine::Font> font = nullptr);
  ~VersionScreen();
  VersionScreen(const VersionScreen&) = delete;
  VersionScreen& operator=(const VersionScreen&) = delete;

  void unstash(std::function<void()> on_clicked);
  void stash();
  // The licence text as shown.
  const std::string& license_text() const { return _license_label.get_text(); }

 private:
  // Sizes the scrolled canvas to the licence text as laid out.
  void _fit_canvas_to_text();

  engine::AppBase& _base;
  double _canvas_end = 0.0;
  engine::gui::Image _image;
  engine::gui::ScrolledFrame _scrolled_frame;
  engine::gui::Label _license_label;
};
