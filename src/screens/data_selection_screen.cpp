// Saved data selection: the buttons are rebuilt at every showing from the saves given.
#include "screens/data_selection_screen.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/gui/label.h"
#include "play/constants.h"
#include "scene/data_files.h"

using engine::Vec3;
using engine::Vec4;

namespace {

// Local date and time of a save, to the second. A save time no calendar can hold (a hand-edited
// file) is shown as dashes rather than stopping the game.
std::string local_datetime_text(double seconds_since_epoch) {
  // Microsecond precision first, as a clock reading of x.9999996 s belongs to the next second.
  const double whole = std::floor(std::round(seconds_since_epoch * 1e6) / 1e6);
  std::tm local{};
  char text[64];
  if (std::isfinite(whole) && std::abs(whole) < 1e15) {
    const auto time = static_cast<std::time_t>(whole);
    if (::localtime_r(&time, &local) != nullptr && local.tm_year + 1900 >= 1 &&
        local.tm_year + 1900 <= 9999 && std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local) != 0)
      return text;
  }
  return "----/--/-- --:--:--";
}

}  // namespace

std::string saved_data_button_text(const Status& status) {
  return local_datetime_text(status.last_cleared_datetime) + " - ステージ " +
         std::to_string(status.last_cleared_stage) + " クリア " +
         (status.is_hard_mode ? "[いじわるモード]" : "[ノーマルモード]");
}

DataSelectionScreen::DataSelectionScreen(engine::AppBase& base)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.6)),
      _base(base),
      _hover(base) {
  engine::gui::Label(context(), *this,
                     {.text = "続きをプレイするデータを選択してください",
                      .text_scale = 0.07,
                      .text_fg = Vec4(0.7, 0.7, 1.0, 1.0),
                      .text_align = engine::TextAlign::CENTER,
                      .pos = Vec3(0.0, 0.0, 0.75)});
  _return_to_title_button = engine::gui::ImageButton(
      context(), *this,
      {.image = base.loader.load_texture(data_path(DataFile::RETURN_TO_TITLE_BUTTON)),
       .scale = Vec3(0.3, 1.0, 0.15),
       .pos = Vec3(0.0, 0.0, -0.8)});
  _hover.attach(_return_to_title_button, HoverStyle::ENLARGE);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _return_to_title_button.set_name("return_to_title_button");
  stash();
}

void DataSelectionScreen::unstash(const std::vector<std::shared_ptr<Status>>& save_data,
                                  std::function<void(size_t)> on_selected,
                                  std::function<void()> return_to_title) {
  _return_to_title_button.set_command(std::move(return_to_title));
  for (auto& button : _buttons) button.remove_node();
  _buttons.clear();
  // Room for as many rows as the game keeps saves, above the return button.
  const size_t shown = std::min(save_data.size(), static_cast<size_t>(constants::MAX_SAVE_DATA));
  for (size_t i = 0; i < shown; ++i) {
    _buttons.emplace_back(context(), *this,
                          engine::gui::TextButtonOptions{
                              .text = saved_data_button_text(*save_data[i]),
                              .text_scale = 0.6,
                              .text_align = engine::TextAlign::LEFT,
                              .text_pos = engine::Vec2(-8.2, -0.2),
                              .scale = Vec3(0.1),
                              .pos = Vec3(0.0, 0.0, 0.6 - 0.13 * static_cast<double>(i)),
                              .frame_size = Vec4(-9.5, 9.5, -0.5, 0.5),
                              .command = [on_selected, i] { on_selected(i); },
                          });
    _buttons.back().set_name("saved_data_button_" + std::to_string(i));
  }
  ScreenNodePath::unstash();
}
