// A player name as the screens show it. Names come back from ranking.json, which anyone can edit:
// a line break or another control character in one would break its row apart or reach the text
// renderer, so those are left out of what is shown (the record keeps the name as it is).
#pragma once

#include <string>

std::string shown_name(const std::string& name);
