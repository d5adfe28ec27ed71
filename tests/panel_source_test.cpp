// The shell's habits at the bench: source runs a script inside a script or
// the prompt, history lists the lines typed, and a command mistyped by one
// slip is named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/file_io.h"
#include "tests/panel_fixture.h"
#include "tools/panel_command.h"
#include "tools/prompt_history.h"
#include "tools/script_runner.h"

namespace {

using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

struct SourceCase {
  const char* name;
  const char* a;  // the files a.pnl and b.pnl of the session's folder (F as below)
  const char* b;
  const char* lines;  // run as walk.pnl, or at the prompt
  bool interactive;
  int result;
  const char* err;    // F stands for the folder
  const char* later;  // a vessel that must be there at the end, or none
};

// clang-format off
const SourceCase sourceCases[] = {
    // name, a.pnl, b.pnl, lines, at the prompt, result, what err says, a vessel there at the end
    {"runs",             "vessel A\nsource b.pnl\n", "vessel B\n",   "source a.pnl\nvessel C\n", false, 0, "",                                                                                "C"},
    {"fault",            "vessel A\nfly\nvessel X\n", "",            "source a.pnl\nvessel C\n", false, 1, "F/a.pnl:2: unknown command \"fly\" (try help)\nwalk.pnl:1: the script F/a.pnl stopped\n", "A"},
    {"nested fault",     "source b.pnl\n", "vessel B\nopen Nobody\n", "source a.pnl\n",          false, 1, "F/b.pnl:2: no vessel named Nobody\nF/a.pnl:1: the script F/b.pnl stopped\nwalk.pnl:1: the script F/a.pnl stopped\n", "B"},
    {"itself",           "vessel A\nsource a.pnl\n", "",             "source a.pnl\n",           false, 1, "F/a.pnl:2: F/a.pnl is running already: a script cannot source itself\nwalk.pnl:1: the script F/a.pnl stopped\n", "A"},
    {"each other",       "source b.pnl\n", "source F/./a.pnl\n",     "source a.pnl\n",           false, 1, "F/b.pnl:1: F/./a.pnl is running already: a script cannot source itself\nF/a.pnl:1: the script F/b.pnl stopped\nwalk.pnl:1: the script F/a.pnl stopped\n", nullptr},
    {"no file",          "", "",                                     "source none.pnl\n",        false, 1, "walk.pnl:1: cannot read F/none.pnl: No such file or directory\n",                   nullptr},
    {"quit ends the run", "vessel A\nquit\nvessel X\n", "",          "source a.pnl\nvessel C\n", false, 0, "",                                                                                "A"},
    {"twice in a row",   "vessel A\n", "source a.pnl\nsource a.pnl\n", "source b.pnl\n",         false, 1, "F/a.pnl:1: there is already an object named A\nF/b.pnl:2: the script F/a.pnl stopped\nwalk.pnl:1: the script F/b.pnl stopped\n", "A"},
    {"prompt goes on",   "vessel A\nfly\nvessel X\n", "",            "source a.pnl\nvessel C\n", true,  0, "F/a.pnl:2: unknown command \"fly\" (try help)\n",                                 "C"},
    {"prompt, itself",   "source a.pnl\n", "",                       "source a.pnl\nvessel C\n", true,  0, "F/a.pnl:1: F/a.pnl is running already: a script cannot source itself\n",          "C"},
};
// clang-format on

std::string withFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find("F/"); at != std::string::npos; at = text.find("F/", at + folder.size())) {
    text.replace(at, 1, folder);
  }
  return text;
}

TEST_F(PanelToolTest, SourceRunsAScriptWithItsOwnLinesAndNeverItself) {
  for (const SourceCase& c : sourceCases) {
    SCOPED_TRACE(c.name);
    freshSession();
    std::string error;
    ASSERT_TRUE(platform::replaceFile(folder + "/a.pnl", withFolder(c.a, folder), &error)) << error;
    ASSERT_TRUE(platform::replaceFile(folder + "/b.pnl", withFolder(c.b, folder), &error)) << error;
    const ScriptRun run = runLines(*session, out, c.lines, c.interactive);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.err, withFolder(c.err, folder));
    if (c.later) {
      EXPECT_NE(session->host()->objectByName(c.later), nullptr) << c.later;
    }
    EXPECT_EQ(session->host()->objectByName("X"), nullptr) << "a sourced script went past its fault or its quit";
  }
}

TEST_F(PanelToolTest, SourcedLinesPrintAsTheirOwnWould) {
  const ScriptRun plain = runLines(*session, out, "vessel A\nopen A\nstate\n");
  freshSession();
  std::string error;
  ASSERT_TRUE(platform::replaceFile(folder + "/scene.pnl", "vessel A\nopen A\n", &error)) << error;
  const ScriptRun sourced = runLines(*session, out, "source scene.pnl\nstate\n");
  EXPECT_EQ(sourced.result, 0) << sourced.err;
  EXPECT_EQ(sourced.out, plain.out);
  EXPECT_NE(plain.out.find("mfd 1: ProxaMFD on A"), std::string::npos) << plain.out;
}

TEST_F(PanelToolTest, HistoryListsTheLinesTypedNumberedAndEscaped) {
  panel::PromptHistory history;
  ASSERT_TRUE(history.load(std::nullopt, nullptr));
  for (const char* line : {"vessel A", "open \x1b[2J", "history"}) ASSERT_TRUE(history.add(line, nullptr));
  std::istringstream in("history\n");
  std::ostringstream err;
  panel::ScriptSource prompt{in, "<stdin>", true};
  prompt.history = &history;
  EXPECT_EQ(panel::runScript(prompt, *session, out, err), 0);
  EXPECT_EQ(out.str(), "proxa>     1  vessel A\n    2  open \\e[2J\n    3  history\nproxa> \n");
  EXPECT_EQ(err.str(), "");

  const ScriptRun run = runLines(*session, out, "history\n");
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.err, "walk.pnl:1: no history: lines are kept only as they are typed at a terminal's prompt\n");
}

struct Mistyped {
  const char* typed;
  const char* error;
};

// clang-format off
const Mistyped mistyped[] = {
    {"stat",      "unknown command \"stat\" (did you mean state?)"},      // a letter left out
    {"statee",    "unknown command \"statee\" (did you mean state?)"},    // one too many
    {"mfsd",      "unknown command \"mfsd\" (did you mean mfds?)"},       // two swapped
    {"lpad",      "unknown command \"lpad\" (did you mean load?)"},       // one changed
    {"sate",      "unknown command \"sate\" (did you mean save or state?)"},
    {"soruce a",  "unknown command \"soruce\" (did you mean source?)"},
    {"histroy",   "unknown command \"histroy\" (did you mean history?)"},
    {"eixt",      "unknown command \"eixt\" (did you mean exit?)"},       // an alias
    {"fly",       "unknown command \"fly\" (try help)"},
    {"sttea",     "unknown command \"sttea\" (try help)"},                // two slips
    {"x",         "unknown command \"x\" (try help)"},                    // one letter is a slip from q
};
// clang-format on

TEST(PanelParserTest, ACommandOneSlipAwayIsNamed) {
  for (const Mistyped& m : mistyped) {
    SCOPED_TRACE(m.typed);
    const panel::ParsedLine parsed = panel::parseLine(m.typed);
    EXPECT_EQ(parsed.kind, panel::ParsedLine::Kind::Error);
    EXPECT_EQ(parsed.error, m.error);
  }
}

}  // namespace
