#include "tools/command_suggestion.h"

#include "tools/panel_command.h"

namespace panel {

bool oneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t at = 0;
  while (at < a.size() && a[at] == b[at]) ++at;
  if (a.size() == b.size()) {
    if (at == a.size()) return false;  // the same word
    if (a.substr(at + 1) == b.substr(at + 1)) return true;
    return at + 1 < a.size() && a[at] == b[at + 1] && a[at + 1] == b[at] && a.substr(at + 2) == b.substr(at + 2);
  }
  return a.substr(at) == b.substr(at + 1);
}

std::vector<std::string> commandsNear(std::string_view typed) {
  std::vector<std::string> nearby;
  if (typed.size() < 2) return nearby;
  for (std::string& name : commandNames()) {
    if (oneEditApart(typed, name)) nearby.push_back(std::move(name));
  }
  return nearby;
}

std::string suggestionFor(std::string_view typed) {
  const std::vector<std::string> nearby = commandsNear(typed);
  if (nearby.empty()) return "try help";
  std::string text = "did you mean ";
  for (std::size_t i = 0; i < nearby.size(); ++i) {
    if (i > 0) text += i + 1 == nearby.size() ? " or " : ", ";
    text += nearby[i];
  }
  return text + "?";
}

}  // namespace panel
