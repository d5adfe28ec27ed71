#include "tools/panel_completion.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "tools/command_table.h"
#include "tools/line_words.h"
#include "tools/panel_options.h"
#include "tools/scan_codes.h"

namespace panel {
namespace {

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

struct Candidate {
  std::string name;
  bool folder = false;
};

// The files and folders whose paths start with typed: in the folder that
// typed names, else in folder. Hidden ones only when typed asks for them.
std::vector<Candidate> filesStartingWith(const std::string& typed, const std::string& folder) {
  namespace fs = std::filesystem;
  const std::size_t slash = typed.find_last_of('/');
  const std::string prefix = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
  const std::string start = typed.substr(prefix.size());
  const std::string where = prefix.empty() ? folder : prefix;
  std::vector<Candidate> found;
  std::error_code failed;
  for (fs::directory_iterator entry(where.empty() ? "." : where, failed), end; !failed && entry != end;
       entry.increment(failed)) {
    const std::string name = entry->path().filename().string();
    if (!startsWith(name, start) || (name.front() == '.' && !startsWith(start, "."))) continue;
    std::error_code notFolder;
    const bool isFolder = entry->is_directory(notFolder);
    found.push_back({prefix + name + (isFolder ? "/" : ""), isFolder});
  }
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
  return found;
}

std::vector<Candidate> plain(const std::vector<std::string>& names) {
  std::vector<Candidate> candidates;
  for (const std::string& name : names) candidates.push_back({name});
  return candidates;
}

}  // namespace

Completion completeWord(std::string_view typed, const SessionNames& names, const std::string& folder) {
  const LineWords read = splitLine(typed);
  Completion found;
  if (read.comment) return found;
  std::vector<LineWord> words = read.words;
  // After a blank (or on an empty line) a word not begun yet.
  if (words.empty() || (words.back().end < typed.size() && !read.openQuote)) {
    LineWord next;
    next.start = next.end = typed.size();
    words.push_back(next);
  }
  const LineWord& word = words.back();
  found.wordStart = word.start;
  const std::size_t index = words.size() - 1;
  const ArgumentKind kind = index == 0 ? ArgumentKind::Command : argumentKind(words.front().text, index);

  // What the argument reads as so far: a name or a file of several words
  // is the words from the first after the command's name, joined.
  std::string typedValue = word.text;
  if (kind == ArgumentKind::Vessel || kind == ArgumentKind::Mfd || kind == ArgumentKind::Mode ||
      kind == ArgumentKind::File) {
    const CommandRow* row = commandRow(words.front().text);
    if (row && (row->args == Args::Text || row->args == Args::Open)) {
      typedValue.clear();
      for (std::size_t i = 1; i < words.size(); ++i) typedValue += (i > 1 ? " " : "") + words[i].text;
    }
  }

  std::vector<Candidate> candidates;
  switch (kind) {
    case ArgumentKind::None: return found;
    case ArgumentKind::File: candidates = filesStartingWith(typedValue, folder); break;
    case ArgumentKind::Command: candidates = plain(commandNames()); break;
    case ArgumentKind::Event: candidates = plain(eventNames()); break;
    case ArgumentKind::Key: candidates = plain(keyWords()); break;
    case ArgumentKind::Vessel:
    case ArgumentKind::Mfd:
    case ArgumentKind::Mode: candidates = plain(names ? names(kind) : std::vector<std::string>()); break;
  }
  const std::string_view typedWord = typed.substr(word.start);
  const bool atWordStart = typedWord.empty();
  std::size_t folders = 0;
  for (const Candidate& candidate : candidates) {
    if (!startsWith(candidate.name, typedValue)) continue;
    const std::string_view rest = std::string_view(candidate.name).substr(typedValue.size());
    found.words.push_back(std::string(typedWord) + writtenRest(rest, atWordStart, read.openQuote, !candidate.folder));
    if (candidate.folder) ++folders;
  }
  found.endsWord = !(found.words.size() == 1 && folders == 1);
  return found;
}

}  // namespace panel
