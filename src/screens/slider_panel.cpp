// Settings panel: labels, sliders and the conversions between slider values and Status fields.
#include "screens/slider_panel.h"

#include <cmath>
#include <string>

#include "play/constants.h"
#include "records/status.h"

using engine::Vec3;
using engine::Vec4;
using engine::gui::Label;
using engine::gui::Slider;

// Rounds by hand from the floor, so negative values round to even as well: -2.5 has floor -3 and
// remainder 0.5, fmod(-3, 2) is -1 (not zero), so the result is -2.
int round_half_even(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  double r = lower;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
  return static_cast<int>(r);
}

namespace {

// Transparency steps of a tenth; the slider's 0 is the default transparency.
const int TRANSPARENCY_OFFSET = round_half_even(constants::PADDLE_TRANSPARENCY * 10.0);

// Zero and positive numbers get a plus sign.
std::string with_sign(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

std::string paddle_color_text(int v) { return "パドルの色　[" + std::to_string(v) + "]"; }
std::string transparency_text(int v) { return "パドルの透明度　[" + with_sign(v) + "]"; }
std::string vertical_text(int v) { return "マウスの感度（縦）[" + with_sign(v) + "]"; }
std::string horizontal_text(int v) { return "マウスの感度（横）[" + with_sign(v) + "]"; }

// Labels sit at x = -1.23 inside a card that spans -1.3 to 0, so their text starts 0.07 in from
// the card's left edge; the widget scale of 0.1 makes a text_scale of 0.4 about 0.04 tall on
// screen.
Label setting_label(const ScreenNodePath& panel, const std::string& text, double z, double text_scale,
                    const Vec4& color) {
  return Label(panel.context(), panel,
               {.text = text,
                .text_scale = text_scale,
                .text_fg = color,
                .text_align = engine::TextAlign::LEFT,
                .scale = Vec3(0.1),
                .pos = Vec3(-1.23, 0.0, z)});
}

// Every slider is placed at x = -0.37 and scaled by 0.3; page is the step the slider takes when
// its trough is clicked.
Slider setting_slider(const ScreenNodePath& panel, double lo, double hi, double page, double value,
                      const Vec4& trough, const Vec4& thumb, double z, std::function<void()> on_change) {
  return Slider(panel.context(), panel,
                {.range_min = lo,
                 .range_max = hi,
                 .value = value,
                 .page_size = page,
                 .trough_color = trough,
                 .thumb_color = thumb,
                 .scale = Vec3(0.3),
                 .pos = Vec3(-0.37, 0.0, z),
                 .command = std::move(on_change)});
}

}  // namespace

SliderPanel::SliderPanel(engine::AppBase& base)
    : ScreenNodePath(base.context(), base.a2dpBottomRight, Vec4(-1.3, 0.0, 0.0, 0.6),
                     Vec4(0.0, 0.0, 0.0, 0.4)) {
  const Vec4 white(1.0, 1.0, 1.0, 1.0);
  _paddle_color_label = setting_label(*this, "パドルの色　[0]", 0.49, 0.4, white);
  _paddle_transparency_label = setting_label(*this, "パドルの透明度　[0]", 0.41, 0.4, white);
  _vertical_sensitivity_label = setting_label(*this, "マウスの感度（縦）[+0]", 0.33, 0.4, white);
  _horizontal_sensitivity_label = setting_label(*this, "マウスの感度（横）[+0]", 0.25, 0.4, white);
  _volume_label = setting_label(*this, "BGM の音量　[100]", 0.17, 0.4, white);
  setting_label(*this, "※ このパネル上にマウスポインタがあるときは、ボールは射出されません。", 0.07, 0.33,
                Vec4(1.0, 1.0, 0.0, 1.0));

  // Each slider is drawn 0.02 above its label's baseline, and each label and slider pair is 0.08
  // below the one above it.
  const Vec4 red_trough(1.0, 0.7, 0.7, 1.0), red_thumb(1.0, 0.2, 0.0, 1.0);
  const Vec4 green_trough(0.7, 1.0, 0.7, 1.0), green_thumb(0.0, 1.0, 0.0, 1.0);
  const Vec4 blue_trough(0.7, 0.7, 1.0, 1.0), blue_thumb(0.3, 0.3, 1.0, 1.0);
  // The panel lives as long as the program, so its handlers may hold it by address.
  _paddle_color_slider =
      setting_slider(*this, 0, 10, 2, 0, red_trough, red_thumb, 0.51, [this] { _on_change_paddle_color(); });
  // Transparency runs from -2 to 7 tenths about the default, and the two sensitivities from -20 to
  // 30 hundreds about their defaults, in the units the labels show.
  _paddle_transparency_slider = setting_slider(*this, -2, 7, 1, 0, red_trough, red_thumb, 0.43,
                                               [this] { _on_change_paddle_transparency(); });
  _vertical_sensitivity_slider = setting_slider(*this, -20, 30, 5, 0, green_trough, green_thumb, 0.35,
                                                [this] { _on_change_vertical_sensitivity(); });
  _horizontal_sensitivity_slider = setting_slider(*this, -20, 30, 5, 0, green_trough, green_thumb, 0.27,
                                                  [this] { _on_change_horizontal_sensitivity(); });
  _volume_slider =
      setting_slider(*this, 0, 100, 5, 20, blue_trough, blue_thumb, 0.19, [this] { _on_change_volume(); });
  set_name("slider_panel");
  // The card spans from the anchor's origin to the left and upward, so this offset keeps it 0.02
  // in from the window's bottom-right corner.
  set_pos(-0.02, 0.0, 0.02);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _paddle_color_label.set_name("paddle_color_label");
  _paddle_transparency_label.set_name("paddle_transparency_label");
  _vertical_sensitivity_label.set_name("vertical_sensitivity_label");
  _horizontal_sensitivity_label.set_name("horizontal_sensitivity_label");
  _volume_label.set_name("volume_label");
  _paddle_color_slider.set_name("paddle_color_slider");
  _paddle_transparency_slider.set_name("paddle_transparency_slider");
  _vertical_sensitivity_slider.set_name("vertical_sensitivity_slider");
  _horizontal_sensitivity_slider.set_name("horizontal_sensitivity_slider");
  _volume_slider.set_name("volume_slider");
  stash();
}

SliderPanel::~SliderPanel() {
  // The commands are cleared before the nodes are removed, so that no handler can run into a panel
  // that is being destroyed.
  for (Slider* s : {&_paddle_color_slider, &_paddle_transparency_slider, &_vertical_sensitivity_slider,
                    &_horizontal_sensitivity_slider, &_volume_slider})
    s->set_command(nullptr);
  remove_node();
}

// Each setter writes its label itself and does not rely on the slider's command to do it.
void SliderPanel::set_values(const Status& stat) {
  set_paddle_color(stat.paddle_color);
  set_paddle_transparency(stat.paddle_transparency);
  set_vertical_sensitivity(stat.vertical_mouse_sensitivity);
  set_horizontal_sensitivity(stat.horizontal_mouse_sensitivity);
  set_volume(stat.bgm_volume);
}

void SliderPanel::set_paddle_color(int value) {
  _paddle_color_slider.set_value(value);
  _paddle_color_label.set_text(paddle_color_text(value));
}

void SliderPanel::set_paddle_transparency(double alpha) {
  // The alpha is turned into tenths offset from the default: an alpha 0.2 above the default gives
  // v = 2.
  const int v = round_half_even(alpha * 10.0) - TRANSPARENCY_OFFSET;
  _paddle_transparency_slider.set_value(v);
  _paddle_transparency_label.set_text(transparency_text(v));
}

void SliderPanel::set_vertical_sensitivity(int sensitivity) {
  // The sensitivity is counted in hundreds from the default: the default plus 250 gives 2.5, which
  // rounds to 2, so the 50 is lost in the round trip through get_vertical_sensitivity.
  const int v = round_half_even((sensitivity - constants::VERTICAL_MOUSE_SENSITIVITY) / 100.0);
  _vertical_sensitivity_slider.set_value(v);
  _vertical_sensitivity_label.set_text(vertical_text(v));
}

void SliderPanel::set_horizontal_sensitivity(int sensitivity) {
  const int v = round_half_even((sensitivity - constants::HORIZONTAL_MOUSE_SENSITIVITY) / 100.0);
  _horizontal_sensitivity_slider.set_value(v);
  _horizontal_sensitivity_label.set_text(horizontal_text(v));
}

void SliderPanel::set_volume(int volume) {
  _volume_slider.set_value(volume);
  _volume_label.set_text("BGM の音量　[" + std::to_string(volume) + "]");
}

// All five fields are overwritten, and the same record is returned so that the call can be
// chained.
Status& SliderPanel::get_values(Status& stat) const {
  stat.paddle_color = get_paddle_color();
  stat.paddle_transparency = get_paddle_transparency();
  stat.vertical_mouse_sensitivity = get_vertical_sensitivity();
  stat.horizontal_mouse_sensitivity = get_horizontal_sensitivity();
  stat.bgm_volume = get_volume();
  return stat;
}

// The slider's value may lie between whole steps after a drag, so every getter rounds it the same
// way its label does.
int SliderPanel::get_paddle_color() const { return round_half_even(_paddle_color_slider.get_value()); }

double SliderPanel::get_paddle_transparency() const {
  // This is the reverse of set_paddle_transparency: a slider value of 2 gives the default alpha
  // plus 0.2.
  return (round_half_even(_paddle_transparency_slider.get_value()) + TRANSPARENCY_OFFSET) * 0.1;
}

int SliderPanel::get_vertical_sensitivity() const {
  // The slider value counts in hundreds: a value of -3 gives the default sensitivity minus 300.
  return round_half_even(_vertical_sensitivity_slider.get_value()) * 100 +
         constants::VERTICAL_MOUSE_SENSITIVITY;
}

int SliderPanel::get_horizontal_sensitivity() const {
  return round_half_even(_horizontal_sensitivity_slider.get_value()) * 100 +
         constants::HORIZONTAL_MOUSE_SENSITIVITY;
}

int SliderPanel::get_volume() const { return round_half_even(_volume_slider.get_value()); }

engine::Vec3 SliderPanel::get_size() const {
  // When the node has no bounds, the size is a zero vector.
  auto b = get_tight_bounds();
  return b ? b->max - b->min : engine::Vec3(0.0);
}

void SliderPanel::_on_change_paddle_color() {
  // The handlers show the rounded slider value in the slider's own units (offsets from the
  // defaults for transparency and sensitivity), the same numbers the setters show.
  _paddle_color_label.set_text(paddle_color_text(round_half_even(_paddle_color_slider.get_value())));
}

void SliderPanel::_on_change_paddle_transparency() {
  _paddle_transparency_label.set_text(
      transparency_text(round_half_even(_paddle_transparency_slider.get_value())));
}

void SliderPanel::_on_change_vertical_sensitivity() {
  _vertical_sensitivity_label.set_text(
      vertical_text(round_half_even(_vertical_sensitivity_slider.get_value())));
}

void SliderPanel::_on_change_horizontal_sensitivity() {
  _horizontal_sensitivity_label.set_text(
      horizontal_text(round_half_even(_horizontal_sensitivity_slider.get_value())));
}

void SliderPanel::_on_change_volume() {
  _volume_label.set_text("BGM・効果音の音量　[" +
                         std::to_string(round_half_even(_volume_slider.get_value())) + "]");
}
