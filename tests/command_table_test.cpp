// The bench's command table against what is written apart from it: the
// tool's guide (doc/PANEL_TOOL.md) holds the table of commands made from it
// and names no other command, and the fuzz dictionary of its scripts names
// the commands as the table has them.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_texts.h"
#include "tools/command_table.h"
#include "tools/guide_command_table.h"
#include "tools/panel_command.h"
#include "tools/panel_completion.h"

namespace {

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The text between backticks, of each pair on the line; a table's "\|" is
// a "|".
std::vector<std::string> codeSpans(const std::string& line) {
  std::vector<std::string> spans;
  for (std::size_t open = line.find('`'); open != std::string::npos;) {
    const std::size_t close = line.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string span = line.substr(open + 1, close - open - 1);
    for (std::size_t at = span.find("\\|"); at != std::string::npos; at = span.find("\\|", at)) span.erase(at, 1);
    spans.push_back(span);
    open = line.find('`', close + 1);
  }
  return spans;
}

// A word that stands for what the user writes: VESSEL, N, [FRAMES].
bool isPlaceholder(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c >= 'a' && c <= 'z') return false;
  }
  return word.front() == '[' || (word.front() >= 'A' && word.front() <= 'Z');
}

bool isCommandWord(const std::string& word) {
  if (word.empty() || word.front() < 'a' || word.front() > 'z') return false;
  for (char c : word) {
    if ((c < 'a' || c > 'z') && c != '-') return false;
  }
  return true;
}

// The written words fit the usage's, an optional [X] left out or written X,
// one of A|B|C written alone.
bool fitsUsage(const std::vector<std::string>& written, std::size_t w, const std::vector<std::string>& usage,
               std::size_t u) {
  if (u == usage.size()) return w == written.size();
  const std::string& part = usage[u];
  const bool optional = part.size() > 2 && part.front() == '[' && part.back() == ']';
  if (optional && fitsUsage(written, w, usage, u + 1)) return true;
  if (w == written.size()) return false;
  const std::string bare = optional ? part.substr(1, part.size() - 2) : part;
  bool fits = written[w] == part || written[w] == bare;
  std::istringstream choices(bare);
  for (std::string choice; std::getline(choices, choice, '|');) fits = fits || written[w] == choice;
  return fits && fitsUsage(written, w + 1, usage, u + 1);
}

// The dictionary's entries, unquoted: the commands' own words, up to the
// first comment after them, and the others.
struct Dictionary {
  std::vector<std::string> commandWords;
  std::vector<std::string> otherWords;
  std::vector<std::string> badLines;
};

Dictionary dictionary() {
  Dictionary read;
  bool pastCommands = false;
  for (const std::string& line : linesOf(panelScriptDictionary)) {
    if (line.empty()) continue;
    if (line.front() == '#') {
      pastCommands = pastCommands || !read.commandWords.empty();
      continue;
    }
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
      read.badLines.push_back(line);
      continue;
    }
    const std::string entry = line.substr(1, line.size() - 2);
    (pastCommands ? read.otherWords : read.commandWords).push_back(entry);
  }
  return read;
}

TEST(CommandTableTest, NamesAndAliasesAreOneCommandEach) {
  std::set<std::string> seen;
  for (const panel::CommandRow& row : panel::commandTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert(row.name).second);
    for (std::string_view alias : panel::aliasesOf(row)) EXPECT_TRUE(seen.insert(std::string(alias)).second);
    EXPECT_EQ(wordsOf(row.usage).front(), row.name);
    EXPECT_EQ(&panel::commandRow(row.verb), &row);
    EXPECT_NE(row.run, nullptr);
  }
  EXPECT_EQ(seen.size(), panel::commandNames().size());
}

// The parser knows each name and alias by the table, and help tells its
// usage; Tab offers every one at the line's start.
TEST(CommandTableTest, ParserHelpAndCompletionKnowEveryName) {
  const panel::Completion offered = panel::completeWord("", nullptr);
  const std::set<std::string> offeredNames(offered.words.begin(), offered.words.end());
  for (const panel::CommandRow& row : panel::commandTable()) {
    std::vector<std::string> names = {row.name};
    for (std::string_view alias : panel::aliasesOf(row)) names.emplace_back(alias);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const panel::ParsedLine parsed = panel::parseLine(name);
      if (parsed.kind == panel::ParsedLine::Kind::Command) EXPECT_EQ(parsed.command.verb, row.verb);
      else EXPECT_EQ(parsed.error, std::string("missing argument; usage: ") + row.usage);
      std::ostringstream help;
      EXPECT_TRUE(panel::writeCommandHelp(help, name));
      EXPECT_EQ(linesOf(help.str()).front(), std::string("usage: ") + row.usage);
      EXPECT_EQ(offeredNames.count(name), 1u);
    }
  }
  EXPECT_EQ(offeredNames.size(), offered.words.size());
}

// The guide's table is the one made from the command table, and the guide
// names each alias.
TEST(CommandTableTest, GuideListsEveryCommandWithItsUsageAndMeaning) {
  std::string error;
  const std::optional<std::string> committed = panel::guideTableSection(panelToolGuide, &error);
  ASSERT_TRUE(committed) << "doc/PANEL_TOOL.md: " << error;
  EXPECT_EQ(*committed, panel::guideCommandTable())
      << "doc/PANEL_TOOL.md lists the commands otherwise than the command table: run make guide-commands";
  std::set<std::string> spans;
  for (const std::string& line : linesOf(panelToolGuide)) {
    for (const std::string& span : codeSpans(line)) spans.insert(span);
  }
  for (const panel::CommandRow& row : panel::commandTable()) {
    for (std::string_view alias : panel::aliasesOf(row)) EXPECT_EQ(spans.count(std::string(alias)), 1u) << alias;
  }
}

// The lines between the markers are made anew, and only they; a guide
// without its markers, once each and in order, is refused.
TEST(CommandTableTest, TheGuidesTableIsWrittenBetweenItsMarkersOnly) {
  const std::string start(panel::guideTableStart);
  const std::string end(panel::guideTableEnd);
  const std::string table = panel::guideCommandTable();
  const std::string cases[][3] = {
      // guide, written, error
      {"a\n" + start + "\nold\n" + end + "\nb\n", "a\n" + start + "\n" + table + end + "\nb\n", ""},
      {start + "\n" + end, start + "\n" + table + end, ""},
      {"a\n" + end + "\n", "", "no line " + start},
      {"a " + start + "\n" + end + "\n", "", "no line " + start},
      {end + "\n" + start + "\n", "", "no line " + end + " after the table's start"},
      {start + "\n" + end + "\n" + start + "\n" + end + "\n", "", "the table's markers are there more than once"},
  };
  for (const auto& [guide, written, fault] : cases) {
    SCOPED_TRACE(guide);
    std::string error;
    const std::optional<std::string> made = panel::withGuideCommandTable(guide, &error);
    EXPECT_EQ(made.value_or(""), written);
    EXPECT_EQ(error, fault);
  }
}

// A command written with what stands for its arguments ("focus VESSEL",
// "button N") is one the table has, in its usage; a line at the prompt, a
// table's first column and every command-like word name a known command.
TEST(CommandTableTest, GuideNamesOnlyCommandsTheTableKnows) {
  int mentions = 0;
  int prompts = 0;
  int tableRows = 0;
  for (const std::string& line : linesOf(panelToolGuide)) {
    SCOPED_TRACE(line);
    if (line.rfind("proxa> ", 0) == 0) {
      const panel::ParsedLine parsed = panel::parseLine(line.substr(7));
      EXPECT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
      ++prompts;
    }
    // A table's row that starts with code starts with a command.
    if (line.rfind("| `", 0) == 0) {
      EXPECT_NE(panel::commandRow(wordsOf(codeSpans(line).front()).front()), nullptr);
      ++tableRows;
    }
    for (const std::string& span : codeSpans(line)) {
      const std::vector<std::string> words = wordsOf(span);
      if (words.size() < 2 || !isCommandWord(words[0])) continue;
      bool placeholders = true;
      for (std::size_t i = 1; i < words.size(); ++i) placeholders = placeholders && isPlaceholder(words[i]);
      if (!placeholders) continue;
      SCOPED_TRACE(span);
      const panel::CommandRow* row = panel::commandRow(words[0]);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(fitsUsage(words, 0, wordsOf(row->usage), 0)) << row->usage;
      ++mentions;
    }
  }
  EXPECT_GT(mentions, 10);
  EXPECT_GT(prompts, 5);
  EXPECT_GT(tableRows, panel::commandTable().size());
}

// Each command's name and alias, a blank after it where words follow, in
// the table's order; after them the words of arguments, where a command
// that starts an entry is a known one.
TEST(CommandTableTest, FuzzDictionaryHoldsTheCommandsOfTheTable) {
  const Dictionary read = dictionary();
  EXPECT_EQ(read.badLines, std::vector<std::string>{});
  std::vector<std::string> expected;
  for (const panel::CommandRow& row : panel::commandTable()) {
    if (row.args == panel::Args::None || row.args == panel::Args::Topic) expected.push_back(row.name);
    if (row.args != panel::Args::None) expected.push_back(std::string(row.name) + " ");
    for (std::string_view alias : panel::aliasesOf(row)) expected.emplace_back(alias);
  }
  EXPECT_EQ(read.commandWords, expected);
  EXPECT_FALSE(read.otherWords.empty());
  for (const std::string& entry : read.otherWords) {
    const std::size_t blank = entry.find(' ');
    if (blank == 0 || blank == std::string::npos || !isCommandWord(entry.substr(0, blank))) continue;
    EXPECT_NE(panel::commandRow(entry.substr(0, blank)), nullptr) << entry;
  }
}

}  // namespace
