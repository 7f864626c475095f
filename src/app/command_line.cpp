// The table of options, reading the arguments against it, and the texts the options print.
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>

#include "play/constants.h"
#include "records/shown_name.h"

namespace {

// One row per option; the parser looks names up here and the usage text prints every row, so both
// stay in step. `apply` writes the option into the result and gets an empty string for an option
// that takes no argument.
struct Option {
  const char* short_name;  // "-h", or nullptr
  const char* name;        // "--help"
  const char* argument;    // what follows it in the usage ("DIR"), nullptr when it takes none
  const char* help;
  void (*apply)(CommandLine&, const std::string& value);
};

// Rows print in this order in the usage, and `find_option` returns the first row that matches.
const Option OPTIONS[] = {
    {"-h", "--help", nullptr, "show this help and exit",
     [](CommandLine& c, const std::string&) { c.help = true; }},
    {nullptr, "--version", nullptr, "print the version and exit",
     [](CommandLine& c, const std::string&) { c.version = true; }},
    {nullptr, "--windowed", nullptr, "play in a resizable 1280x720 window instead of full screen",
     [](CommandLine& c, const std::string&) { c.windowed = true; }},
    {nullptr, "--data", "DIR", "load the data files from DIR",
     [](CommandLine& c, const std::string& value) { c.data_dir = value; }},
    {nullptr, "--replay", "FILE", "play back a recorded stage (from the replays folder)",
     [](CommandLine& c, const std::string& value) { c.replay_file = value; }},
    {nullptr, "--check", nullptr, "with --replay: play it without a window, print how it ends",
     [](CommandLine& c, const std::string&) { c.check = true; }},
};

// Matches the long name, or the short one when the row has it; a linear scan over a handful of
// rows. Returns nullptr when nothing matches, and the caller turns that into an error.
const Option* find_option(const std::string& name) {
  for (const Option& o : OPTIONS)
    if (name == o.name || (o.short_name && name == o.short_name)) return &o;
  return nullptr;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine result;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "--data=DIR" is "--data DIR" written as one word.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // A lone "-" and any word not starting with '-' are never looked up, so both end parsing with
    // an error.
    const Option* option = arg.size() > 1 && arg[0] == '-' ? find_option(name) : nullptr;
    if (option == nullptr) {
      // The argument is written out whole, control characters and all, on one line.
      result.error = arg.size() > 1 && arg[0] == '-' ? "unknown option '" + shown_path(arg) + "'"
                                                     : "unexpected argument '" + shown_path(arg) + "'";
      return result;
    }
    std::string value;
    if (option->argument == nullptr) {
      if (equals != std::string::npos) {
        result.error = "option '" + name + "' takes no value";
        return result;
      }
    } else {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whole as the value, whatever it looks like: "--data
        // --windowed" sets data_dir to "--windowed".
        value = args[++i];
      }
      // Reached by "--data=", by "--data" as the last argument, or by an empty next argument.
      if (value.empty()) {
        result.error = "option '" + name + "' needs a value: " + name + " " + option->argument;
        return result;
      }
    }
    // A repeated option overwrites the earlier one: "--data a --data b" leaves data_dir as "b".
    option->apply(result, value);
  }
  // Checked after the loop, so "--check --replay f" and "--replay f --check" both pass. An error
  // found earlier has already returned.
  if (result.check && !result.replay_file) result.error = "option '--check' needs --replay FILE";
  return result;
}

std::string usage_text(const std::string& program) {
  std::string text = "Usage: " + program + " [OPTION]...\n";
  text += std::string(constants::PRODUCT_NAME) +
          ", a 3D block-breaking game. Without options it runs full screen.\n\n";
  for (const Option& o : OPTIONS) {
    // Rows without a short name get four spaces in its place, so every long name starts in the
    // same column as after "-h, ".
    std::string left =
        std::string(o.short_name ? o.short_name : "  ") + (o.short_name ? ", " : "  ") + o.name;
    if (o.argument) left += std::string(" ") + o.argument;
    // Pads the left column to at least 20 characters and always leaves two spaces: "    --replay
    // FILE" is 17 characters and is padded to 20.
    left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
    text += "  " + left + o.help + "\n";
  }
  text +=
      "\nIn the game, Alt+Enter or F11 switches between full screen and a window; Escape quits.\n"
      "The saved games (status.json) and the ranking (ranking.json) are kept in the folder the\n"
      "game is started from. The desktop's menu entry starts it in ~/.local/share/orvanel\n"
      "(or $XDG_DATA_HOME/orvanel). The last 50 stages played are kept in replays/ there.\n";
  return text;
}

std::string version_text() {
  return std::string(constants::PRODUCT_NAME) + " Version " + constants::VERSION + "\n" +
         constants::COPYRIGHT + "\n";
}

// Checked in this order, so an error wins over --help and --help wins over --version. An error
// exits with 2 and prints the usage on stderr after it.
std::optional<int> answer_without_playing(const CommandLine& options, const std::string& program) {
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), options.error.c_str(), usage_text(program).c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(usage_text(program).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(version_text().c_str(), stdout);
    return 0;
  }
  return std::nullopt;
}
