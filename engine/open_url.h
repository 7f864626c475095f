// Web addresses for the system's web browser; the application opens them through its context
// (EngineContext::open_url), which tests can point elsewhere.
#pragma once

#include <string>

namespace engine {

// An http or https address with no spaces or control characters: only such an address is passed
// on, so a stray string can never start a program or open a local file.
bool is_web_address(const std::string& url);

// Hands the address to the system (SDL_OpenURL); true when it was taken.
bool open_url_in_system_browser(const std::string& url);

}  // namespace engine
