#include "tools/panel_command.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "tools/command_suggestion.h"
#include "tools/command_table.h"
#include "tools/host_buttons.h"
#include "tools/line_words.h"
#include "tools/scan_codes.h"

namespace panel {
namespace {

struct NamedEvent {
  const char* name;
  int event;
};

// eventName looks these up one bit at a time, so each entry has to be a single bit. A name for a
// combination would be accepted as input but never printed.
constexpr NamedEvent namedEvents[] = {
    {"press", button_event::LeftDown},        {"release", button_event::LeftUp},
    {"held", button_event::LeftHeld},         {"right-press", button_event::RightDown},
    {"right-release", button_event::RightUp}, {"right-held", button_event::RightHeld},
};

std::string joined(const std::vector<LineWord>& parts, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) text += ' ';
    text += parts[i].text;
  }
  return text;
}

// The words as written, one blank between them.
std::string asWritten(std::string_view line, const std::vector<LineWord>& parts) {
  std::string text;
  for (const LineWord& word : parts) {
    if (!text.empty()) text += ' ';
    text += line.substr(word.start, word.end - word.start);
  }
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// At least one character must follow the prefix. A bare "0x" is therefore read as decimal by
// number, which rejects it at the x.
bool isHex(std::string_view word) { return word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'); }

// A whole word in decimal, a minus sign allowed, or in hex after 0x; no
// leftovers. Digits past what any argument takes stop counting, so that a
// number too large is told as one rather than as no number.
std::optional<long long> number(std::string_view word) {
  int base = 10;
  bool negative = false;
  if (isHex(word)) {
    base = 16;
    word.remove_prefix(2);
  } else if (word.size() > 1 && word[0] == '-') {
    negative = true;
    word.remove_prefix(1);
  }
  // readSize can pass an empty piece, as for "x240", where nothing stands before the x.
  if (word.empty()) return std::nullopt;
  constexpr long long ceiling = 1'000'000'000'000LL;
  long long value = 0;
  for (char c : word) {
    int digit = -1;
    if (isDigit(c)) digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    // Capping after every digit keeps the sum from overflowing: before the cut it is at most 16
    // times the ceiling plus 15, far below what a long long holds.
    value = std::min(ceiling, value * base + digit);
  }
  return negative ? -value : value;
}

// Digits with at most one decimal point among them, such as 0.5, 10 or .25;
// no sign, exponent or leftovers.
std::optional<double> decimal(std::string_view word) {
  int digits = 0;
  int points = 0;
  for (char c : word) {
    if (isDigit(c)) ++digits;
    else if (c == '.') ++points;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  return std::strtod(std::string(word).c_str(), nullptr);
}

// In quotes, with control characters written out: a stray escape sequence
// (an arrow key typed where lines are not edited) shows as \x1B[A instead
// of moving the terminal's cursor.
std::string quoted(std::string_view word) {
  std::string text = "\"";
  for (char c : word) {
    // A plain char may be signed, and then bytes from 0x80 up would compare as less than 0x20 and
    // be escaped. Read as unsigned, the bytes of UTF-8 text pass through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

// "WIDTHxHEIGHT", both within the MFD limits; else why it is not.
std::string readSize(std::string_view word, int& width, int& height) {
  // The split is at the first x, so a size cannot be given in hex: "0x40" reads as width 0 and
  // height 40 and is out of range. An empty result means success, and only then are width and
  // height written.
  const std::size_t x = word.find_first_of("xX");
  const auto w = x == std::string_view::npos ? std::nullopt : number(word.substr(0, x));
  const auto h = x == std::string_view::npos ? std::nullopt : number(word.substr(x + 1));
  if (!w || !h) return "size " + quoted(word) + " is not WIDTHxHEIGHT, such as 320x240";
  if (*w < smallestMfd || *h < smallestMfd || *w > largestMfd || *h > largestMfd) {
    return "size " + quoted(word) + " is out of range: width and height are each " + std::to_string(smallestMfd) +
           " to " + std::to_string(largestMfd);
  }
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return {};
}

std::optional<int> namedEvent(std::string_view word) {
  for (const NamedEvent& named : namedEvents) {
    if (word == named.name) return named.event;
  }
  return std::nullopt;
}

// A name, names joined with '+' ("press+held", as the glass cockpit sends
// a click), or a number.
std::optional<int> eventOf(std::string_view word) {
  // For "press+held" the first pass takes "press" (0x01), the second finds no further plus and
  // takes "held" (0x10), giving 0x11. Each part must be a name: "press+0x10" fails, and so does
  // "press+", whose last part is empty.
  if (word.find('+') != std::string_view::npos) {
    int event = 0;
    while (true) {
      const std::size_t plus = word.find('+');
      const auto part = namedEvent(word.substr(0, plus));
      if (!part) return std::nullopt;
      event |= *part;
      if (plus == std::string_view::npos) return event;
      word.remove_prefix(plus + 1);
    }
  }
  if (const auto named = namedEvent(word)) return named;
  const auto value = number(word);
  // The range is checked while the value is still a long long, so the cast below cannot change it.
  if (!value || *value < 0 || *value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*value);
}

// A single digit is the digit's key; a number is a scan code only in hex,
// so that "key 1" and "key 0x01" cannot be taken for each other.
std::optional<DWORD> keyOf(std::string_view word) {
  if (const auto named = scanCodeOfKey(word)) return named;
  if (!isHex(word)) return std::nullopt;
  const auto value = number(word);
  // No test for a negative value is needed: number accepts a minus sign only in decimal, and the
  // word is known to be hex here.
  if (!value || *value > 0xFF) return std::nullopt;
  return static_cast<DWORD>(*value);
}

ParsedLine failure(std::string message) {
  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::Error;
  parsed.error = std::move(message);
  return parsed;
}

}  // namespace

ParsedLine parseLine(std::string_view line) {
  const LineWords read = splitLine(line);
  if (read.openQuote) return failure("a quote (\") is not closed");
  const std::vector<LineWord>& parts = read.words;
  if (parts.empty()) return {};

  const CommandRow* row = commandRow(parts[0].text);
  if (!row) return failure("unknown command " + quoted(parts[0].text) + " (" + suggestionFor(parts[0].text) + ")");

  ParsedLine parsed;
  parsed.kind = ParsedLine::Kind::Command;
  Command& command = parsed.command;
  command.verb = row->verb;
  command.line = asWritten(line, parts);
  const std::size_t given = parts.size() - 1;
  const std::string usage = std::string("usage: ") + row->usage;
  const std::string countFault = (given == 0 ? "missing argument; " : "too many arguments; ") + usage;

  switch (row->args) {
    case Args::None:
      if (given != 0) return failure(std::string(row->name) + " takes no argument; " + usage);
      break;
    case Args::Topic:
      if (given > 1) return failure(countFault);
      if (given == 1) command.text = parts[1].text;
      break;
    case Args::Text:
      if (given == 0) return failure("missing argument; " + usage);
      command.text = joined(parts, 1, parts.size());
      break;
    case Args::Open: {
      if (given == 0) return failure("missing argument; " + usage);
      std::size_t nameEnd = parts.size();
      // A last word that starts with a digit is the size, not part of the
      // name; one that is no size is kept for the session to decide.
      // A word in quotes or with an escape belongs to the name.
      const std::string& last = parts.back().text;
      if (given >= 2 && parts.back().plain && !last.empty() && isDigit(last.front())) {
        command.sizeWord = last;
        command.sizeFault = readSize(last, command.width, command.height);
        --nameEnd;
      }
      command.text = joined(parts, 1, nameEnd);
      break;
    }
    case Args::Number: {
      if (given != 1) return failure(countFault);
      const auto value = number(parts[1].text);
      if (!value) return failure("not a number: " + quoted(parts[1].text));
      if (*value < 0 || *value > mostFrames) {
        return failure("frames takes 0 to " + std::to_string(mostFrames) + " frames, not " +
                       std::string(parts[1].text));
      }
      command.number = static_cast<int>(*value);
      break;
    }
    case Args::Decimal: {
      if (given != 1) return failure(countFault);
      const auto value = decimal(parts[1].text);
      if (!value) return failure("not a number: " + quoted(parts[1].text) + "; " + usage);
      command.value = *value;
      break;
    }
    case Args::Button: {
      if (given < 1 || given > 2) return failure(countFault);
      const auto button = number(parts[1].text);
      if (!button) return failure("not a button number: " + quoted(parts[1].text));
      if (*button < 0 || *button > lastButton) {
        return failure("button " + std::string(parts[1].text) + " is out of range 0.." + std::to_string(lastButton));
      }
      command.number = static_cast<int>(*button);
      if (given == 2) {
        const auto event = eventOf(parts[2].text);
        if (!event) {
          return failure("not an event: " + quoted(parts[2].text) +
                         " (press, release, held, right-press, right-release, right-held, names joined with +, or a "
                         "number such as 0x01)");
        }
        command.event = *event;
      }
      break;
    }
    case Args::Click: {
      if (given < 1 || given > 2) return failure(countFault);
      const auto button = number(parts[1].text);
      if (!button) return failure("not a button number: " + quoted(parts[1].text));
      if (*button < 0 || *button > lastCockpitButton) {
        return failure("button " + std::string(parts[1].text) + " is out of range 0.." +
                       std::to_string(lastCockpitButton) + " (" + std::string(hostButtonNames.view()) + ")");
      }
      command.number = static_cast<int>(*button);
      if (given == 2) {
        const auto frames = number(parts[2].text);
        if (!frames) return failure("not a number of frames: " + quoted(parts[2].text));
        if (*frames < 0 || *frames > mostHeldFrames) {
          return failure("a click is held 0 to " + std::to_string(mostHeldFrames) + " frames, not " +
                         std::string(parts[2].text));
        }
        command.heldFrames = static_cast<int>(*frames);
      }
      break;
    }
    case Args::Key: {
      if (given != 1) return failure(countFault);
      const std::string_view word = parts[1].text;
      const auto code = keyOf(word);
      if (!code && number(word)) {
        return failure("not a key: " + quoted(word) +
                       " (a scan code is written in hex, such as 0x1F; 0 to 9 alone are the digit keys)");
      }
      if (!code) {
        return failure("not a key: " + quoted(word) +
                       " (a letter, a digit, a name such as esc or enter, or a scan code 0x00 to 0xFF)");
      }
      command.key = *code;
      break;
    }
  }
  return parsed;
}

std::string eventName(int event) {
  // Zero has no bits to name and goes straight to the hex form, "0x00".
  if (event != 0) {
    std::string names;
    int left = event;
    // Bit by bit, lowest first: press+held, right-press+right-held.
    for (int bit = 1; bit <= 0x20 && left != 0; bit <<= 1) {
      if ((event & bit) == 0) continue;
      for (const NamedEvent& named : namedEvents) {
        if (named.event == bit) {
          names += (names.empty() ? "" : "+") + std::string(named.name);
          left &= ~bit;
        }
      }
    }
    // Names are used only if they account for every bit. For 0x41 "press" is found, but 0x40
    // remains, so the whole event is written as "0x41".
    if (left == 0) return names;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(event));
  return hex;
}

namespace {

// Words of text on lines of at most width characters, the lines after the
// first indented by two.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string lines;
  std::size_t lineStart = 0;  // where the current line starts in lines
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    // The second condition asks for more than the indent on the current line. Without it, a word
    // longer than the width would leave a blank line before itself; with it, such a word stands on
    // a line of its own and runs over.
    if (lines.size() - lineStart + (end - at) > width && lines.size() > lineStart + 2) {
      // Every word is followed by a blank, and the line break replaces that blank, so no line ends
      // in one. The same happens to the last blank after the loop.
      lines.back() = '\n';
      lineStart = lines.size();
      lines += "  ";
    }
    lines.append(text, at, end - at);
    lines += ' ';
    at = end + 1;
  }
  if (!lines.empty()) lines.back() = '\n';
  return lines;
}

const char* heading(CommandGroup group) {
  switch (group) {
    case CommandGroup::Scene: return "the scene and its MFDs:";
    case CommandGroup::Cockpit: return "the pilot's, through the host's cockpit, which keeps some buttons and keys:";
    case CommandGroup::Raw: return "raw, straight to the current MFD's mode, as a vessel's code sends them:";
    case CommandGroup::Files: return "files and reports:";
  }
  return "";
}

}  // namespace

namespace {

constexpr std::size_t helpWidth = 78;

// The notes after the list, each with the commands it tells more of.
struct HelpNote {
  std::string text;
  std::vector<Args> about;    // the commands that take these arguments
  bool aboutCockpit = false;  // and the pilot's commands
};

std::vector<HelpNote> helpNotes() {
  return {
      {"the cockpit is the focus vessel's MFDs; the host keeps PWR, SEL, MNU (buttons " +
           std::to_string(standin::cockpit::powerButton) + "-" + std::to_string(standin::cockpit::menuButton) +
           " in every view), Shift+esc (PWR's toggle), f1, f2 and grave for itself; sel and f1 page through the "
           "mode page and close it after its last page; there click N picks the mode beside button N (in every "
           "view), and on MFDs 0 and 1 its key does too; picking the mode shown changes nothing",
       {},
       true},
      {"button events: press (0x01), release (0x04), held (0x10), right-press (0x02), right-release (0x08), "
       "right-held (0x20), names joined with + (press+held is 0x11, as the glass cockpit sends a click), or a "
       "number made of these bits",
       {Args::Button}},
      {"keys: a letter A-Z; a digit 0-9 is the digit key (key 1 is 0x02, not scan code 1); " + keyNames() +
           "; or a scan code in hex, 0x00 to 0xFF",
       {Args::Key}},
      {"after each click, pwr, sel, mnu, key-left, key-right, button and key a line tells the MFD it reached, its "
       "target, remote mode and status, and what took the input",
       {Args::Button, Args::Click, Args::Key}},
  };
}

bool concerns(const HelpNote& note, const CommandRow& row) {
  if (note.aboutCockpit && row.group == CommandGroup::Cockpit) return true;
  return std::find(note.about.begin(), note.about.end(), row.args) != note.about.end();
}

}  // namespace

// The usages of each group, in the table's order.
std::vector<std::vector<std::string_view>> usagesByGroup() {
  std::vector<std::vector<std::string_view>> groups;
  const CommandRow* previous = nullptr;
  for (const CommandRow& row : commandTable()) {
    if (!previous || previous->group != row.group) groups.emplace_back();
    groups.back().push_back(row.usage);
    previous = &row;
  }
  return groups;
}

// The width of each column when the usages stand in that many, or none
// when they would not fit in the line.
std::optional<std::vector<std::size_t>> columnWidths(const std::vector<std::vector<std::string_view>>& groups,
                                                     std::size_t columns) {
  std::vector<std::size_t> widths(columns, 0);
  for (const auto& usages : groups) {
    for (std::size_t i = 0; i < usages.size(); ++i)
      widths[i % columns] = std::max(widths[i % columns], usages[i].size());
  }
  std::size_t line = 2 + 3 * (columns - 1);
  for (std::size_t width : widths) line += width;
  if (line > helpWidth) return std::nullopt;
  return widths;
}

void writeHelp(std::ostream& out) {
  // Every usage in columns under its group's heading, as many columns as
  // fit: the list fits a terminal of 24 lines and 80 columns, with the
  // prompt after it.
  const std::vector<std::vector<std::string_view>> groups = usagesByGroup();
  std::vector<std::size_t> widths{0};
  for (std::size_t columns = 1; columns <= 6; ++columns) {
    if (const auto fit = columnWidths(groups, columns)) widths = *fit;
  }
  const std::size_t columns = widths.size();
  std::size_t group = 0;
  const CommandRow* previous = nullptr;
  for (const CommandRow& row : commandTable()) {
    if (previous && previous->group == row.group) continue;
    previous = &row;
    out << wrapped(heading(row.group), helpWidth);
    const std::vector<std::string_view>& usages = groups[group++];
    for (std::size_t i = 0; i < usages.size(); ++i) {
      const bool lineEnds = i % columns == columns - 1 || i + 1 == usages.size();
      out << (i % columns == 0 ? "  " : "") << usages[i];
      out << (lineEnds ? std::string("\n") : std::string(widths[i % columns] + 3 - usages[i].size(), ' '));
    }
  }
  out << "help COMMAND tells one; proxa_panel --help tells every command and its notes\n";
}

void writeFullHelp(std::ostream& out) {
  std::size_t widest = 0;
  for (const CommandRow& row : commandTable()) widest = std::max(widest, std::string_view(row.usage).size());
  const CommandRow* previous = nullptr;
  for (const CommandRow& row : commandTable()) {
    if (!previous || previous->group != row.group) out << wrapped(heading(row.group), helpWidth);
    previous = &row;
    out << "  " << row.usage << std::string(widest + 2 - std::string_view(row.usage).size(), ' ') << row.meaning
        << "\n";
  }
  for (const HelpNote& note : helpNotes()) out << wrapped(note.text, helpWidth);
  out << "help COMMAND tells more of one command\n";
}

// An unknown name is found out before anything is written, so on false the stream is untouched and
// the caller can report the fault itself.
bool writeCommandHelp(std::ostream& out, std::string_view name) {
  const CommandRow* row = commandRow(name);
  if (!row) return false;
  out << "usage: " << row->usage << "\n" << wrapped(row->meaning, helpWidth);
  for (const HelpNote& note : helpNotes()) {
    if (concerns(note, *row)) out << wrapped(note.text, helpWidth);
  }
  return true;
}

ArgumentKind argumentKind(std::string_view verb, std::size_t index) {
  if (index == 0) return ArgumentKind::Command;
  const CommandRow* row = commandRow(verb);
  if (!row) return ArgumentKind::None;
  // A name may be more than one word.
  if (row->args == Args::Text || row->args == Args::Open) return row->first;
  // The index counts the words already typed, the command included. In "button 3 pr" two words
  // precede "pr", so the row's second kind applies.
  if (index == 1) return row->first;
  if (index == 2) return row->second;
  return ArgumentKind::None;
}

std::vector<std::string> commandNames() {
  std::vector<std::string> names;
  for (const CommandRow& row : commandTable()) names.emplace_back(row.name);
  // A second pass, so that the aliases come after all the main names.
  for (const CommandRow& row : commandTable()) {
    for (std::string_view alias : aliasesOf(row)) names.emplace_back(alias);
  }
  return names;
}

std::vector<std::string> eventNames() {
  std::vector<std::string> names;
  for (const NamedEvent& named : namedEvents) names.emplace_back(named.name);
  return names;
}

}  // namespace panel
