// Scenario files as the simulator ships them, with no mirror in them: each
// opens at the bench in the cockpit the simulator gives, and saved unchanged
// comes back as the simulator writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/panel_fixture.h"

namespace {

namespace fs = std::filesystem;
using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

const fs::path fixtures = fs::path(__FILE__).parent_path() / "fixtures" / "simulator";

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ShippedFile {
  const char* name;
  const char* note;     // printed before the load's lines, or empty
  const char* cockpit;  // what load prints after the file's path
  const char* renamed;  // the focus line as the save writes it, when it differs
  const char* saved;
};

// clang-format off
const ShippedFile shippedFiles[] = {
    {"checkout.scn", "",
     ", the cockpit of Swift\n"
     "* mfd 1 (cockpit Left): Swift, 256x256, Surface\n"
     "  mfd 2 (cockpit Right): Swift, 256x256, Map\n"
     "  mfd 3 (cockpit 3): Swift, 256x256, COM/NAV\n",
     "", ""},
    {"far_side.scn", ":15: focus: no vessel named \"Dragonfly\"; the host gives the focus to the first vessel, Lander-1",
     ", the cockpit of Lander-1\n"
     "* mfd 1 (cockpit Left): Lander-1, 256x256, Docking\n"
     "  mfd 2 (cockpit Right): Lander-1, 256x256, Align Planes\n",
     "  Ship Dragonfly\r\n", "  Ship Lander-1\r\n"},
    {"rendezvous.scn", "",
     ", the cockpit of Chaser\n"
     "* mfd 1 (cockpit Left): Chaser, 256x256, Transfer\n"
     "  mfd 2 (cockpit Right): Chaser, 256x256, Sync Orbit\n"
     "  mfd 3 (cockpit 3): Chaser, 256x256, HSI\n"
     "  mfd 4 (cockpit 4): Chaser, 256x256, VOR/VTOL\n"
     "  mfd 5 (cockpit 5): Chaser, 256x256, Orbit\n",
     "", ""},
};
// clang-format on

TEST_F(PanelToolTest, EveryScenarioFileTheSimulatorShipsOpensAtTheBench) {
  for (const ShippedFile& row : shippedFiles) {
    SCOPED_TRACE(row.name);
    const std::string path = (fixtures / row.name).string();
    const ScriptRun run = runLines(*session, out, "load " + path + "\nsave back.scn\n");
    ASSERT_EQ(run.result, 0) << run.err;
    const std::string note = *row.note ? "note: " + path + row.note + "\n" : "";
    EXPECT_EQ(run.out, note + "loaded: " + path + row.cockpit + folder + "/back.scn\n");
    // The host writes the focus it gave; every other line is as it was.
    std::string expected = fileText(fixtures / row.name);
    ASSERT_FALSE(expected.empty());
    if (*row.renamed) {
      const std::size_t at = expected.find(row.renamed);
      ASSERT_NE(at, std::string::npos);
      expected.replace(at, std::string(row.renamed).size(), row.saved);
    }
    EXPECT_EQ(fileText(folder + "/back.scn"), expected);
  }
}

// In the cockpit the host gave, a mirror starts on the first vessel, and
// the file saved with it opens again on the same one, with no note now.
TEST_F(PanelToolTest, AMirrorInTheCockpitOfAFileWhoseFocusNamedNoVessel) {
  const std::string path = (fixtures / "far_side.scn").string();
  const ScriptRun run = runLines(*session, out, "load " + path + "\nmode ProxaMFD\nclick 0\nsave back.scn\n");
  ASSERT_EQ(run.result, 0) << run.err;
  const ScriptRun again = runLines(*session, out, "load back.scn\nstate\n");
  ASSERT_EQ(again.result, 0) << again.err;
  EXPECT_EQ(again.out.find("note:"), std::string::npos) << again.out;
  EXPECT_EQ(proxatest::stateOf(again.out)["vessel"], "Lander-1");
  EXPECT_EQ(proxatest::stateOf(again.out)["target"], "Lander-2");
}

}  // namespace
