// What Tab offers at the bench's prompt for the word being typed, with the
// scene's names given as the session would give them, and files found as
// the session finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/temp_folder.h"
#include "tools/line_words.h"
#include "tools/panel_completion.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

std::vector<std::string> sceneNames(panel::ArgumentKind kind) {
  switch (kind) {
    case panel::ArgumentKind::Vessel: return {"Aurora", "Big Ship", "Big Sky"};
    case panel::ArgumentKind::Mode: return {"Orbit", "Surface", "ProxaMFD"};
    case panel::ArgumentKind::Mfd: return {"1", "2", "Left"};
    default: return {};
  }
}

struct CompletionCase {
  const char* typed;  // the line up to the cursor
  Words words;
};

const CompletionCase completionCases[] = {
    {"op", {"open"}},
    {"  q", {"quit", "q"}},
    {"open ", {"Aurora", "Big Ship", "Big Sky"}},
    {"open Big S", {"Ship", "Sky"}},
    // Read as the parser reads it: "Big Sh".
    {"open Big  Sh", {"Ship"}},
    {"open \"Big S", {"\"Big Ship\"", "\"Big Sky\""}},
    {"open Big\\ Sh", {"Big\\ Ship"}},
    {"open big", {}},
    {"open # Au", {}},
    {"delete Au", {"Aurora"}},
    {"focus B", {"Big Ship", "Big Sky"}},
    {"mode Su", {"Surface"}},
    {"disable O", {"Orbit"}},
    {"select L", {"Left"}},
    {"button 3 right-p", {"right-press"}},
    {"button 3", {}},
    {"button 3 press ", {}},
    {"key-left es", {"esc"}},
    {"help pw", {"pwr"}},
    {"help pwr ", {}},
    {"vessel A", {}},
    {"frames 1", {}},
    {"fly a", {}},
};

TEST(PanelCompletionTest, OffersWhatTheArgumentNames) {
  for (const CompletionCase& c : completionCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(panel::completeWord(c.typed, sceneNames).words, c.words);
  }
  // An empty line: every command and every other name of one.
  const Words all = panel::completeWord("", sceneNames).words;
  EXPECT_EQ(all.size(), panel::commandNames().size());
  EXPECT_NE(std::find(all.begin(), all.end(), "exit"), all.end());
}

// Names a scene may hold that the words of a line split or take for their
// own: each, offered after what is typed of it, reads back as that name.
TEST(PanelCompletionTest, AwkwardNamesReadBackAsOffered) {
  const Words awkward = {
      "#AuD",        "A#B",       "Big  Ship",         " Lead", "Trail ", "Tab\tShip",   "Say \"hi\"", "Back\\Slash",
      "Back\\\\Two", "Apollo 13", "\xC3\x86r\xC3\xB8", "\"",    "\\",     "Half\"Quote", "Ends\\",     "Esc\x1B[2J",
      "Form\fFeed",  "# Spaced",  "a \\# b",
  };
  const auto names = [&awkward](panel::ArgumentKind kind) {
    return kind == panel::ArgumentKind::Vessel ? awkward : Words();
  };
  for (const std::string& name : awkward) {
    SCOPED_TRACE(name);
    // Typed so far: nothing, the first character, half the name; unquoted
    // or after an open quote.
    for (const std::string& start : {std::string(), name.substr(0, 1), name.substr(0, name.size() / 2)}) {
      for (const std::string& opening : {std::string(), std::string("\"")}) {
        std::string typed = "open " + opening;
        typed += opening.empty() ? panel::writtenRest(start, true, false, false)
                                 : panel::writtenRest(start, false, true, false);
        if (panel::splitLine(typed).words.size() < 2 && !start.empty()) continue;
        SCOPED_TRACE(typed);
        const panel::Completion found = panel::completeWord(typed, names);
        const std::string prefix = typed.substr(0, found.wordStart);
        bool offered = false;
        for (const std::string& word : found.words) {
          const panel::ParsedLine parsed = panel::parseLine(prefix + word);
          ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << prefix + word << ": " << parsed.error;
          if (parsed.command.text == name) offered = true;
          EXPECT_TRUE(parsed.command.sizeWord.empty()) << prefix + word;
        }
        EXPECT_TRUE(offered);
      }
    }
    // Written whole, as a script would name it.
    const panel::ParsedLine parsed = panel::parseLine("focus " + panel::writtenName(name) + " # the vessel");
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << panel::writtenName(name) << ": " << parsed.error;
    EXPECT_EQ(parsed.command.text, name) << panel::writtenName(name);
  }
}

// Under --dir: a bare name is completed from the folder, a path with a
// folder in it from the current one; a folder ends with '/' and no blank.
TEST(PanelCompletionTest, FilesAreFoundWhereTheCommandFindsThem) {
  const testsupport::TempFolder scratch("proxa_completion");
  const std::string work = scratch.path();
  fs::create_directories(work + "/out/shots");
  fs::create_directories(work + "/scenarios/odd dir");
  for (const char* file : {"out/walk.scn", "out/.hidden.scn", "scenarios/station.scn", "scenarios/landed.scn",
                           "scenarios/odd dir/#1.scn", "station.png"}) {
    std::ofstream(work + "/" + file) << "x";
  }
  const fs::path before = fs::current_path();
  fs::current_path(work);
  struct Case {
    std::string typed;
    Words words;
    bool endsWord;
  };
  const Case cases[] = {
      {"load w", {"walk.scn"}, true},
      {"load ", {"shots/", "walk.scn"}, true},
      {"picture sh", {"shots/"}, false},
      {"load .h", {".hidden.scn"}, true},
      {"load st", {}, true},
      {"load scenarios/", {"scenarios/landed.scn", "scenarios/odd dir/", "scenarios/station.scn"}, true},
      {"load scenarios/st", {"scenarios/station.scn"}, true},
      {"load scenarios/o", {"scenarios/odd dir/"}, false},
      {"load \"scenarios/o", {"\"scenarios/odd dir/"}, false},
      {"load scenarios/odd dir/", {"dir/#1.scn"}, true},
      {"load ./sta", {"./station.png"}, true},
      {"sheet " + work + "/out/w", {work + "/out/walk.scn"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const panel::Completion found = panel::completeWord(c.typed, nullptr, "out");
    EXPECT_EQ(found.words, c.words);
    EXPECT_EQ(found.endsWord, c.endsWord);
  }
  fs::current_path(before);
}

}  // namespace
