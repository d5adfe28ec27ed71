// The bench's Launchpad: the module unticked and ticked again between
// sessions of one run, as the pilot does it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/panel_fixture.h"

namespace {

using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

TEST_F(PanelToolTest, LaunchpadOffEndsTheSessionAndTheMirrorIsGoneUntilOnBringsItBackUnderANewNumber) {
  ScriptRun run = runLines(*session, out, "vessel Tern\nopen Tern\nlaunchpad off\nmfds\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(run.out.find("session ended; ProxaMFD unloaded; a new session with no vessels\n"), std::string::npos)
      << run.out;
  EXPECT_TRUE(session->host()->vessels().empty());
  EXPECT_TRUE(session->host()->panelIds().empty()) << "the MFDs went with the session";
  EXPECT_EQ(session->host()->modeByName("ProxaMFD"), 0) << "the mode went with the module";

  run = runLines(*session, out, "vessel Tern\nopen Tern\n");
  EXPECT_EQ(run.err, "walk.pnl:2: ProxaMFD is not loaded (launchpad on loads it)\n");

  // The mode list lived on: the withdrawn number stays a gap.
  const int first = 11;
  run = runLines(*session, out, "launchpad on\nvessel Tern\nopen Tern\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(run.out.find("session ended; ProxaMFD loaded, as mode " + std::to_string(first + 1) +
                         "; a new session with no vessels\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(": ProxaMFD on Tern, 256x256"), std::string::npos) << run.out;
}

TEST_F(PanelToolTest, AScenarioLoadedWhileUntickedLeavesItsMirrorOff) {
  std::ofstream(folder + "/mirror.scn", std::ios::binary)
      << "BEGIN_MFD Left\n  TYPE User\n  MODE ProxaMFD\nEND_MFD\nBEGIN_SHIPS\nHarbor\nEND\nEND_SHIPS\n";
  const ScriptRun run = runLines(*session, out, "launchpad off\nload mirror.scn\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(run.out.find("note: " + folder + "/mirror.scn:1: MFD Left stays off: this host has no mode \"ProxaMFD\"\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(session->host()->modules().empty()) << "load made the host anew with the module as it was left";
}

struct RefusedCase {
  const char* lines;
  const char* error;
};

TEST_F(PanelToolTest, LaunchpadRefusesWhatThePilotCannotDoThere) {
  const RefusedCase cases[] = {
      {"launchpad on\n", "walk.pnl:1: ProxaMFD is loaded already\n"},
      {"launchpad maybe\n",
       "walk.pnl:1: launchpad takes off or on: untick or tick ProxaMFD on the Launchpad's Modules tab\n"},
      {"launchpad off\nlaunchpad off\n", "walk.pnl:2: ProxaMFD is unloaded already\n"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.lines);
    freshSession();
    EXPECT_EQ(runLines(*session, out, c.lines).err, c.error);
  }
}

}  // namespace
