// The bench's save and load: the simulator's own scenario files and the
// bench's scene files, what a save refuses and what a refused load leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/panel_fixture.h"
#include "testsupport/png_reader.h"

namespace {

namespace fs = std::filesystem;
using platform::Surface;
using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;
using proxatest::stateOf;

TEST_F(PanelToolTest, AScenarioWithCarriageReturnsLoadsAndSavesBack) {
  const std::string lines[] = {
      "BEGIN_SCENE",     "VESSEL Aurora", "VESSEL Borealis", "END_SCENE", "BEGIN_MFD 256 256 ProxaMFD Aurora",
      "VESSEL Borealis", "MODE 2",        "END_MFD"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\r\n";
  std::ofstream(folder + "/doubled.scn", std::ios::binary) << text;
  const ScriptRun run = runLines(*session, out, "load doubled.scn\nstate\nsave back.scn\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out.rfind("loaded: " + folder +
                              "/doubled.scn, 2 vessels, 1 MFD\n"
                              "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Borealis, remote 2 Surface, "
                              "browsing\n",
                          0),
            0u)
      << run.out;
  EXPECT_EQ(stateOf(run.out)["target"], "Borealis");
  std::ifstream back(folder + "/back.scn", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()),
            "BEGIN_SCENE\n  VESSEL Aurora\n  VESSEL Borealis\nEND_SCENE\n"
            "BEGIN_MFD 256 256 ProxaMFD Aurora\n  VESSEL Borealis\n  MODE 2\nEND_MFD\n");
}

// A name that the host's reader would give back cut short is told at once,
// and a save that would lose it is refused with the reason, writing nothing.
TEST_F(PanelToolTest, ANameTheHostsReaderCutsIsToldAtOnceAndNotSaved) {
  const ScriptRun run = runLines(*session, out, "vessel Tern;2\nvessel Skua\nopen Skua\nbutton 1\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("vessel Skua")),
            "vessel Tern;2 added (1 vessel)\n"
            "note: save will refuse the name Tern;2: it holds a ';', where the host's reader cuts a line off\n");
  const ScriptRun saved = runLines(*session, out, "save cut.scene\n");
  EXPECT_EQ(saved.err, "walk.pnl:1: cannot write " + folder +
                           "/cut.scene: the name \"Tern;2\" holds a ';', where the host's reader cuts a line off\n");
  EXPECT_FALSE(fs::exists(folder + "/cut.scene"));
}

const fs::path scenarios = fs::path(__FILE__).parent_path().parent_path() / "scenarios";

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the picture holds the surface somewhere, pixel for pixel.
bool holds(const testsupport::PngImage& picture, const Surface& part) {
  for (int top = 0; top + part.height() <= picture.height; ++top) {
    for (int left = 0; left + part.width() <= picture.width; ++left) {
      bool same = true;
      for (int y = 0; y < part.height() && same; ++y) {
        for (int x = 0; x < part.width() && same; ++x) same = picture.pixel(left + x, top + y) == part.pixel(x, y);
      }
      if (same) return true;
    }
  }
  return false;
}

TEST_F(PanelToolTest, APilotsScenarioShowsItsCockpitByTheNamesOfItsBlocks) {
  const std::string station = (scenarios / "station.scn").string();
  const ScriptRun run = runLines(*session, out, "load " + station + "\nselect Left\nstate\nselect Right\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out, "loaded: " + station +
                         ", the cockpit of Tern\n"
                         "  mfd 1 (cockpit Left): Tern, 256x256, Orbit\n"
                         "* mfd 2 (cockpit Right): Tern, 256x256, ProxaMFD: target Harbor, remote 1 Orbit, browsing\n"
                         "  mfd 3 (cockpit 3): Tern, 256x256, ProxaMFD: target Skua, remote 2 Surface, browsing\n"
                         "mfd 1 is current: Tern, mode Orbit\n"
                         "mfd 1 on Tern: Orbit, the mode's display, cockpit Left, keys with left Shift\n"
                         "labels: 0 P0+, 1 PG-, 2 REF, 3 TGT, 4 ZM+, 5 ZM-\n"
                         "mfd 2 is current: Tern, target Harbor, remote 1 Orbit, browsing\n");
  EXPECT_EQ(stateOf(run.out)["mode"], "Orbit");

  // Every MFD of the cockpit is in its picture, as it shows now.
  const ScriptRun drawn = runLines(*session, out, "cockpit c.png\n");
  ASSERT_EQ(drawn.result, 0) << drawn.err;
  testsupport::PngImage picture;
  std::string error;
  ASSERT_TRUE(testsupport::readPng(folder + "/c.png", picture, &error)) << error;
  for (int id : session->host()->panelIds()) {
    SCOPED_TRACE("mfd " + std::to_string(id));
    EXPECT_TRUE(holds(picture, *session->host()->panel(id)->surface));
  }

  const ScriptRun unknown = runLines(*session, out, "select Centre\n");
  EXPECT_EQ(unknown.err, "walk.pnl:1: no MFD Centre (select takes a number, Left or Right)\n");
}

TEST_F(PanelToolTest, AScenarioSavedAtTheBenchIsTheSimulatorsFormatAgain) {
  // Unchanged, it comes back byte for byte; a mode the stand-in lacks is
  // told with its line, and its block kept.
  for (const char* name : {"station.scn", "landed.scn"}) {
    SCOPED_TRACE(name);
    const ScriptRun run = runLines(*session, out, "load " + (scenarios / name).string() + "\nsave back.scn\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(fileText(folder + "/back.scn"), fileText(scenarios / name));
  }
  // What the simulator's format cannot hold is refused, and kept in the
  // bench's own.
  const ScriptRun outside =
      runLines(*session, out, "load " + (scenarios / "station.scn").string() + "\nopen Harbor\nsave o.scn\n");
  EXPECT_EQ(
      outside.err,
      "walk.pnl:3: cannot write " + folder +
          "/o.scn: mfd 4 on Harbor is not in the cockpit of the focus vessel Tern; the simulator's scenarios hold "
          "only those (save NAME.scene writes the bench's own scene format, which keeps it)\n");
  EXPECT_FALSE(fs::exists(folder + "/o.scn"));
  const ScriptRun kept = runLines(*session, out, "save o.scene\nload o.scene\nmfds\n");
  ASSERT_EQ(kept.result, 0) << kept.err;
  EXPECT_NE(kept.out.find(": Harbor, 256x256, ProxaMFD: target Harbor, remote 1 Orbit, browsing\n"), std::string::npos)
      << kept.out;

  const ScriptRun landed = runLines(*session, out, "load " + (scenarios / "landed.scn").string() + "\n");
  EXPECT_NE(landed.out.find("note: " + (scenarios / "landed.scn").string() +
                            ":40: MFD 3 stays off: this host has no mode \"LunarRadar\"\n"),
            std::string::npos)
      << landed.out;

  // Stepped and committed, saved and loaded: the target and mode come back.
  const ScriptRun changed =
      runLines(*session, out, "click 1\nclick 3\nclick 4\nsave moved.scn\nload moved.scn\nmfds\n");
  ASSERT_EQ(changed.result, 0) << changed.err;
  EXPECT_NE(changed.out.find("* mfd 1 (cockpit Left): Peregrine, 256x256, ProxaMFD: target Kestrel, remote 9 "
                             "Transfer, browsing\n"),
            std::string::npos)
      << changed.out;
}

// A file that load refuses, for whatever reason, leaves the MFDs as they
// were: the user's work is not lost to a typing error in a file.
struct RefusedLoad {
  const char* text;
  const char* message;  // after "walk.pnl:1: FOLDER/refused.scn"
};

// clang-format off
const RefusedLoad refusedLoads[] = {
    {"BEGIN_FOCUS\r\n  Ship Tern\r\nEND_FOCUS\r\n",                            ":3: the file ends with no BEGIN_SHIPS section: a scenario lists its vessels there"},
    {"BEGIN_SCENE\nVESSEL A\nEND_SCENE\nBEGIN_MFD 256 256 Radar A\nEND_MFD\n", ":4: unknown mode \"Radar\""},
    {"BEGIN_SCENE\nVESSEL A\nEND_SCENE\nBEGIN_MFD 256 256 Orbit B\nEND_MFD\n", ":4: MFD on \"B\", which is no vessel of the scene"},
    {"BEGIN_SCENE\nVESSEL A\nVESSEL a\nEND_SCENE\n",                           ":3: the name \"a\" is taken already, at line 2"},
};
// clang-format on

TEST_F(PanelToolTest, ARefusedLoadLeavesTheSessionAsItWas) {
  const ScriptRun before = runLines(*session, out, "vessel Aurora\nopen Aurora\nbutton 4\nmfds\n");
  ASSERT_EQ(before.result, 0) << before.err;
  const std::string listed = before.out.substr(before.out.find("* mfd"));
  for (const RefusedLoad& refused : refusedLoads) {
    SCOPED_TRACE(refused.text);
    std::ofstream(folder + "/refused.scn", std::ios::binary) << refused.text;
    const ScriptRun run = runLines(*session, out, "load refused.scn\n");
    EXPECT_EQ(run.err, "walk.pnl:1: " + folder + "/refused.scn" + refused.message + "\n");
    const ScriptRun after = runLines(*session, out, "mfds\n");
    EXPECT_EQ(after.out, listed) << "committed, on Aurora, as before";
  }
}

}  // namespace
