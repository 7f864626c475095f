// The game's command line: what the player asked for, read from the arguments, and the usage
// text. Every option is one row of a table (command_line.cpp), which both the parser and the
// usage text read, so a new option is a new row and a field here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool windowed = false;                   // a resizable window instead of full screen
  std::optional<std::string> data_dir;     // where the data files are, when not found by themselves
  std::optional<std::string> replay_file;  // a recorded stage to play back
  bool check = false;                      // play it back without a window and report its end
  std::string error;                       // one line naming what could not be understood
};

// Reads the arguments after the program's name. Stops at the first one it can't understand and
// says which in `error`.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The usage, one screen: synopsis, the options and where the saves go.
std::string usage_text(const std::string& program);

// The line --version prints: the version as the version screen shows it.
std::string version_text();

// Answers the options that don't start the game: prints the usage, the version or an error, and
// gives the exit status. Nothing when the game is to start.
std::optional<int> answer_without_playing(const CommandLine& options, const std::string& program);
