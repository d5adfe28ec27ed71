// The panel tool as its user sees it: what `state` prints after each step of
// a walk, what its pictures show, and how bad scripts are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/panel_command.h"
#include "tools/panel_picture.h"
#include "tools/panel_session.h"
#include "tools/script_runner.h"

namespace {

namespace fs = std::filesystem;
using panel::PanelLayout;
using standin::Pixel;
using standin::Surface;

constexpr Pixel white = 0xFFFFFF;

// A folder of its own for each test's files.
std::string freshFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(::testing::TempDir()) / (std::string("proxa_panel_") + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.generic_string();
}

struct ScriptRun {
  int result = 0;
  std::string out;
  std::string err;
};

ScriptRun runLines(panel::Session& session, std::ostringstream& sessionOut, const std::string& lines,
             bool interactive = false) {
  std::istringstream in(lines);
  std::ostringstream err;
  sessionOut.str("");
  ScriptRun run;
  run.result = panel::runScript({in, "walk.pnl", interactive}, session, sessionOut, err);
  run.out = sessionOut.str();
  run.err = err.str();
  return run;
}

std::map<std::string, std::string> stateOf(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return fields;
}

int countInk(const Surface& picture, const panel::Box& box, Pixel ink) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += picture.pixel(x, y) == ink;
  }
  return count;
}

// The vessel's name as the mirror writes it, on a display of its own.
std::unique_ptr<Surface> nameAlone(const std::string& name, int width, int height) {
  auto surface = std::make_unique<Surface>(width, height);
  RECT area{0, 0, width, height};
  DrawTextA(surface->dc(), name.c_str(), -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  return surface;
}

// In the display's lower right quarter every white pixel is the name's ink.
::testing::AssertionResult showsNameLowerRight(const Surface& picture, const std::string& name) {
  const PanelLayout layout = panel::panelLayout(256, 256);
  const auto expected = nameAlone(name, 256, 256);
  int ink = 0;
  for (int y = 192; y < 256; ++y) {
    for (int x = 128; x < 256; ++x) {
      const bool want = expected->pixel(x, y) == white;
      const bool got = picture.pixel(layout.display.left + x, layout.display.top + y) == white;
      if (want != got) return ::testing::AssertionFailure() << "name ink differs at (" << x << ", " << y << ")";
      ink += want;
    }
  }
  if (ink == 0) return ::testing::AssertionFailure() << "no ink for " << name;
  return ::testing::AssertionSuccess();
}

struct PngSize {
  int width = 0;
  int height = 0;
};

// Width and height from the header of a PNG file; zeros when it is none.
PngSize pngSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char head[24] = {};
  file.read(reinterpret_cast<char*>(head), sizeof head);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!file || !std::equal(signature, signature + 8, head)) return {};
  auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  return {be(16), be(20)};
}

class PanelToolTest : public ::testing::Test {
 protected:
  void SetUp() override { freshSession(); }

  // One host at a time: the old session's goes first.
  void freshSession() {
    session.reset();
    folder = freshFolder();
    session = std::make_unique<panel::Session>(out, folder);
    std::string error;
    ASSERT_TRUE(session->start(&error)) << error;
  }
  void TearDown() override { session.reset(); }

  std::string folder;
  std::ostringstream out;
  std::unique_ptr<panel::Session> session;
};

struct WalkStep {
  const char* command;
  const char* target;
  const char* remote;
  const char* status;
  const char* label0;  // the mirror's SH+ until committed, then the remote's page button
  const char* label5;  // empty while browsing, the remote's once committed
};

const WalkStep walk[] = {
    {"open Borealis", "Aurora", "1 Orbit", "browsing", "SH+", ""},
    {"button 1", "Aurora", "1 Orbit", "browsing", "SH+", ""},  // no vessel before the first
    {"button 0", "Borealis", "1 Orbit", "browsing", "SH+", ""},
    {"key S", "Cygnus", "1 Orbit", "browsing", "SH+", ""},
    {"key A", "Borealis", "1 Orbit", "browsing", "SH+", ""},
    {"button 2", "Borealis", "2 Surface", "browsing", "SH+", ""},
    {"key N", "Borealis", "3 Map", "browsing", "SH+", ""},
    {"button 3", "Borealis", "2 Surface", "browsing", "SH+", ""},
    {"button 4", "Borealis", "2 Surface", "committed", "P0+", "VS"},
    {"button 0", "Borealis", "2 Surface", "committed", "P1+", "VS"},  // the remote's page turns
    {"key S", "Borealis", "2 Surface", "committed", "P1+", "VS"},     // a key steps no vessel now
    {"save walk.scn", "Borealis", "2 Surface", "committed", "P1+", "VS"},
    {"load walk.scn", "Borealis", "2 Surface", "browsing", "SH+", ""},  // target and mode come back
};

TEST_F(PanelToolTest, WalkShowsTargetModeStatusAndLabelsAfterEachStep) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nvessel Cygnus\nplanet Earth\n").result, 0);
  int taken = 0;
  for (const WalkStep& step : walk) {
    SCOPED_TRACE(step.command);
    const std::string picture = "step" + std::to_string(++taken) + ".png";
    const ScriptRun run = runLines(*session, out, std::string(step.command) + "\nstate\npicture " + picture + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    auto state = stateOf(run.out);
    EXPECT_EQ(state["vessel"], "Borealis");
    EXPECT_EQ(state["mode"], "ProxaMFD");
    EXPECT_EQ(state["target"], step.target);
    EXPECT_EQ(state["remote"], step.remote);
    EXPECT_EQ(state["status"], step.status);
    EXPECT_EQ(state["label 0"], step.label0);
    EXPECT_EQ(state["label 5"], step.label5);
    EXPECT_EQ(state["label 11"], "");

    const Surface& image = *session->pictures().back().image;
    const PanelLayout layout = panel::panelLayout(256, 256);
    EXPECT_TRUE(showsNameLowerRight(image, step.target));
    for (int i = 0; i < panel::buttonCount; ++i) {
      const bool labelled = !state["label " + std::to_string(i)].empty();
      EXPECT_EQ(countInk(image, layout.labels[i], standin::pixelFromColour(panel::labelInk)) > 0, labelled)
          << "beside button " << i;
    }
    EXPECT_GT(countInk(image, layout.caption, standin::pixelFromColour(panel::captionInk)), 0);

    const PngSize size = pngSize(folder + "/" + picture);
    EXPECT_EQ(size.width, layout.width);
    EXPECT_EQ(size.height, layout.height);
    EXPECT_FALSE(fs::exists(folder + "/" + picture + ".partial"));
  }

  const ScriptRun sheet = runLines(*session, out, "sheet sheet.png\n");
  ASSERT_EQ(sheet.result, 0) << sheet.err;
  const PngSize size = pngSize(folder + "/sheet.png");
  const PanelLayout layout = panel::panelLayout(256, 256);
  // Thirteen pictures lie four to a row.
  EXPECT_GT(size.width, 4 * layout.width);
  EXPECT_GT(size.height, 4 * layout.height);
}

TEST_F(PanelToolTest, ADeletedTargetLeavesNoNameToShow) {
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Borealis\ndelete Aurora\nstate\npicture p.png\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(stateOf(run.out)["target"], "(none)");
  const PanelLayout layout = panel::panelLayout(256, 256);
  const panel::Box lowerRight{layout.display.left + 128, layout.display.top + 192, layout.display.right,
                              layout.display.bottom};
  EXPECT_EQ(countInk(*session->pictures().back().image, lowerRight, white), 0);
}

TEST_F(PanelToolTest, MenuListsTheMirrorsButtons) {
  const ScriptRun run = runLines(*session, out, "vessel Aurora\nopen Aurora 320x240\nmenu\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(run.out.find("0 S Next ship\n1 A Prev ship\n2 N Next MFD mode\n3 B Prev MFD mode\n4 C Commit\n"),
            std::string::npos)
      << run.out;
}

TEST_F(PanelToolTest, APromptReportsFaultsAndGoesOn) {
  const ScriptRun run = runLines(*session, out, "fly away\nvessel Aurora\n", true);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.err, "walk.pnl:1: unknown command \"fly\" (try help)\n");
  EXPECT_NE(run.out.find("proxa> "), std::string::npos);
  EXPECT_NE(session->host()->objectByName("Aurora"), nullptr);
}

struct BadScript {
  const char* lines;
  int line;
  const char* message;
};

const BadScript badScripts[] = {
    {"vessel A\nfly A\n", 2, "unknown command \"fly\""},
    {"vessel A\nopen\n", 2, "missing argument"},
    {"vessel A\nopen A 300x\n", 2, "bad size \"300x\""},
    {"vessel A\nopen A\nbutton 12\n", 3, "button 12 is out of range 0..11"},
    {"vessel A\nopen A\nbutton two\n", 3, "not a button number"},
    {"vessel A\nopen A\nbutton 1 x\n", 3, "not an event number"},
    {"frames -1\n", 1, "not a number"},
    {"key 0x1G\n", 1, "not a key"},
    {"state now\n", 1, "takes no argument"},
    {"button 0\n", 1, "no MFD is open"},
    {"open Nobody\n", 1, "no vessel named Nobody"},
    {"vessel A\nvessel a\n", 2, "already an object named a"},
    {"vessel A\nopen A\nmode Radar\n", 3, "no mode named Radar"},
    {"select 7\n", 1, "no MFD 7"},
    {"sheet s.png\n", 1, "no pictures taken yet"},
    {"# a comment\n\nload no-such.scn\n", 3, "cannot read"},
};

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

TEST_F(PanelToolTest, PicturesWrittenBeforeAFaultStayWhole) {
  const ScriptRun run = runLines(*session, out, "vessel A\nopen A\npicture a.png\nbutton 99\n");
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(pngSize(folder + "/a.png").width, panel::panelLayout(256, 256).width);
}

struct ParsedCase {
  const char* line;
  panel::Verb verb;
  const char* text;
  int number;
  int event;
  int width;
  DWORD key;
};

const ParsedCase parsedCases[] = {
    {"open Big Ship 320x200", panel::Verb::Open, "Big Ship", 0, 1, 320, 0},
    {"open Borealis", panel::Verb::Open, "Borealis", 0, 1, 256, 0},
    {"  button 3 0  # release", panel::Verb::Button, "", 3, 0, 256, 0},
    {"button 0x0B", panel::Verb::Button, "", 11, 1, 256, 0},
    {"key c", panel::Verb::Key, "", 0, 1, 256, keycode::C},
    {"key 0x1F", panel::Verb::Key, "", 0, 1, 256, 0x1F},
    {"key 49", panel::Verb::Key, "", 0, 1, 256, 49},
    {"picture my shots/a.png", panel::Verb::Picture, "my shots/a.png", 0, 1, 256, 0},
    {"frames 25", panel::Verb::Frames, "", 25, 1, 256, 0},
};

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
  }
  EXPECT_EQ(panel::parseLine("   # only a comment").kind, panel::ParsedLine::Kind::Empty);
}

TEST(PanelCommandTest, HelpListsOnlyCommandsThatAreUnderstood) {
  for (const panel::VerbHelp& row : panel::commandHelp()) {
    const std::string usage = row.usage;
    const panel::ParsedLine parsed = panel::parseLine(usage.substr(0, usage.find(' ')));
    EXPECT_EQ(parsed.error.find("unknown command"), std::string::npos) << usage;
  }
}

}  // namespace
