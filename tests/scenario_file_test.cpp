// The simulator's own scenario files in the stand-in host: what a pilot's
// file brings up in the cockpit, the notes and errors a developer reads, and
// the file written back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "standin/host.h"
#include "standin/scenario_block.h"
#include "standin/scenario_file.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"
#include "testsupport/standard_scene.h"

namespace proxatest {
namespace {

namespace fs = std::filesystem;
using standin::Host;
using standin::ScenarioFile;

// __FILE__ names this file in tests/, so dropping the file name and then the folder leaves the
// root of the tree, where scenarios/ lies. Moving this file to another depth breaks the reads
// below.
const fs::path sourceTree = fs::path(__FILE__).parent_path().parent_path();

// Binary mode keeps CR LF as it stands, which the byte for byte comparisons need. A file that does
// not open gives an empty string, not an error.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The scene as the bench shows it: "focus F; vessels A,B; planets P;
// Left Orbit; Right ProxaMFD->Harbor/1", each cockpit MFD in the order of
// its number, a mirror with its remote display's vessel and mode.
std::string describe(Host& host) {
  std::string text = "focus " + host.nameOf(host.focus()) + "; vessels ";
  for (ObjectHandle vessel : host.vessels()) text += host.nameOf(vessel) + (vessel == host.vessels().back() ? "" : ",");
  text += "; planets";
  for (ObjectHandle planet : host.planets()) text += " " + host.nameOf(planet);
  for (int mfdId = 0; mfdId < standin::cockpit::modeButtons; ++mfdId) {
    // The cockpit's number of an MFD and the id of its panel are two different numbers: names come
    // from mfdId, everything asked of the host goes by id. A number with no panel adds nothing to
    // the text, while a panel that is switched off still adds "4 off".
    const int id = host.panelOfMfd(mfdId);
    const standin::PanelMfd* panel = host.panel(id);
    if (!panel) continue;
    text += "; " + standin::cockpitMfdName(mfdId) + " ";
    if (panel->vessel != host.focus()) text += "(not in the cockpit) ";
    // This must come before the mode is looked up, since a panel without a display has no mode to
    // name.
    if (!panel->display) {
      text += "off";
      continue;
    }
    text += host.mode(panel->mode)->name;
    // Only the first remote display is described. Where there is none, as with Orbit, the text
    // ends at the mode's name with no arrow.
    const std::vector<ExternMFD*> remote = host.externDisplaysOf(id);
    if (!remote.empty()) {
      text +=
          "->" + host.nameOf(remote.front()->GetVessel()) + "/" + std::to_string(standin::externMode(remote.front()));
    }
  }
  return text;
}

class ScenarioFileTest : public RefereedTest {
 protected:
  void SetUp() override { freshHost(); }
  // The host goes first so that a misuse during its own destruction is already recorded when the
  // base class checks the referee.
  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  // The old host is destroyed before its recorder is overwritten, because it holds a pointer to
  // it. A failed ASSERT here leaves only this function, so a caller such as load() still runs on.
  void freshHost() {
    host.reset();
    calls = testsupport::CallRecorder();  // each host a record of its own
    host = std::make_unique<Host>(&calls);
    std::string error;
    ASSERT_TRUE(testsupport::loadOwnModule(*host, nullptr, &error)) << error;
  }

  // Reads and builds the text into a fresh host; the notes are kept.
  ::testing::AssertionResult load(const std::string& text, ScenarioFile& file, const std::string& name = "t.scn") {
    // Each load starts from an empty host, so whatever a test wants from the previous one, its
    // description or its saved text, must be taken before the next call.
    freshHost();
    std::string error;
    if (!standin::parseScenarioFile(text, name, file, &error)) return ::testing::AssertionFailure() << error;
    // load() and save() share this list and each clears it first. A test that checks the notes of
    // a load has to do so before it saves.
    notes.clear();
    if (!standin::applyScenario(*host, file, nullptr, &notes, &error)) return ::testing::AssertionFailure() << error;
    host->frame();
    return ::testing::AssertionSuccess();
  }

  // With a file, the lines the host has no reason to change are taken from it; with null, the
  // scene is written as a new scenario. A refused save fails the test but still returns, so scenes
  // that should be refused call formatScenarioFile directly.
  std::string save(const ScenarioFile* from) {
    std::string text;
    std::string error;
    notes.clear();
    EXPECT_TRUE(standin::formatScenarioFile(*host, from, text, &notes, &error)) << error;
    return text;
  }

  // Members are destroyed in reverse order of declaration, so this one has to stay above host.
  testsupport::CallRecorder calls;  // outlives the host
  std::unique_ptr<Host> host;
  std::vector<std::string> notes;
};

const std::string proxaRight = "BEGIN_MFD Right\n  TYPE User\n  MODE ProxaMFD\nVESSEL Harbor\nMODE 2\nEND_MFD\n";
// The planets have no list of their own: "planets Earth Moon" in the scenes below comes from these
// two STATUS lines.
const std::string twoShips =
    "BEGIN_SHIPS\nHarbor:ISS\n  STATUS Orbiting Earth\nEND\nTern:DeltaGlider\n  STATUS Landed Moon\nEND\nEND_SHIPS\n";

// Each row is loaded, described, saved, and loaded again, and the scene must hold both times. The
// rows also show what a mirror falls back to: without a MODE line it is at 1 ("Tern/1"), and
// without a VESSEL line it shows Harbor, the focus there.
struct FileCase {
  const char* label;
  std::string text;
  const char* scene;  // describe() of the host after loading
  const char* note;   // the one note expected, or empty
  bool sameBytes;     // saved unchanged, it comes back byte for byte
};

// clang-format off
const FileCase fileCases[] = {
  {"ships only: the first vessel has the focus", twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon", "", true},
  {"a mirror on Right, the focus named", "BEGIN_FOCUS\n  Ship Tern\nEND_FOCUS\n" + proxaRight + twoShips, "focus Tern; vessels Harbor,Tern; planets Earth Moon; Right ProxaMFD->Harbor/2", "", true},
  {"blocks in another order keep their numbers", "BEGIN_MFD 3\n  TYPE Launch\nEND_MFD\n" + proxaRight + "BEGIN_MFD Left\n  TYPE COM/NAV\nEND_MFD\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Left COM/NAV; Right ProxaMFD->Harbor/2; 3 VOR/VTOL", "", true},
  {"a mode the host lacks, then a mirror", "BEGIN_MFD Left\n  TYPE User\n  MODE Radar\nVESSEL Tern\nMODE 5\nEND_MFD\n" + proxaRight + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Left off; Right ProxaMFD->Harbor/2", "t.scn:1: MFD Left stays off: this host has no mode \"Radar\"", true},
  {"a mirror followed by BEGIN_PANEL", "BEGIN_MFD 3\n  TYPE User\n  MODE ProxaMFD\nVESSEL Tern\nEND_MFD\nBEGIN_PANEL\n  MODE 3\nEND_PANEL\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; 3 ProxaMFD->Tern/1", "", false},
  {"a mirror followed by the ship list", "BEGIN_MFD Left\n  TYPE User\n  MODE ProxaMFD\nMODE 3\nEND_MFD\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Left ProxaMFD->Harbor/3", "", false},
  {"module sections that end in END", "BEGIN_ExtMFD\n  Ship Tern\nEND\nBEGIN_Radar\n  TYPE User\nEND_Radar\n" + twoShips + "BEGIN_Other\nEND\n", "focus Harbor; vessels Harbor,Tern; planets Earth Moon", "", true},
  {"CR LF, tabs, comments, lower case, no last newline", "begin_focus\r\n\tShip tern ; the pilot\r\nend_focus\r\nbegin_mfd right\r\n\tTYPE User\r\n  MODE proxamfd  \r\nVESSEL harbor\r\nMODE 2\r\nend_mfd\r\nBEGIN_SHIPS\r\nHarbor:ISS\r\n\tSTATUS Orbiting Earth\r\nEND\r\nTern\r\nend\r\nEND_SHIPS", "focus Tern; vessels Harbor,Tern; planets Earth; Right ProxaMFD->Harbor/2", "", false},
  {"a block with no TYPE stays off", "BEGIN_MFD 4\n  MODE ProxaMFD\nEND_MFD\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; 4 off", "t.scn:1: MFD 4 stays off: it has no TYPE line", true},
  // The focus the host gives when the file's names no vessel: the first.
  {"a focus that names no vessel", "BEGIN_FOCUS\n  Ship Ghost\nEND_FOCUS\n" + proxaRight + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Right ProxaMFD->Harbor/2", "t.scn:2: focus: no vessel named \"Ghost\"; the host gives the focus to the first vessel, Harbor", false},
  {"a focus that names a body", "BEGIN_FOCUS\n  Ship Earth\nEND_FOCUS\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon", "t.scn:2: focus: no vessel named \"Earth\"; the host gives the focus to the first vessel, Harbor", false},
  {"a Ship line with no name", "BEGIN_FOCUS\n  Ship\nEND_FOCUS\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon", "t.scn:2: focus: the Ship line names no vessel; the host gives the focus to the first vessel, Harbor", false},
  {"a focus section with no Ship line", "BEGIN_FOCUS\nEND_FOCUS\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon", "", true},
  // Blocks whose MFDs did not change are kept as they were read.
  {"a built-in block with a comment, a tab, lower case, a line before TYPE", "begin_mfd left ; the pilot's\n  PAGE 2\n\ttype orbit\n  PROJ Ship\nEND_MFD ; left\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Left Orbit", "", true},
  {"a mirror block with comments and tabs", "BEGIN_MFD Right ; mine\n\tTYPE User\n  MODE proxamfd\n\tVESSEL Harbor ; the station\nMODE 2\nEND_MFD\n" + twoShips, "focus Harbor; vessels Harbor,Tern; planets Earth Moon; Right ProxaMFD->Harbor/2", "", true},
  // The host's reader stops at a CR inside a line.
  {"a CR inside a STATUS line", "BEGIN_SHIPS\nHarbor:ISS\n  STATUS Orbiting Mars\r1\nEND\nEND_SHIPS\n", "focus Harbor; vessels Harbor; planets Mars", "", true},
  {"a CR inside a ship line and a mirror's line", "BEGIN_MFD Left\n  TYPE User\n  MODE ProxaMFD\nVESSEL Tern\r2\nMODE 2\rx\nEND_MFD\nBEGIN_SHIPS\nHarbor\r:ISS\nEND\nTern:X\rY\nEND\nEND_SHIPS\n", "focus Harbor; vessels Harbor,Tern; planets; Left ProxaMFD->Tern/2", "", true},
};
// clang-format on

TEST_F(ScenarioFileTest, FilesBringUpTheCockpitTheSimulatorWould) {
  for (const FileCase& row : fileCases) {
    SCOPED_TRACE(row.label);
    ScenarioFile file;
    ASSERT_TRUE(load(row.text, file));
    EXPECT_EQ(describe(*host), row.scene);
    // No note means an empty list, which is not the same as a list holding one empty string, hence
    // the two cases.
    EXPECT_EQ(notes, std::string(row.note).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.note});
    // Nothing changed: the file comes back byte for byte, apart from blocks
    // the host writes otherwise than the file had them.
    const std::string saved = save(&file);
    // Where the bytes may differ, the second load below is still the proof that nothing of the
    // scene was lost.
    if (row.sameBytes) {
      EXPECT_EQ(saved, row.text);
    }
    // And it brings up the same cockpit again.
    ScenarioFile again;
    ASSERT_TRUE(load(saved, again, "again.scn"));
    EXPECT_EQ(describe(*host), row.scene);
  }
}

TEST_F(ScenarioFileTest, OurScenariosComeBackByteForByte) {
  for (const char* name : {"station.scn", "landed.scn"}) {
    SCOPED_TRACE(name);
    const std::string text = readAll(sourceTree / "scenarios" / name);
    ASSERT_FALSE(text.empty());
    ScenarioFile file;
    ASSERT_TRUE(load(text, file, name));
    EXPECT_EQ(save(&file), text);
  }
}

TEST_F(ScenarioFileTest, TheStationScenarioShowsTwoMirrorsBrowsing) {
  ScenarioFile file;
  // load() also starts a new call recorder, so displayEvents below holds nothing from an earlier
  // host.
  ASSERT_TRUE(load(readAll(sourceTree / "scenarios" / "station.scn"), file));
  EXPECT_EQ(describe(*host),
            "focus Tern; vessels Harbor,Tern,Skua; planets Earth Moon; Left Orbit; Right ProxaMFD->Harbor/1; 3 "
            "ProxaMFD->Skua/2");
  // Opened as the simulator opens a scenario's MFDs: lines, no recall.
  for (std::string_view event : calls.displayEvents) EXPECT_NE(event, "RecallStatus");
}

TEST_F(ScenarioFileTest, ChangesAreWrittenWhereTheHostWritesThemAndTheRestIsKept) {
  const std::string text = readAll(sourceTree / "scenarios" / "station.scn");
  ScenarioFile file;
  ASSERT_TRUE(load(text, file));
  // Harbor goes, a vessel comes, the focus moves to Skua (the cockpit moves
  // with it, its mirrors made anew), and the Right one is stepped to the
  // next mode.
  ASSERT_TRUE(host->removeVessel(host->objectByName("Harbor")));
  host->addVessel("Gannet");
  // Mars is in no line of the file. It survives the reload at the end only because Gannet's STATUS
  // line is written with it.
  host->addPlanet("Mars");
  ASSERT_TRUE(host->setFocus(host->objectByName("Skua")));
  // The panel is looked up after the focus has moved, so the click reaches the cockpit of Skua.
  // The Right mirror showed Harbor in mode 1; with Harbor gone it shows Tern, and the click takes
  // it to mode 2.
  ASSERT_TRUE(host->click(host->panelOfMfd(1), 2));
  const std::string saved = save(&file);

  // Harbor's lines went, Gannet has a block at the end of the list, the
  // Ship line names Skua, the mirrors' blocks say what they show now.
  EXPECT_EQ(saved.find("Harbor:ProjectAlpha_ISS"), std::string::npos);
  EXPECT_NE(saved.find("  Ship Skua\r\n"), std::string::npos);
  // Gannet was added by name alone, so its line has no ":class". The leading END closes the vessel
  // before it, and END_SHIPS straight after shows that it is the last.
  EXPECT_NE(saved.find("END\r\nGannet\r\n  STATUS Orbiting Mars\r\nEND\r\nEND_SHIPS\r\n"), std::string::npos);
  EXPECT_NE(saved.find("BEGIN_MFD Right\r\n  TYPE User\r\n  MODE ProxaMFD\r\nVESSEL Tern\r\nMODE 2\r\nEND_MFD\r\n"),
            std::string::npos);
  // The built-in Left keeps the lines the stand-in's Orbit cannot write.
  EXPECT_NE(saved.find("BEGIN_MFD Left\r\n  TYPE Orbit\r\n  PROJ Ship\r\n"), std::string::npos);
  // Everything before the first block is as it was.
  const std::size_t firstBlock = text.find("BEGIN_MFD");
  // The offset is found in the whole text but used in the part before the first block; both start
  // at 0, and the Ship line lies in that part. The old and new names are equally long (9
  // characters with "Ship "), so firstBlock marks the same place in the saved text.
  EXPECT_EQ(saved.substr(0, firstBlock), text.substr(0, firstBlock).replace(text.find("Ship Tern"), 9, "Ship Skua"));

  // Taken now because the load below replaces the host.
  const std::string before = describe(*host);
  ScenarioFile again;
  ASSERT_TRUE(load(saved, again));
  EXPECT_EQ(describe(*host), before);
}

// The host writes the vessel that has the focus: a Ship line that named
// none is written anew, inside the file's own section, and nothing else
// changes.
TEST_F(ScenarioFileTest, TheFocusIsSavedAsTheHostGaveItInTheFilesOwnSection) {
  struct Row {
    const char* label;
    std::string focusSection;
    const char* focusTo;  // null: the focus is left as the load gave it
    const char* deleted;  // null: no vessel is deleted
    std::string savedSection;
  };
  // clang-format off
  const Row rows[] = {
      {"no vessel named, left on the first", "BEGIN_FOCUS\r\n  Ship Ghost\r\nEND_FOCUS\r\n",         nullptr, nullptr, "BEGIN_FOCUS\r\n  Ship Harbor\r\nEND_FOCUS\r\n"},
      {"no vessel named, moved",             "BEGIN_FOCUS\r\n\tShip Ghost\r\nEND_FOCUS\r\n",         "Tern",  nullptr, "BEGIN_FOCUS\r\n\tShip Tern\r\nEND_FOCUS\r\n"},
      {"no Ship line, moved",                "BEGIN_FOCUS\r\n  ; the pilot's\r\nEND_FOCUS\r\n",        "Tern",  nullptr, "BEGIN_FOCUS\r\n  ; the pilot's\r\n  Ship Tern\r\nEND_FOCUS\r\n"},
      {"no Ship line, left on the first",    "BEGIN_FOCUS\r\n  ; the pilot's\r\nEND_FOCUS\r\n",        nullptr, nullptr, "BEGIN_FOCUS\r\n  ; the pilot's\r\nEND_FOCUS\r\n"},
      {"the named focus deleted",            "BEGIN_FOCUS\r\n  Ship Tern\r\nEND_FOCUS\r\n",          "Tern",  "Tern",  "BEGIN_FOCUS\r\n  Ship Harbor\r\nEND_FOCUS\r\n"},
      {"an empty section, moved",            "BEGIN_FOCUS\r\nEND_FOCUS\r\n",                        "Tern",  nullptr, "BEGIN_FOCUS\r\n  Ship Tern\r\nEND_FOCUS\r\n"},
  };
  // clang-format on
  const std::string head = "BEGIN_DESC\r\n  Two vessels.\r\nEND_DESC\r\n";
  const std::string harbor = "Harbor:ISS\r\n  STATUS Orbiting Earth\r\nEND\r\n";
  const std::string tern = "Tern\r\nEND\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    ScenarioFile file;
    ASSERT_TRUE(load(head + row.focusSection + "BEGIN_SHIPS\r\n" + harbor + tern + "END_SHIPS\r\n", file));
    if (row.focusTo) {
      ASSERT_TRUE(host->setFocus(host->objectByName(row.focusTo)));
    }
    if (row.deleted) {
      ASSERT_TRUE(host->removeVessel(host->objectByName(row.deleted)));
    }
    const std::string focus = host->nameOf(host->focus());
    const std::string saved = save(&file);
    EXPECT_EQ(saved,
              head + row.savedSection + "BEGIN_SHIPS\r\n" + harbor + (row.deleted ? "" : tern) + "END_SHIPS\r\n");
    ScenarioFile again;
    ASSERT_TRUE(load(saved, again, "again.scn"));
    EXPECT_EQ(notes, std::vector<std::string>{});
    EXPECT_EQ(host->nameOf(host->focus()), focus);
  }
}

TEST_F(ScenarioFileTest, ABlockOfAModeTheHostLacksIsKeptWhileItsMfdStaysOff) {
  const std::string radar = "BEGIN_MFD Left\n  TYPE User\n  MODE Radar\nRANGE 40\nEND_MFD\n";
  ScenarioFile file;
  ASSERT_TRUE(load(radar + twoShips, file));
  EXPECT_EQ(save(&file), radar + twoShips);
  // Once the pilot opens another mode there, that mode's block is written.
  ASSERT_TRUE(host->selectMode(host->panelOfMfd(0), host->modeByName("Orbit")));
  // The whole old block goes, its RANGE line included. The new lines end in LF like the rest of
  // this file, whereas a scenario saved from no file gets CR LF.
  EXPECT_EQ(save(&file), "BEGIN_MFD Left\n  TYPE Orbit\nEND_MFD\n" + twoShips);
}

TEST_F(ScenarioFileTest, AHostBuiltByHandIsSavedAsANewScenario) {
  host->addVessel("Aurora");
  host->addVessel("Borealis");
  host->addPlanet("Earth");
  // The first vessel added has the focus, so moving it to the second shows that the Ship line is
  // written from the host and not from the order of the list.
  host->setFocus(host->objectByName("Borealis"));
  const int left = host->openPanel(host->focus(), 256, 256);
  ASSERT_TRUE(host->selectMode(left, host->modeByName("ProxaMFD")));
  const std::string saved = save(nullptr);
  EXPECT_NE(saved.find("BEGIN_FOCUS\r\n  Ship Borealis\r\nEND_FOCUS\r\n"), std::string::npos);
  EXPECT_NE(saved.find("BEGIN_SHIPS\r\nAurora\r\n  STATUS Orbiting Earth\r\nEND\r\nBorealis\r\n  STATUS Orbiting "
                       "Earth\r\nEND\r\nEND_SHIPS\r\n"),
            std::string::npos);
  EXPECT_TRUE(notes.empty());
  const std::string before = describe(*host);
  // The scene is compared with a fixed text first; otherwise two equally wrong descriptions would
  // pass the comparison after the reload.
  EXPECT_EQ(before, "focus Borealis; vessels Aurora,Borealis; planets Earth; Left ProxaMFD->Aurora/1");
  ScenarioFile file;
  ASSERT_TRUE(load(saved, file));
  EXPECT_EQ(describe(*host), before);
}

struct RefusedSave {
  const char* label;
  const char* vessel;  // added to a host whose focus has a mirror
  bool onOtherPanel;   // a mirror on another vessel's panel
  const char* error;
};

// clang-format off
const RefusedSave refusedSaves[] = {
  {"a vessel name with a ';'", "Tern;2", false, "cannot write the vessel \"Tern;2\": its name holds a ';', where the host's reader cuts a comment"},
  {"a vessel name with a blank", "Big Tern", false, "cannot write the vessel \"Big Tern\": its name holds a blank"},
  {"an MFD outside the cockpit", "Gannet", true, "mfd 2 on Gannet is not in the cockpit of the focus vessel Aurora; the simulator's scenarios hold only those"},
};
// clang-format on

TEST_F(ScenarioFileTest, ScenesTheFormatCannotHoldAreRefused) {
  for (const RefusedSave& row : refusedSaves) {
    SCOPED_TRACE(row.label);
    freshHost();
    host->addVessel("Aurora");
    // Aurora is the only vessel at this point and so has the focus, which puts this panel in the
    // cockpit. The vessel under test comes after it.
    ASSERT_TRUE(host->selectMode(host->openPanel(host->focus(), 256, 256), host->modeByName("ProxaMFD")));
    const ObjectHandle other = host->addVessel(row.vessel);
    if (row.onOtherPanel) {
      // An ordinary mode is enough here: the save is refused for the panel's place, on a vessel
      // without the focus, whatever it shows.
      ASSERT_TRUE(host->selectMode(host->openPanel(other, 256, 256), host->modeByName("Orbit")));
    }
    std::string text;
    std::string error;
    EXPECT_FALSE(standin::formatScenarioFile(*host, nullptr, text, nullptr, &error));
    EXPECT_EQ(error, row.error);
  }
}

TEST_F(ScenarioFileTest, APlanetNoShipIsAtIsNoted) {
  host->addPlanet("Earth");
  host->addPlanet("Mars");
  host->addVessel("Aurora");
  save(nullptr);
  // Aurora's STATUS line can name one planet and takes Earth, so Mars is left over. The save still
  // succeeds, as save() expects; the loss is only noted.
  EXPECT_EQ(notes, std::vector<std::string>{"the planet \"Mars\" is named by no ship's STATUS line: it will not come "
                                            "back when the file is loaded"});
}

std::string twelveMirrors() {
  std::string blocks;
  for (int mfdId = 0; mfdId < standin::cockpit::modeButtons; ++mfdId) {
    blocks += "BEGIN_MFD " + standin::cockpitMfdName(mfdId) + "\n  TYPE User\n  MODE ProxaMFD\nEND_MFD\n";
  }
  return blocks;
}

struct BadFile {
  const char* label;
  // A std::string, since the binary row holds a NUL. Its length is given as 19 to reach just past
  // the first one: 12 characters for the first line, then 0x7f, ELF, two more bytes and the NUL.
  // The literal is split after \x7f because the E would otherwise be read as another hex digit.
  std::string text;
  const char* error;
};

// clang-format off
const BadFile badFiles[] = {
  {"no BEGIN_SHIPS", "BEGIN_FOCUS\nShip Tern\nEND_FOCUS\n", "bad.scn:3: the file ends with no BEGIN_SHIPS section: a scenario lists its vessels there"},
  {"an empty file", "", "bad.scn:1: the file ends with no BEGIN_SHIPS section: a scenario lists its vessels there"},
  {"a ship line with no name", "BEGIN_SHIPS\n:DeltaGlider\nEND\nEND_SHIPS\n", "bad.scn:2: a ship line with no name; a vessel starts with <name>:<class>"},
  {"a vessel not closed by END", "BEGIN_SHIPS\nTern:DeltaGlider\n  STATUS Landed Moon\nEND_SHIPS\n", "bad.scn:2: the vessel \"Tern\" is not closed by END"},
  {"no END_SHIPS", "BEGIN_SHIPS\nTern\nEND\n", "bad.scn:1: BEGIN_SHIPS is not closed by END_SHIPS"},
  {"no vessel", "BEGIN_SHIPS\nEND_SHIPS\n", "bad.scn:1: BEGIN_SHIPS lists no vessel"},
  {"a vessel twice", "BEGIN_SHIPS\nTern\nEND\ntern:X\nEND\nEND_SHIPS\n", "bad.scn:4: a second vessel named \"tern\"; the first is at line 2"},
  {"a block with no END_MFD", "BEGIN_MFD Left\n  TYPE Orbit\n" + twoShips, "bad.scn:1: BEGIN_MFD Left is not closed by END_MFD"},
  {"a duplicated block", proxaRight + proxaRight + twoShips, "bad.scn:7: a second block for MFD Right; the first is at line 1"},
  {"an MFD the cockpit has not", "BEGIN_MFD 13\nEND_MFD\n" + twoShips, "bad.scn:1: BEGIN_MFD \"13\": the cockpit's MFDs are Left, Right and 3 to 12"},
  // Twelve mirrors with no VESSEL line each write the focus's name: a long
  // one would make the save many times the file.
  {"a long vessel name", twelveMirrors() + "BEGIN_SHIPS\n" + std::string(256, 'x') + ":ISS\nEND\nEND_SHIPS\n", "bad.scn:50: the vessel name \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is longer than 255 bytes, the most a name may have here"},
  {"a long body name", "BEGIN_SHIPS\nTern\n  STATUS Landed " + std::string(256, 'M') + "\nEND\nEND_SHIPS\n", "bad.scn:3: the body \"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM...\" that STATUS names is longer than 255 bytes, the most a name may have here"},
  {"a body whose name a save could not write", "BEGIN_SHIPS\nTern\n  STATUS Landed Ea:rth\nEND\nEND_SHIPS\n", "bad.scn:3: the body \"Ea:rth\" that STATUS names holds a ':'"},
  {"a binary file", std::string("BEGIN_SHIPS\n\x7f" "ELF\x02\x01\x00\x00\n", 19), "bad.scn:2: the line holds a NUL character; a scenario is plain text"},
};
// clang-format on

TEST_F(ScenarioFileTest, BadFilesAreRefusedNamingTheLine) {
  for (const BadFile& row : badFiles) {
    SCOPED_TRACE(row.label);
    ScenarioFile file;
    std::string error;
    // Parsing alone must refuse these files, before any host is touched.
    EXPECT_FALSE(standin::parseScenarioFile(row.text, "bad.scn", file, &error));
    EXPECT_EQ(error, row.error);
  }
}

// Blocks written anew may be longer than they were: a file so large that
// its save could outgrow what load reads is refused at once.
TEST_F(ScenarioFileTest, AFileNearTheLimitOfLoadIsRefusedAtLoad) {
  const std::string ships = "BEGIN_SHIPS\nTern\nEND\nEND_SHIPS\n";
  const std::string comment = "; " + std::string(1u << 20, 'x') + "\n";
  std::string text;
  while (text.size() + comment.size() + ships.size() <= platform::largestFileRead - (1u << 20)) text += comment;
  ScenarioFile file;
  std::string error;
  ASSERT_TRUE(standin::parseScenarioFile(text + ships, "big.scn", file, &error)) << error;
  text += comment;
  EXPECT_FALSE(standin::parseScenarioFile(text + ships, "big.scn", file, &error));
  EXPECT_EQ(error, "big.scn:67: the file is " + std::to_string(text.size() + ships.size()) +
                       " bytes: over 63 MiB its save could outgrow the 64 MiB that load reads");
}

TEST(ScenarioFileNames, TheCockpitsMfdsAreNamedAsScenariosNameThem) {
  EXPECT_EQ(standin::cockpitMfdName(0), "Left");
  EXPECT_EQ(standin::cockpitMfdName(1), "Right");
  EXPECT_EQ(standin::cockpitMfdName(11), "12");
  for (int id = 0; id < standin::cockpit::modeButtons; ++id) {
    // Names and numbers must be exact inverses, since describe() and the blocks' BEGIN_MFD lines
    // depend on both.
    EXPECT_EQ(standin::cockpitMfdNumber(standin::cockpitMfdName(id)), id);
  }
  // "1" and "2" are refused because those two have only the names Left and Right, and "03" because
  // a number has just one spelling.
  for (const char* name : {"1", "2", "13", "03", "", "Centre"}) EXPECT_EQ(standin::cockpitMfdNumber(name), -1) << name;
  EXPECT_TRUE(standin::isSimulatorScenario("BEGIN_DESC\nEND_DESC\n"));
  // The comment and blank line in front must not hide the first section, which here is not one of
  // the simulator's.
  EXPECT_FALSE(standin::isSimulatorScenario("; mine\n\n  BEGIN_SCENE\nEND_SCENE\n"));
}

}  // namespace
}  // namespace proxatest
