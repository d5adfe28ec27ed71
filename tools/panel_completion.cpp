#include "tools/panel_completion.h"

#include <sstream>

#include "tools/scan_codes.h"

namespace panel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::vector<std::string> keyWords() {
  std::vector<std::string> words;
  std::istringstream names(keyNames());
  for (std::string name; std::getline(names, name, ',');) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first != std::string::npos) words.push_back(name.substr(first));
  }
  return words;
}

}  // namespace

Completion completeWord(std::string_view typed, const SessionNames& names) {
  // The words before the one being typed, and where that one starts.
  std::vector<std::string_view> before;
  std::size_t at = 0;
  std::size_t argumentStart = std::string_view::npos;  // where the text after the command starts
  while (true) {
    while (at < typed.size() && isBlank(typed[at])) ++at;
    const std::size_t start = at;
    while (at < typed.size() && !isBlank(typed[at])) ++at;
    if (at == typed.size()) {
      // The word being typed, from start on (empty after a blank).
      if (!before.empty() && argumentStart == std::string_view::npos) argumentStart = start;
      const std::string_view word = typed.substr(start);
      const ArgumentKind kind = before.empty() ? ArgumentKind::Command : argumentKind(before.front(), before.size());
      std::vector<std::string> candidates;
      std::string_view whole = word;  // what the candidates must start with
      switch (kind) {
        case ArgumentKind::None: return {};
        case ArgumentKind::File: return {true, {}};
        case ArgumentKind::Command: candidates = commandNames(); break;
        case ArgumentKind::Event: candidates = eventNames(); break;
        case ArgumentKind::Key: candidates = keyWords(); break;
        case ArgumentKind::Vessel:
        case ArgumentKind::Mfd:
        case ArgumentKind::Mode:
          candidates = names ? names(kind) : std::vector<std::string>();
          whole = typed.substr(argumentStart);
          break;
      }
      Completion found;
      for (const std::string& candidate : candidates) {
        if (!startsWith(candidate, whole)) continue;
        // Of a name of several words, the part from the word being typed on.
        found.words.push_back(candidate.substr(whole.size() - word.size()));
      }
      return found;
    }
    if (before.size() == 1 && argumentStart == std::string_view::npos) argumentStart = start;
    before.push_back(typed.substr(start, at - start));
  }
}

}  // namespace panel
