// The message box through SDL, which shows it without the program's own window or video set-up.
#include "engine/message_box.h"

#include <SDL.h>

namespace engine {

bool show_message_box(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine
