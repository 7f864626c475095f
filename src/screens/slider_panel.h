// The settings panel in the bottom-right corner: paddle colour and transparency, vertical and
// horizontal mouse sensitivity, and volume, each a slider with a label. It converts between slider
// values and the fields of the game's Status record.
#pragma once

#include <array>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/gui/slider.h"
#include "screens/screen_node_path.h"

struct Status;

// The integer nearest to x; exactly halfway goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
int round_half_even(double x);

class SliderPanel : public ScreenNodePath {
 public:
  explicit SliderPanel(engine::AppBase& base);
  // The sliders' handlers hold the panel by address: the panel's nodes go with it.
  ~SliderPanel();
  SliderPanel(const SliderPanel&) = delete;
  SliderPanel& operator=(const SliderPanel&) = delete;

  void set_values(const Status& stat);
  void set_paddle_color(int value);
  void set_paddle_transparency(double alpha);
  void set_vertical_sensitivity(int sensitivity);
  void set_horizontal_sensitivity(int sensitivity);
  void set_volume(int volume);

  Status& get_values(Status& stat) const;
  int get_paddle_color() const;
  double get_paddle_transparency() const;
  int get_vertical_sensitivity() const;
  int get_horizontal_sensitivity() const;
  int get_volume() const;

  // Width (x), depth (y) and height (z) of the panel's tight bounds in its parent's units.
  engine::Vec3 get_size() const;

 private:
  engine::gui::Label _paddle_color_label;
  engine::gui::Label _paddle_transparency_label;
  engine::gui::Label _vertical_sensitivity_label;
  engine::gui::Label _horizontal_sensitivity_label;
  engine::gui::Label _volume_label;
  engine::gui::Slider _paddle_color_slider;
  engine::gui::Slider _paddle_transparency_slider;
  engine::gui::Slider _vertical_sensitivity_slider;
  engine::gui::Slider _horizontal_sensitivity_slider;
  engine::gui::Slider _volume_slider;

  void _on_change_paddle_color();
  void _on_change_paddle_transparency();
  void _on_change_vertical_sensitivity();
  void _on_change_horizontal_sensitivity();
  void _on_change_volume();
};
