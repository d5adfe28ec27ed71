#include "tools/panel_command.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "tools/scan_codes.h"

namespace panel {
namespace {

enum class Args { None, Text, Number, Open, Button, Key };

struct VerbRow {
  const char* name;
  Verb verb;
  Args args;
  VerbHelp help;
};

const VerbRow verbs[] = {
    {"vessel", Verb::Vessel, Args::Text, {"vessel NAME", "add a vessel to the scene"}},
    {"planet", Verb::Planet, Args::Text, {"planet NAME", "add a planet (an object that is no vessel)"}},
    {"delete", Verb::Delete, Args::Text, {"delete NAME", "remove a vessel, and the MFDs of its panel"}},
    {"open", Verb::Open, Args::Open,
     {"open VESSEL [WxH]", "open a ProxaMFD MFD (default 256x256) on the vessel's panel; it becomes current"}},
    {"select", Verb::Select, Args::Number, {"select N", "make MFD N current"}},
    {"mode", Verb::Mode, Args::Text, {"mode NAME", "switch the current MFD to the mode of that name"}},
    {"button", Verb::Button, Args::Button, {"button N [EVENT]", "press button N (0-11) of the current MFD"}},
    {"key", Verb::Key, Args::Key, {"key K", "press a key: a letter A-Z, or a scan code such as 0x1F"}},
    {"frames", Verb::Frames, Args::Number, {"frames N", "run N frames of the simulation"}},
    {"save", Verb::Save, Args::Text, {"save FILE", "save the scene and its MFDs as a scenario file"}},
    {"load", Verb::Load, Args::Text, {"load FILE", "start a fresh host from a scenario file"}},
    {"picture", Verb::Picture, Args::Text, {"picture FILE", "write a PNG of the current MFD in its panel"}},
    {"menu", Verb::Menu, Args::None, {"menu", "print the current MFD's button menu"}},
    {"state", Verb::State, Args::None, {"state", "print target, remote mode, status and labels"}},
    {"sheet", Verb::Sheet, Args::Text, {"sheet FILE", "write a PNG of every picture taken so far"}},
    {"help", Verb::Help, Args::None, {"help", "list the commands"}},
    {"quit", Verb::Quit, Args::None, {"quit", "end the session"}},
};

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (true) {
    while (at < line.size() && space(line[at])) ++at;
    if (at >= line.size() || line[at] == '#') break;
    const std::size_t start = at;
    while (at < line.size() && !space(line[at])) ++at;
    found.push_back(line.substr(start, at - start));
  }
  return found;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (!text.empty()) text += ' ';
    text += parts[i];
  }
  return text;
}

// A whole word in decimal, or in hex after 0x; no sign, no leftovers.
std::optional<long long> number(std::string_view word) {
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    base = 16;
    word.remove_prefix(2);
  }
  if (word.empty() || word.size() > 9) return std::nullopt;
  long long value = 0;
  for (char c : word) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

// "WIDTHxHEIGHT", both within the MFD limits.
bool size(std::string_view word, int& width, int& height) {
  const std::size_t x = word.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  const auto w = number(word.substr(0, x));
  const auto h = number(word.substr(x + 1));
  if (!w || !h || *w < smallestMfd || *h < smallestMfd || *w > largestMfd || *h > largestMfd) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

ParsedLine failure(std::string message) {
  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::Error;
  parsed.error = std::move(message);
  return parsed;
}

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

}  // namespace

ParsedLine parseLine(std::string_view line) {
  const std::vector<std::string_view> parts = words(line);
  if (parts.empty()) return {};

  const VerbRow* row = nullptr;
  for (const VerbRow& candidate : verbs) {
    if (parts[0] == candidate.name) row = &candidate;
  }
  if (!row) return failure("unknown command " + quoted(parts[0]) + " (try help)");

  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::Command;
  Command& command = parsed.command;
  command.verb = row->verb;
  command.line = joined(parts, 0, parts.size());
  const std::size_t given = parts.size() - 1;
  const std::string usage = std::string("usage: ") + row->help.usage;

  switch (row->args) {
    case Args::None:
      if (given != 0) return failure(std::string(row->name) + " takes no argument; " + usage);
      break;
    case Args::Text:
      if (given == 0) return failure("missing argument; " + usage);
      command.text = joined(parts, 1, parts.size());
      break;
    case Args::Open: {
      std::size_t nameEnd = parts.size();
      // A last word with an x between digits is the size, not part of the name.
      const std::string_view last = parts.back();
      const bool looksLikeSize = given >= 2 && last.find_first_of("xX") != std::string_view::npos &&
                                 last.front() >= '0' && last.front() <= '9';
      if (looksLikeSize) {
        if (!size(last, command.width, command.height)) {
          return failure("bad size " + quoted(last) + ": WIDTHxHEIGHT, each " + std::to_string(smallestMfd) +
                         " to " + std::to_string(largestMfd));
        }
        --nameEnd;
      }
      if (given == 0) return failure("missing argument; " + usage);
      command.text = joined(parts, 1, nameEnd);
      break;
    }
    case Args::Number: {
      if (given != 1) return failure((given == 0 ? "missing argument; " : "too many arguments; ") + usage);
      const auto value = number(parts[1]);
      if (!value) return failure("not a number: " + quoted(parts[1]));
      const long long most = row->verb == Verb::Frames ? mostFrames : std::numeric_limits<int>::max();
      if (*value > most) return failure(quoted(parts[1]) + " is too large (at most " + std::to_string(most) + ")");
      command.number = static_cast<int>(*value);
      break;
    }
    case Args::Button: {
      if (given < 1 || given > 2) return failure((given == 0 ? "missing argument; " : "too many arguments; ") + usage);
      const auto button = number(parts[1]);
      if (!button) return failure("not a button number: " + quoted(parts[1]));
      if (*button > lastButton) {
        return failure("button " + std::string(parts[1]) + " is out of range 0.." + std::to_string(lastButton));
      }
      command.number = static_cast<int>(*button);
      if (given == 2) {
        const auto event = number(parts[2]);
        if (!event || *event > std::numeric_limits<int>::max()) {
          return failure("not an event number: " + quoted(parts[2]));
        }
        command.event = static_cast<int>(*event);
      }
      break;
    }
    case Args::Key: {
      if (given != 1) return failure((given == 0 ? "missing argument; " : "too many arguments; ") + usage);
      const std::string_view word = parts[1];
      std::optional<DWORD> code;
      if (word.size() == 1) code = scanCodeOfLetter(word[0]);
      if (!code) {
        const auto value = number(word);
        if (value && *value <= 0xFF) code = static_cast<DWORD>(*value);
      }
      if (!code) return failure("not a key: " + quoted(word) + " (a letter A-Z or a scan code 0-0xFF)");
      command.key = *code;
      break;
    }
  }
  return parsed;
}

const std::vector<VerbHelp>& commandHelp() {
  static const std::vector<VerbHelp> rows = [] {
    std::vector<VerbHelp> all;
    for (const VerbRow& row : verbs) all.push_back(row.help);
    return all;
  }();
  return rows;
}

void writeHelp(std::ostream& out) {
  std::size_t widest = 0;
  for (const VerbHelp& row : commandHelp()) widest = std::max(widest, std::string_view(row.usage).size());
  for (const VerbHelp& row : commandHelp()) {
    out << "  " << row.usage << std::string(widest + 2 - std::string_view(row.usage).size(), ' ') << row.meaning
        << "\n";
  }
}

}  // namespace panel
