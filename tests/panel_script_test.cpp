// Scripts at the bench: a fault stops the run at its line, named with the
// script and the line, and what was done before it stays done.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/panel_fixture.h"
#include "tools/script_runner.h"

namespace {

using proxatest::fileShows;
using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

struct BadScript {
  const char* lines;
  int line;
  const char* message;
};

// clang-format off
const BadScript badScripts[] = {
    // lines, line, message
    {"vessel A\nfly A\n",                                        2, "unknown command \"fly\""},
    {"vessel A\nopen\n",                                         2, "missing argument"},
    {"vessel A\nopen A 300x\n",                                  2, "size \"300x\" is not WIDTHxHEIGHT"},
    {"vessel A\nopen A 100\n",                                   2, "size \"100\" is not WIDTHxHEIGHT"},
    {"vessel A\nopen A\nbutton 12\n",                            3, "button 12 is out of range 0..11"},
    {"vessel A\nopen A\nbutton two\n",                           3, "not a button number"},
    {"vessel A\nopen A\nbutton 1 x\n",                           3, "not an event: \"x\" (press, release, held"},
    {"vessel A\nopen A\nbutton 1 Press\n",                       3, "not an event"},
    {"frames -1\n",                                              1, "frames takes 0 to 100000 frames, not -1"},
    {"frames 1000000000\n",                                      1, "frames takes 0 to 100000 frames, not 1000000000"},
    {"frames many\n",                                            1, "not a number: \"many\""},
    {"vessel A\nopen A\nbutton -1\n",                            3, "button -1 is out of range 0..11"},
    {"vessel A\nopen A\nbutton 1 -1\n",                          3, "not an event: \"-1\""},
    {"vessel Aurora\nopen Aurora abc\n",                         2, "no vessel named Aurora abc, and \"abc\" is no size"},
    {"help fly\n",                                               1, "no command named fly (try help)"},
    {"help open now\n",                                          1, "too many arguments; usage: help [COMMAND]"},
    {"key 0x1G\n",                                               1, "not a key"},
    {"key 0x100\n",                                              1, "not a key"},
    {"key 49\n",                                                 1, "not a key: \"49\" (a scan code is written in hex"},
    {"key shift\n",                                              1, "not a key: \"shift\""},
    // A stray escape sequence is written out, not sent to the terminal.
    {"fly\x1b[A\n",                                              1, "unknown command \"fly\\x1B[A\""},
    {"state now\n",                                              1, "takes no argument"},
    {"button 0\n",                                               1, "no MFD is open"},
    {"open Nobody\n",                                            1, "no vessel named Nobody"},
    {"vessel A\nvessel a\n",                                     2, "already an object named a"},
    {"vessel A\nopen A\nmode Radar\n",                           3, "no mode named Radar"},
    {"select 7\n",                                               1, "no MFD 7"},
    {"vessel A\nopen A\ndelete A\nkey S\n",                      4, "mfd 1 was closed: its vessel A was deleted"},
    // MFDs on a vessel out of focus go with it (the focus's own move on).
    {"vessel A\nvessel B\nopen A\nopen B\ndelete B\nselect 2\n", 6, "mfd 2 was closed: its vessel B was deleted"},
    {"sheet s.png\n",                                            1, "no pictures taken yet"},
    {"# a comment\n\nload no-such.scn\n",                        3, "cannot read"},
    // 256 once cut to the 16 bits the host has for it, and to 32 bits.
    {"vessel A\nopen A 65792x256\n",                             2, "size \"65792x256\" is out of range: width and height are each 64 to 2048"},
    {"vessel A\nopen A 256x4294967552\n",                        2, "size \"256x4294967552\" is out of range"},
    {"vessel A\nopen A 63x256\n",                                2, "size \"63x256\" is out of range"},
    {"vessel A\nopen A\nclick 15\n",                             3, "button 15 is out of range 0..14 (12 PWR, 13 SEL"},
    {"vessel A\nopen A\nclick 0 1001\n",                         3, "a click is held 0 to 1000 frames, not 1001"},
    {"right-click 0 long\n",                                     1, "not a number of frames: \"long\""},
    {"click 0\n",                                                1, "no MFD is open"},
    {"pwr now\n",                                                1, "pwr takes no argument"},
    {"key-left\n",                                               1, "missing argument; usage: key-left K"},
    {"key-right shift\n",                                        1, "not a key: \"shift\""},
    {"focus Nobody\n",                                           1, "no vessel named Nobody"},
    {"planet Earth\nfocus Earth\n",                              2, "no vessel named Earth"},
    {"disable Radar\n",                                          1, "no mode named Radar"},
    {"vessel A\nopen A\ndisable Orbit\nmode Orbit\n",            4, "the mode Orbit is disabled until the focus moves"},
    {"warp 1e3\n",                                               1, "not a number: \"1e3\"; usage: warp X"},
    {"warp -2\n",                                                1, "not a number: \"-2\""},
    {"warp 0.05\n",                                              1, "time acceleration is 0.1x to 100000x, not 0.05x"},
    {"refresh 2.5\n",                                            1, "the refresh interval is 0.01 s to 2 s, not 2.5 s"},
    {"refresh\n",                                                1, "missing argument; usage: refresh S"},
    {"pause now\n",                                              1, "pause takes no argument"},
};
// clang-format on

TEST_F(PanelToolTest, BadScriptsStopAtTheFaultyLine) {
  for (const BadScript& bad : badScripts) {
    SCOPED_TRACE(bad.lines);
    freshSession();
    const ScriptRun run = runLines(*session, out, std::string(bad.lines) + "vessel Later\n");
    EXPECT_EQ(run.result, 1);
    const std::string where = "walk.pnl:" + std::to_string(bad.line) + ": ";
    EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(session->host()->objectByName("Later"), nullptr) << "the script went on";
  }
}

TEST_F(PanelToolTest, ALineTooLongIsAFaultAndAtThePromptOnlyThatLine) {
  const std::string longest = "vessel " + std::string(panel::longestLine - 7, 'x') + "\n";
  const std::string tooLong = "vessel " + std::string(panel::longestLine - 6, 'y') + "\nvessel B\n";
  ScriptRun run = runLines(*session, out, longest + tooLong);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.err, "walk.pnl:2: the line is longer than 1048576 characters\n");
  EXPECT_EQ(session->host()->vessels().size(), 1u) << "the longest line ran, the next did not";
  EXPECT_EQ(session->host()->objectByName("B"), nullptr);

  freshSession();
  run = runLines(*session, out, tooLong, true);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.err, "the line is longer than 1048576 characters\n");
  EXPECT_EQ(session->host()->vessels().size(), 1u);
  EXPECT_NE(session->host()->objectByName("B"), nullptr);
}

TEST_F(PanelToolTest, AFailedReadEndsTheRunAndTheLineItCutIsNotRun) {
  std::istringstream in("vessel A\nvessel Cut");
  // The read after "vessel Cut" fails: the input has nothing left by then.
  const auto failure = [&in] {
    return in.rdbuf()->in_avail() > 0 ? std::string() : std::string("cannot read walk.pnl: Input/output error");
  };
  std::ostringstream err;
  EXPECT_EQ(panel::runScript({in, "walk.pnl", false, failure}, *session, out, err), 1);
  EXPECT_EQ(err.str(), "cannot read walk.pnl: Input/output error\n");
  EXPECT_NE(session->host()->objectByName("A"), nullptr);
  EXPECT_EQ(session->host()->objectByName("Cut"), nullptr);
}

TEST_F(PanelToolTest, PicturesWrittenBeforeAFaultStayWhole) {
  const ScriptRun run = runLines(*session, out, "vessel A\nopen A\npicture a.png\nbutton 99\n");
  EXPECT_EQ(run.result, 1);
  ASSERT_EQ(session->pictures().size(), 1u);
  EXPECT_TRUE(fileShows(folder + "/a.png", *session->pictures()[0].image));
}

}  // namespace
