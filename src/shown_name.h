// A player name as the screens show it. Names come back from ranking.json, which anyone can edit:
// a line break or another control character in one would break its row apart or reach the text
// renderer, so those are left out of what is shown, and a name longer than the name entry allows
// is cut to that length, its last place an ellipsis, so that its row stays on the screen (the record keeps
// the name as it is).
#pragma once

#include <cstddef>
#include <string>

// The longest name the name entry takes, in characters; the ranking's rows have room for it.
inline constexpr size_t MAX_SHOWN_NAME_LENGTH = 15;

std::string shown_name(const std::string& name);
