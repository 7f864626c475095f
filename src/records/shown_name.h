// Names as the game shows them. A player name comes back from ranking.json, which anyone can
// edit: a line break or another control character in one would break its row apart or reach the
// text renderer, so those are left out of what is shown, and a name longer than the name entry
// allows is cut to that length, its last place an ellipsis, so that its row stays on the screen
// (the record keeps the name as it is). A file's name in a message (a replay that can't be
// played, a data folder that isn't one, the folder another game holds) is the player's own: it is
// shown whole, but with its control characters written out, so that the message stays one line.
#pragma once

#include <cstddef>
#include <string>

// The longest name the name entry takes, in characters; the ranking's rows have room for it.
inline constexpr size_t MAX_SHOWN_NAME_LENGTH = 15;

std::string shown_name(const std::string& name);

// The path with C0 and C1 controls, DEL and the Unicode line and paragraph separators written as
// escapes ("\n", "\t", "\x1b", "\u2028"), a backslash as "\\" (so that an escape can't be mistaken
// for the name's own characters) and each broken UTF-8 byte as "\xHH". Every other character is
// left as it is.
std::string shown_path(const std::string& path);
