// Fuzz target: any text run as a script of the panel tool. Besides crashes,
// sanitizer reports and misuses of a host by the module, it stops on a run
// that ends neither in success nor in a fault reported as NAME:LINE:
// message, and on a fault that names another line than the one it is on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "testsupport/temp_folder.h"
#include "tools/panel_command.h"
#include "tools/panel_session.h"
#include "tools/script_runner.h"

namespace {

const char* const target = "panel_script";

[[noreturn]] void stop(const char* why) { fuzzing::stop(target, why); }

[[noreturn]] void stop(const char* why, const std::string& detail) { fuzzing::stop(target, why, detail); }

// Made once; the program's exit removes it with what the scripts wrote.
const std::string& folder() {
  static const testsupport::TempFolder made("panel-fuzz");
  return made.path();
}

// Each input starts from an empty folder: a file that an input before left
// there would make a finding that its own input does not repeat.
void emptyFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry.path());
}

// The word a file command is written with; null for other commands.
const char* fileVerb(panel::Verb verb) {
  switch (verb) {
    case panel::Verb::Save: return "save";
    case panel::Verb::Load: return "load";
    case panel::Verb::Picture: return "picture";
    case panel::Verb::CockpitPicture: return "cockpit";
    case panel::Verb::Sheet: return "sheet";
    default: return nullptr;
  }
}

// A file of the scratch folder for any name the script gives: what would
// lead out of it (folders, drive letters, "..") becomes '_', and a prefix
// keeps "." and the empty name from naming the folder itself. The ending
// stays, since save chooses its format by it.
std::string scratchName(const std::string& given) {
  std::string name = "f-";
  for (char c : given.substr(0, 40)) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
    name.push_back(plain ? c : '_');
  }
  return name;
}

// The script as it is run: every line stays where it was, so that the line
// numbers of faults are those of the input. A file command is given a file
// of the scratch folder, named with its own words, so nothing is written
// outside it; what only costs time (long runs of frames, clicks held long,
// more than two pictures, whose PNG files take a library of their own most
// of the run) becomes a blank line, and so does source.
std::vector<std::string> confined(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back().push_back(static_cast<char>(data[i]));
  }
  if (lines.back().empty()) lines.pop_back();  // the last line break ends no line
  int pictures = 0;
  for (std::string& line : lines) {
    const panel::ParsedLine parsed = panel::parseLine(line);
    if (parsed.kind != panel::ParsedLine::Kind::Command) continue;
    const panel::Command& command = parsed.command;
    const bool slow =
        (command.verb == panel::Verb::Frames && command.number > 20) ||
        ((command.verb == panel::Verb::Click || command.verb == panel::Verb::RightClick) && command.heldFrames > 20);
    const bool drawn = command.verb == panel::Verb::Picture || command.verb == panel::Verb::CockpitPicture ||
                       command.verb == panel::Verb::Sheet;
    // source runs lines of another file, whose faults the checks below do
    // not read.
    const bool elsewhere = command.verb == panel::Verb::Source;
    if (slow || elsewhere || (drawn && ++pictures > 2)) {
      line.clear();
    } else if (const char* verb = fileVerb(command.verb)) {
      line = std::string(verb) + " " + scratchName(command.text);
    }
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The line a script's run must stop on, when one of its lines cannot be
// read as a command: the first such. 0 when every line reads.
std::size_t firstBadLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (panel::parseLine(lines[i]).kind == panel::ParsedLine::Kind::Error) return i + 1;
  }
  return 0;
}

// A fault's report, "fuzz.pnl:N: message", checked against the lines run.
void checkFault(const std::vector<std::string>& lines, const std::string& report) {
  const std::string prefix = "fuzz.pnl:";
  if (report.rfind(prefix, 0) != 0) stop("a fault is not reported as NAME:LINE: message", report);
  std::size_t at = prefix.size();
  std::size_t number = 0;
  while (at < report.size() && report[at] >= '0' && report[at] <= '9' && number <= lines.size()) {
    number = number * 10 + static_cast<std::size_t>(report[at++] - '0');
  }
  if (at == prefix.size() || report.compare(at, 2, ": ") != 0) {
    stop("a fault is not reported as NAME:LINE: message", report);
  }
  if (number == 0 || number > lines.size()) stop("a fault names a line the script does not have", report);
  const std::size_t bad = firstBadLine(lines);
  if (bad != 0 && number > bad) stop("a run went past a line that cannot be read", report);
  const panel::ParsedLine parsed = panel::parseLine(lines[number - 1]);
  if (parsed.kind == panel::ParsedLine::Kind::Empty) stop("a fault names a line with no command", report);
  if (parsed.kind == panel::ParsedLine::Kind::Error) {
    const std::string message = report.substr(at + 2);
    if (message != parsed.error + "\n") stop("a line's fault is reported with another message", report);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder();
  // Every host the sessions make hears of its misuses here.
  standin::Host::setMisuseSinkForNewHosts(new fuzzing::StopOnMisuse(target));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = confined(data, size);
  emptyFolder();
  std::istringstream script(joined(lines));
  std::ostringstream out;
  std::ostringstream err;
  int result = 0;
  {
    panel::Session session(out, folder());
    std::string error;
    if (!session.start(&error)) stop(error.c_str());
    result = panel::runScript({script, "fuzz.pnl", false}, session, out, err);
  }
  if (result == 0 && !err.str().empty()) stop("a run that succeeded reported a fault", err.str());
  if (result != 0 && result != 1) stop("a run ended with neither 0 nor 1");
  if (result == 1) checkFault(lines, err.str());
  // A line that cannot be read ends the run, unless a quit came first.
  if (result == 0 && firstBadLine(lines) != 0) {
    const std::size_t bad = firstBadLine(lines);
    bool quit = false;
    for (std::size_t i = 0; i < bad && !quit; ++i) {
      const panel::ParsedLine parsed = panel::parseLine(lines[i]);
      quit = parsed.kind == panel::ParsedLine::Kind::Command && parsed.command.verb == panel::Verb::Quit;
    }
    if (!quit) stop("a run went past a line that cannot be read", joined(lines));
  }
  return 0;
}
