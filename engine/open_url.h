// Opens a web address in the system's web browser. Only http and https addresses are passed on;
// anything else is refused, so a stray string can never start a program or open a local file.
#pragma once

#include <functional>
#include <string>

namespace engine {

// True when the address was handed to the system (which may still have no browser).
bool open_url(const std::string& url);

// Tests replace the system call with their own; nullptr restores it.
void set_url_opener(std::function<bool(const std::string&)> opener);

}  // namespace engine
