// Web addresses through SDL_OpenURL, behind a check of the address's scheme.
#include "engine/open_url.h"

#include <SDL.h>

namespace engine {

bool is_web_address(const std::string& url) {
  const size_t head = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
  if (head == 0 || url.size() == head) return false;
  // No control characters or spaces: the address goes to another program.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool open_url_in_system_browser(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace engine
