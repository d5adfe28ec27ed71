// What help tells: the commands under their headings, the key and event
// names that the parser understands, and one command with its notes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "tests/panel_fixture.h"
#include "tools/command_table.h"
#include "tools/panel_command.h"
#include "tools/scan_codes.h"

namespace {

using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

// Each command --help lists, as its user reads the list, is one the parser
// knows, and every command is listed.
TEST(PanelCommandTest, HelpListsOnlyCommandsThatAreUnderstood) {
  std::ostringstream help;
  panel::writeFullHelp(help);
  std::istringstream lines(help.str());
  std::size_t listed = 0;
  // Headings end with a colon; the notes after the commands do not.
  for (std::string line; std::getline(lines, line) && !line.empty() && (line[0] == ' ' || line.back() == ':');) {
    if (line[0] != ' ') continue;
    const std::string usage = line.substr(2, line.find("  ", 2) - 2);
    const panel::ParsedLine parsed = panel::parseLine(usage.substr(0, usage.find(' ')));
    EXPECT_EQ(parsed.error.find("unknown command"), std::string::npos) << usage;
    ++listed;
  }
  EXPECT_EQ(listed, panel::commandTable().size());
}

// Every key name and event name that --help gives is understood, and names
// what help says.
TEST(PanelCommandTest, HelpNamesKeysAndEventsThatAreUnderstood) {
  std::ostringstream help;
  panel::writeFullHelp(help);
  const std::string text = help.str();
  const std::string keys = panel::keyNames();
  std::istringstream names(keys);
  int named = 0;
  for (std::string name; std::getline(names, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    SCOPED_TRACE(name);
    const panel::ParsedLine parsed = panel::parseLine("key " + name);
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(panel::keyName(parsed.command.key), name);
    EXPECT_NE(text.find(name), std::string::npos);
    ++named;
  }
  EXPECT_GT(named, 20);
  const std::pair<const char*, int> events[] = {{"press (0x01)", 0x01},         {"release (0x04)", 0x04},
                                                {"held (0x10)", 0x10},          {"right-press (0x02)", 0x02},
                                                {"right-release (0x08)", 0x08}, {"right-held (0x20)", 0x20}};
  for (const auto& [written, event] : events) {
    SCOPED_TRACE(written);
    EXPECT_NE(text.find(written), std::string::npos);
    const std::string name(written, std::string_view(written).find(' '));
    const panel::ParsedLine parsed = panel::parseLine("button 0 " + name);
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.event, event);
    EXPECT_EQ(panel::eventName(event), name);
  }
}

// --help tells the pilot's commands, which go through the host's cockpit,
// from the raw ones, which go straight to the MFD's mode.
TEST(PanelCommandTest, HelpTellsThePilotsCommandsFromTheRawOnes) {
  std::ostringstream help;
  panel::writeFullHelp(help);
  std::map<std::string, std::string> headingOf;
  std::istringstream lines(help.str());
  std::string heading;
  // Headings end with a colon; the notes after the commands do not.
  for (std::string line; std::getline(lines, line) && !line.empty() && (line[0] == ' ' || line.back() == ':');) {
    if (line[0] != ' ') heading = line;
    else headingOf.emplace(line.substr(2, line.find(' ', 2) - 2), heading);
  }
  const std::string cockpit = "the pilot's, through the host's cockpit, which keeps some buttons and keys:";
  const std::string raw = "raw, straight to the current MFD's mode, as a vessel's code sends them:";
  for (const char* name :
       {"click", "right-click", "pwr", "sel", "mnu", "key-left", "key-right", "view", "panel", "focus", "disable"}) {
    EXPECT_EQ(headingOf[name], cockpit) << name;
  }
  EXPECT_EQ(headingOf["button"], raw);
  EXPECT_EQ(headingOf["key"], raw);
  EXPECT_EQ(headingOf.size(), panel::commandTable().size());
  EXPECT_NE(help.str().find("the host keeps PWR, SEL, MNU"), std::string::npos);
}

// help at the prompt fits a terminal of 24 lines and 80 columns with the
// prompt after it: every command's usage once, under the heading --help
// lists it under, and how to learn more.
TEST_F(PanelToolTest, HelpFitsATerminalAndListsEveryCommandUnderItsGroup) {
  const ScriptRun run = runLines(*session, out, "help\n");
  ASSERT_EQ(run.result, 0) << run.err;
  std::ostringstream full;
  panel::writeFullHelp(full);
  std::map<std::string, std::string> fullHeadingOf;  // by usage
  std::istringstream fullLines(full.str());
  std::string heading;
  for (std::string line; std::getline(fullLines, line) && (line[0] == ' ' || line.back() == ':');) {
    if (line[0] != ' ') heading = line;
    else fullHeadingOf[line.substr(2, line.find("  ", 2) - 2)] = heading;
  }
  std::map<std::string, std::string> headingOf;
  std::istringstream lines(run.out);
  int count = 0;
  std::string last;
  for (std::string line; std::getline(lines, line); last = line) {
    ++count;
    EXPECT_LE(line.size(), 80u) << line;
    if (line[0] != ' ') {
      heading = line;
      continue;
    }
    // Usages stand apart by two blanks or more.
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
      const std::size_t end = line.find("  ", at);
      const std::string usage = line.substr(at, end - at);
      EXPECT_TRUE(headingOf.emplace(usage, heading).second) << usage << " twice";
      at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
  }
  EXPECT_LE(count, 23) << run.out;
  EXPECT_EQ(headingOf, fullHeadingOf) << run.out;
  EXPECT_EQ(headingOf.size(), panel::commandTable().size());
  EXPECT_EQ(last.rfind("help COMMAND tells one", 0), 0u) << last;
}

// help COMMAND tells one command and the notes that concern it; exit and q
// end the session as quit does.
TEST_F(PanelToolTest, HelpTellsOneCommandAndExitEndsTheSession) {
  ScriptRun run = runLines(*session, out, "help button\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out.rfind("usage: button N [EVENT]\nbutton N (0-11) of the current MFD", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("button events: press (0x01)"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("keys: a letter"), std::string::npos) << run.out;
  run = runLines(*session, out, "help q\n");
  EXPECT_EQ(run.out, "usage: quit\nend the session (exit and q too)\n") << run.out;
  for (const char* quit : {"exit", "q", "quit"}) {
    run = runLines(*session, out, std::string(quit) + "\nvessel Later\n");
    EXPECT_EQ(run.result, 0) << quit;
    EXPECT_EQ(session->host()->objectByName("Later"), nullptr) << quit;
  }
}

}  // namespace
