#include "tools/panel_options.h"

#include <filesystem>
#include <string_view>

namespace panel {
namespace {

// The value of an option given as "--dir FOLDER" or "--dir=FOLDER"; what is
// missing is named in error.
std::optional<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i, std::string_view option,
                                   const char* what, std::string& error) {
  const std::string& arg = args[i];
  std::optional<std::string> value;
  if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 && arg[option.size()] == '=') {
    value = arg.substr(option.size() + 1);
  } else if (i + 1 < args.size()) {
    // Moves the caller's index onto the value, so the loop does not read it again as an argument.
    value = args[++i];
  }
  // "--dir=" gives an empty value, which counts as missing.
  if (!value || value->empty()) {
    error = std::string(option) + " needs " + what;
    return std::nullopt;
  }
  return value;
}

bool isOption(const std::string& arg, std::string_view option) {
  // The character after the name must be '=', so "--directory" is not taken for "--dir" and ends
  // up as an unknown option.
  return arg == option ||
         (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 && arg[option.size()] == '=');
}

}  // namespace

std::string inFolder(const std::string& folder, const std::string& file) {
  const std::filesystem::path path(file);
  if (path.has_root_path() || path.has_parent_path() || folder.empty() || folder == ".") return file;
  return (std::filesystem::path(folder) / path).generic_string();
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  auto fail = [&parsed](std::string message) {
    parsed.action = ParsedOptions::Action::Fail;
    parsed.error = std::move(message);
    return parsed;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (option && arg == "--") {
      optionsEnded = true;
    } else if (option && (arg == "-h" || arg == "--help")) {
      parsed.action = ParsedOptions::Action::Help;
      return parsed;
    } else if (option && (arg == "-V" || arg == "--version")) {
      parsed.action = ParsedOptions::Action::Version;
      return parsed;
    } else if (option && (arg == "-q" || arg == "--quiet")) {
      parsed.options.quiet = true;
    } else if (option && isOption(arg, "--dir")) {
      const auto folder = valueOf(args, i, "--dir", "a folder", parsed.error);
      if (!folder) return fail(parsed.error);
      parsed.options.folder = *folder;
    } else if (option && isOption(arg, "--line")) {
      const auto line = valueOf(args, i, "--line", "2016 or today", parsed.error);
      if (!line) return fail(parsed.error);
      if (*line == "2016") {
        parsed.options.line = standin::HostLine::Line2016;
      } else if (*line == "today") {
        parsed.options.line = standin::HostLine::Today;
      } else {
        return fail("--line is 2016 or today, not " + *line);
      }
    } else if (option && isOption(arg, "--load")) {
      const auto scenario = valueOf(args, i, "--load", "a scenario file", parsed.error);
      if (!scenario) return fail(parsed.error);
      parsed.options.scenario = *scenario;
    } else if (option) {
      return fail("unknown option " + arg);
    } else if (!parsed.options.script.empty()) {
      return fail("one script at a time: " + parsed.options.script + " and " + arg);
    } else if (arg.empty()) {
      return fail("an empty script name");
    } else {
      parsed.options.script = arg;
    }
  }
  return parsed;
}

void writeUsage(std::ostream& out) {
  out << "usage: proxa_panel [--quiet] [--dir FOLDER] [--line 2016|today] [--load SCENARIO] [SCRIPT | -]\n"
         "  SCRIPT     run the commands of a file; - reads them from standard input;\n"
         "             with neither, a terminal gets the prompt \"proxa> \"\n"
         "  --quiet    no line of confirmation after each command: only what is asked for\n"
         "             (state, mfds, menu, help), notes and faults (also -q)\n"
         "  --dir      folder for the files that commands name without a folder (made if need be)\n"
         "  --line     the simulator's line the host is: 2016 (the default) or today's; they differ\n"
         "             in the MFDs' refresh interval and the vessel order after a deletion\n"
         "  --load     start from a scenario file, as the command load does\n"
         "  --version  print the version\n"
         "  --help     print this and the commands\n";
}

std::string versionLine() { return std::string("proxa_panel ") + PROXA_PANEL_VERSION; }

std::string greeting() {
  return versionLine() + ": ProxaMFD in the stand-in host; type help for the commands, quit to leave";
}

}  // namespace panel
