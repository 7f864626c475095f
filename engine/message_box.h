// A plain message box, for what a player must be told when there is no window to tell it in: a
// program started from the desktop's menu has no terminal where a line of text would be read.
#pragma once

#include <string>

namespace engine {

// Shows the text in a small window of the system's with one button and returns once the player
// closes it. Returns false at once when no box can be shown (no display). Needs no window of the
// program's own and may be called before any is made.
bool show_message_box(const std::string& title, const std::string& text);

}  // namespace engine
