// What Tab offers at the bench's prompt for the word being typed, with the
// scene's names given as the session would give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/panel_completion.h"

namespace {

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
  bool files;         // the editor's own file names
  Words words;
};

const CompletionCase completionCases[] = {
    {"op", false, {"open"}},
    {"  q", false, {"quit", "q"}},
    {"open ", false, {"Aurora", "Big Ship", "Big Sky"}},
    {"open Big S", false, {"Ship", "Sky"}},
    {"open Big  Sh", false, {}},
    {"open big", false, {}},
    {"delete Au", false, {"Aurora"}},
    {"focus B", false, {"Big Ship", "Big Sky"}},
    {"mode Su", false, {"Surface"}},
    {"disable O", false, {"Orbit"}},
    {"select L", false, {"Left"}},
    {"button 3 right-p", false, {"right-press"}},
    {"button 3", false, {}},
    {"button 3 press ", false, {}},
    {"key-left es", false, {"esc"}},
    {"help pw", false, {"pwr"}},
    {"help pwr ", false, {}},
    {"vessel A", false, {}},
    {"frames 1", false, {}},
    {"fly a", false, {}},
    {"save out", true, {}},
    {"picture shots/a", true, {}},
    {"load ", true, {}},
};

TEST(PanelCompletionTest, OffersWhatTheArgumentNames) {
  for (const CompletionCase& c : completionCases) {
    SCOPED_TRACE(c.typed);
    const panel::Completion found = panel::completeWord(c.typed, sceneNames);
    EXPECT_EQ(found.files, c.files);
    EXPECT_EQ(found.words, c.words);
  }
  // An empty line: every command and every other name of one.
  const Words all = panel::completeWord("", sceneNames).words;
  EXPECT_EQ(all.size(), panel::commandNames().size());
  EXPECT_NE(std::find(all.begin(), all.end(), "exit"), all.end());
}

}  // namespace
