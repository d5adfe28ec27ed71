// The bench's lines read into commands: each command's arguments as a
// line gives them, and a line of only a comment that is none.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <vector>

#include "tools/panel_command.h"

namespace {

// Left out of a row: what a line without that argument reads as.
struct ParsedCase {
  const char* line = "";
  panel::Verb verb = panel::Verb::Help;
  const char* text = "";
  int number = 0;
  int event = BUTTON_EVENT_PRESS;
  int width = 256;
  DWORD key = 0;
  int frames = 0;
  double value = 0;
};

const ParsedCase buttonLines[] = {
    {.line = "  button 3 0  # release", .verb = panel::Verb::Button, .number = 3, .event = 0},
    {.line = "button 0x0B", .verb = panel::Verb::Button, .number = 11},
    {.line = "button 3 release", .verb = panel::Verb::Button, .number = 3, .event = 0x04},
    {.line = "button 3 held", .verb = panel::Verb::Button, .number = 3, .event = 0x10},
    {.line = "button 3 right-press", .verb = panel::Verb::Button, .number = 3, .event = 0x02},
    {.line = "button 3 right-release", .verb = panel::Verb::Button, .number = 3, .event = 0x08},
    {.line = "button 3 right-held", .verb = panel::Verb::Button, .number = 3, .event = 0x20},
    {.line = "button 3 0x11", .verb = panel::Verb::Button, .number = 3, .event = 0x11},
    // Bits joined by name, as the glass cockpit sends a click.
    {.line = "button 3 press+held", .verb = panel::Verb::Button, .number = 3, .event = 0x11},
    {.line = "button 3 right-press+right-held", .verb = panel::Verb::Button, .number = 3, .event = 0x22},
};

const ParsedCase keyLines[] = {
    {.line = "key c", .verb = panel::Verb::Key, .key = keycode::C},
    {.line = "key 0x1F", .verb = panel::Verb::Key, .key = 0x1F},
    // A lone digit is the digit key; a scan code is in hex.
    {.line = "key 1", .verb = panel::Verb::Key, .key = 0x02},
    {.line = "key 9", .verb = panel::Verb::Key, .key = 0x0A},
    {.line = "key 0", .verb = panel::Verb::Key, .key = 0x0B},
    {.line = "key 0x01", .verb = panel::Verb::Key, .key = keycode::Escape},
    {.line = "key esc", .verb = panel::Verb::Key, .key = keycode::Escape},
    {.line = "key Enter", .verb = panel::Verb::Key, .key = 0x1C},
    {.line = "key space", .verb = panel::Verb::Key, .key = 0x39},
    {.line = "key F12", .verb = panel::Verb::Key, .key = 0x58},
    {.line = "key up", .verb = panel::Verb::Key, .key = 0xC8},
    {.line = "key-left esc", .verb = panel::Verb::KeyLeft, .key = keycode::Escape},
    {.line = "key-right grave", .verb = panel::Verb::KeyRight, .key = 0x29},
};

const ParsedCase otherLines[] = {
    {.line = "open Big Ship 320x200", .verb = panel::Verb::Open, .text = "Big Ship", .width = 320},
    {.line = "open Borealis", .verb = panel::Verb::Open, .text = "Borealis"},
    {.line = "picture my shots/a.png", .verb = panel::Verb::Picture, .text = "my shots/a.png"},
    {.line = "frames 25", .verb = panel::Verb::Frames, .number = 25},
    {.line = "pause", .verb = panel::Verb::Pause},
    {.line = "run", .verb = panel::Verb::Resume},
    {.line = "warp 10", .verb = panel::Verb::Warp, .value = 10},
    {.line = "warp .5", .verb = panel::Verb::Warp, .value = 0.5},
    {.line = "refresh 0.25", .verb = panel::Verb::Refresh, .value = 0.25},
    {.line = "click 14 1000", .verb = panel::Verb::Click, .number = 14, .frames = 1000},
    {.line = "right-click 0", .verb = panel::Verb::RightClick},
    {.line = "pwr", .verb = panel::Verb::Power},
    {.line = "view", .verb = panel::Verb::View},
    {.line = "focus Big Ship", .verb = panel::Verb::Focus, .text = "Big Ship"},
    {.line = "disable Surface", .verb = panel::Verb::Disable, .text = "Surface"},
};

std::vector<ParsedCase> joined(std::initializer_list<std::span<const ParsedCase>> tables) {
  std::vector<ParsedCase> all;
  for (const auto table : tables) all.insert(all.end(), table.begin(), table.end());
  return all;
}

const std::vector<ParsedCase> parsedCases = joined({buttonLines, keyLines, otherLines});

TEST(PanelCommandTest, ReadsEachCommandsArguments) {
  for (const ParsedCase& c : parsedCases) {
    SCOPED_TRACE(c.line);
    const panel::ParsedLine parsed = panel::parseLine(c.line);
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.verb, c.verb);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    EXPECT_EQ(parsed.command.event, c.event);
    EXPECT_EQ(parsed.command.width, c.width);
    EXPECT_EQ(parsed.command.key, c.key);
    EXPECT_EQ(parsed.command.heldFrames, c.frames);
    EXPECT_EQ(parsed.command.value, c.value);
  }
  EXPECT_EQ(panel::parseLine("   # only a comment").kind, panel::ParsedLine::Kind::Empty);
}

// Names and files with blanks, '#', quotes and backslashes, written as a
// user would: in quotes, or with a backslash before the one character.
struct WrittenName {
  const char* line;
  const char* text;  // the name or file read; for a fault, the message
  bool fault = false;
};

const WrittenName writtenNames[] = {
    {"focus \"#AuD\"", "#AuD"},
    {"focus \\#AuD  # a comment", "#AuD"},
    {"focus A#B", "A#B"},
    {"focus #AuD", "missing argument; usage: focus VESSEL", true},
    {"focus \"Big  Ship\"", "Big  Ship"},
    {"focus Big\\  Ship", "Big  Ship"},
    {"focus   Big   Ship  ", "Big Ship"},
    {"focus \" Lead\"", " Lead"},
    {"focus \"Tab\tShip\"", "Tab\tShip"},
    {"focus \"Say \\\"hi\\\"\"", "Say \"hi\""},
    {"focus Say\\ \\\"hi\\\"", "Say \"hi\""},
    {"focus \"Two\\\\\"", "Two\\"},
    {"load C:\\scenarios\\a.scn", "C:\\scenarios\\a.scn"},
    {"load \"my  station.scn\"", "my  station.scn"},
    {"load my station.scn", "my station.scn"},
    {"load a\"b c\"d", "ab cd"},
    {"focus \"\xC3\x86r\xC3\xB8 #1\"", "\xC3\x86r\xC3\xB8 #1"},
    {"focus \"\"", ""},
    {"focus \"open", "a quote (\") is not closed", true},
    {"focus Say\\\"", "Say\""},
    {"open \"Apollo 13\"", "Apollo 13"},
    {"open Apollo\\ 13", "Apollo 13"},
};

TEST(PanelCommandTest, ReadsNamesInQuotesAndWithEscapes) {
  for (const WrittenName& c : writtenNames) {
    SCOPED_TRACE(c.line);
    const panel::ParsedLine parsed = panel::parseLine(c.line);
    if (c.fault) {
      EXPECT_EQ(parsed.kind, panel::ParsedLine::Kind::Error);
      EXPECT_EQ(parsed.error, c.text);
      continue;
    }
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.sizeWord, "") << "a word in quotes is no size";
  }
  // A plain last word that starts with a digit is still open's size.
  const panel::ParsedLine sized = panel::parseLine("open \"Big Ship\" 320x200");
  EXPECT_EQ(sized.command.text, "Big Ship");
  EXPECT_EQ(sized.command.width, 320);
}

}  // namespace
