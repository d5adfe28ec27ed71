// The command line of proxa_panel, read into what the run is to do.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "standin/host_line.h"

namespace panel {

struct Options {
  std::string folder = ".";
  std::optional<std::string> scenario;
  std::string script;  // "-" or empty: standard input (empty: the prompt at a terminal)
  bool quiet = false;  // no lines of confirmation: only what is asked for, notes and faults
  // The line of the simulator the host is, as the pilot's was.
  standin::HostLine line = standin::HostLine::Line2016;
};

struct ParsedOptions {
  enum class Action { Run, Help, Version, Fail } action = Action::Run;
  Options options;
  std::string error;  // for Fail: "unknown option --bogus"
};

// Where a file that a command or --load names is, as --dir promises: a
// path that names a folder (or a root) is taken as given, from the current
// folder; a bare name is in folder.
std::string inFolder(const std::string& folder, const std::string& file);

// The arguments after the program's name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

void writeUsage(std::ostream& out);

// "proxa_panel 1.0.0"
std::string versionLine();

// The line that opens a session at the prompt.
std::string greeting();

}  // namespace panel
