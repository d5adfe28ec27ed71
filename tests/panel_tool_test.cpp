// The panel tool as its user sees it: what `state` prints after each step of
// a walk, what its pictures show, and how bad scripts are reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <sstream>
#include <tuple>
#include <vector>

#include "tests/refereed_test.h"
#include "testsupport/pilot_view.h"
#include "testsupport/png_reader.h"
#include "testsupport/standard_scene.h"
#include "testsupport/temp_folder.h"
#include "tools/panel_command.h"
#include "tools/panel_picture.h"
#include "tools/panel_session.h"
#include "tools/scan_codes.h"
#include "tools/script_runner.h"

namespace {

namespace fs = std::filesystem;
using panel::PanelLayout;
using platform::Pixel;
using platform::Surface;

// White has all three channels full, so the value reads the same in either channel order and can
// be compared directly; the coloured inks of labels and captions go through
// platform::pixelFromColour first.
constexpr Pixel white = 0xFFFFFF;

// What one call of runLines gave back: result is runScript's return value (0 for a run that went
// through, 1 for one stopped by a fault), out holds what the session printed during that call
// alone, and err holds the fault messages.
struct ScriptRun {
  int result = 0;
  std::string out;
  std::string err;
};

// Runs the lines as a script called walk.pnl, which is why expected faults begin with "walk.pnl:N:
// ". The session outlives the call, so vessels, MFDs and pictures carry over to the next one,
// while line numbers begin at 1 again: "select Centre" in a call of its own is reported at
// walk.pnl:1 however much ran before it.
ScriptRun runLines(panel::Session& session, std::ostringstream& sessionOut, const std::string& lines,
                   bool interactive = false) {
  std::istringstream in(lines);
  std::ostringstream err;
  // sessionOut has to be the very stream the session was built with. It is emptied first because
  // that stream gathers output over the session's whole life; otherwise run.out would begin with
  // the text of earlier calls and the exact comparisons below would fail.
  sessionOut.str("");
  ScriptRun run;
  // The fourth member of the braced argument, the check for a failed read, is left at its default
  // here; AFailedReadEndsTheRunAndTheLineItCutIsNotRun is the test that passes one. With
  // interactive set, faults are written without file and line, and the run goes on after them.
  run.result = panel::runScript({in, "walk.pnl", interactive}, session, sessionOut, err);
  run.out = sessionOut.str();
  run.err = err.str();
  return run;
}

// What `state` printed, by field: "vessel", "mode", "page" and "cockpit"
// from its first line, "target", "remote" and "status" from the mirror's,
// and "label N" for each button that has a label.
std::map<std::string, std::string> stateOf(const std::string& text) {
  // A field whose line was not printed is simply absent. Callers look fields up with operator[],
  // which yields an empty string then, so "no label on button 5" and an expected "" compare equal.
  std::map<std::string, std::string> fields;
  // "A, B, C" cut at its commas.
  const auto parts = [](const std::string& line) {
    // "target Aurora, remote 1 Orbit, browsing" becomes "target Aurora", "remote 1 Orbit" and
    // "browsing". There must be something other than blanks after each comma, since substr throws
    // when find_first_not_of finds nothing; a vessel name with a comma in it would shift the
    // fields after it.
    std::vector<std::string> found;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, ',');) found.push_back(part.substr(part.find_first_not_of(' ')));
    return found;
  };
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // In "mfd 1 on Tern: Orbit, mode page, cockpit Left, keys with left Shift" the " on " is at 5
    // and the colon at 13, so the name is the 13 - 5 - 4 = 4 characters from position 9, "Tern";
    // what follows the colon gives mode "Orbit" and page "mode page".
    const std::size_t on = line.find(" on ");
    const std::size_t colon = line.find(": ");
    // Lines such as "mfd 2 is current: Tern, ..." have no " on " and are passed over. The
    // confirmation "mfd 1: ProxaMFD on Borealis, 256x256" does match and fills in odd values, but
    // a later line overwrites an earlier one, so `state` has to come after the command under test
    // for its own line to win.
    if (line.rfind("mfd ", 0) == 0 && on != std::string::npos && colon != std::string::npos) {
      fields["vessel"] = line.substr(on + 4, colon - on - 4);
      const std::vector<std::string> rest = parts(line.substr(colon + 2));
      fields["mode"] = rest.at(0);
      fields["page"] = rest.at(1);
      fields["cockpit"] = rest.back();
    } else if (line.rfind("target ", 0) == 0) {
      const std::vector<std::string> rest = parts(line);
      // Both "target " and "remote " are seven characters long. The remote's number and name stay
      // together: "remote 2 Surface" gives "2 Surface", the form in which the walk's rows spell
      // it.
      fields["target"] = rest.at(0).substr(7);
      fields["remote"] = rest.at(1).substr(7);
      fields["status"] = rest.at(2);
    } else if (line.rfind("labels: ", 0) == 0 && line != "labels: none") {
      for (const std::string& label : parts(line.substr(8))) {
        // Cut at the first blank alone: "0 P0+" gives the field "label 0" with the value "P0+",
        // and a label that holds a blank itself would stay whole.
        const std::size_t space = label.find(' ');
        fields["label " + label.substr(0, space)] = label.substr(space + 1);
      }
    }
  }
  return fields;
}

// Counts exact matches of one colour, with right and bottom left out of the box, so a box as wide
// as 0 to 256 covers columns 0 to 255. An empty box gives 0. The box must lie within the picture,
// as nothing here clips it.
int countInk(const Surface& picture, const panel::Box& box, Pixel ink) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += picture.pixel(x, y) == ink;
  }
  return count;
}

// The vessel's name as the mirror writes it, on a display of its own.
std::unique_ptr<Surface> nameAlone(const std::string& name, int width, int height) {
  // Nothing else is drawn on this surface, so its white pixels are the name's and can serve as the
  // pattern that the tool's picture has to match.
  auto surface = std::make_unique<Surface>(width, height);
  testsupport::drawTargetName(*surface, name.c_str());
  return surface;
}

// In the display's lower right quarter every white pixel is the name's ink.
::testing::AssertionResult showsNameLowerRight(const Surface& picture, const std::string& name) {
  // The layout is that of a 256x256 MFD, so the picture passed in must be of an MFD of that size;
  // for 320x240 the offsets and the place of the name would be different.
  const PanelLayout layout = panel::panelLayout(256, 256);
  const auto expected = nameAlone(name, 256, 256);
  // The ink is counted because two areas without any white would agree pixel for pixel. The check
  // would then pass for a name that was not drawn in either of them.
  int ink = 0;
  for (int y = 192; y < 256; ++y) {
    for (int x = 128; x < 256; ++x) {
      // Pixels are compared as white or not white: whatever the remote display draws here in
      // another colour is ignored, but a white pixel of its own would count as a difference, just
      // as a missing pixel of the name does.
      const bool want = expected->pixel(x, y) == white;
      // The tool's picture has the display set inside a frame of labels and caption, so display
      // coordinates are moved by the display's corner: pixel (200, 240) of the name is looked for
      // at (display.left + 200, display.top + 240).
      const bool got = picture.pixel(layout.display.left + x, layout.display.top + y) == white;
      if (want != got) return ::testing::AssertionFailure() << "name ink differs at (" << x << ", " << y << ")";
      ink += want;
    }
  }
  if (ink == 0) return ::testing::AssertionFailure() << "no ink for " << name;
  return ::testing::AssertionSuccess();
}

// The PNG file holds exactly the picture the session kept.
::testing::AssertionResult fileShows(const std::string& path, const Surface& picture) {
  testsupport::PngImage image;
  std::string error;
  if (!testsupport::readPng(path, image, &error)) return ::testing::AssertionFailure() << error;
  // The sizes are compared before the pixels, since the loops below take their bounds from the
  // file's image and read the kept picture at the same coordinates.
  if (image.width != picture.width() || image.height != picture.height()) {
    return ::testing::AssertionFailure() << path << " is " << image.width << "x" << image.height << ", the picture "
                                         << picture.width() << "x" << picture.height();
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) != picture.pixel(x, y)) {
        return ::testing::AssertionFailure() << path << " differs from the picture at (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Works only while a test is running, as gtest has no current test outside of one; SetUp and the
// test bodies both count as inside.
std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The commands that make the standard scene, as a user types them.
std::string standardSceneScript() {
  std::string script;
  // The order of the names matters: vessels step in the order they were added, and the first one
  // added is the target a new mirror starts with. The walk below relies on Aurora, Borealis,
  // Cygnus.
  for (const char* name : testsupport::standardVessels) script += std::string("vessel ") + name + "\n";
  return script + "planet " + testsupport::standardPlanet + "\n";
}

// Gives each test a session and a scratch folder of its own. Members are destroyed in reverse
// order of declaration, so the session, declared last, goes before the stream it writes to and the
// folder it keeps files in; keep it last when adding members.
class PanelToolTest : public proxatest::RefereedTest {
 protected:
  void SetUp() override { freshSession(); }

  // One host at a time: the old session's goes first, and its files.
  void freshSession() {
    // Assigning a new session straight over the old one would not do: make_unique would build the
    // new host while the old one still lived, and the old one would be destroyed afterwards. The
    // folder is renewed the same way, since both folders are asked for under the same test name.
    session.reset();
    files.reset();
    files = std::make_unique<testsupport::TempFolder>("panel-" + testName());
    folder = files->path();
    session = std::make_unique<panel::Session>(out, folder);
    std::string error;
    // ASSERT_TRUE returns from this function alone. When that happens during SetUp, gtest does not
    // run the test's body, so a test does not meet a session that failed to start.
    ASSERT_TRUE(session->start(&error)) << error;
  }
  void TearDown() override {
    // The session ends before the base class's tear-down, which therefore runs with no session of
    // this test alive.
    session.reset();
    RefereedTest::TearDown();
  }

  std::unique_ptr<testsupport::TempFolder> files;
  std::string folder;
  // Handed both to the session, which prints to it, and to runLines, which empties and reads it. A
  // session keeps writing to this same stream after a load, so tests go on using it.
  std::ostringstream out;
  std::unique_ptr<panel::Session> session;
};

// One row of the walk: a command and what `state` has to say straight after it. The rows build on
// each other in one session, so moving or dropping a row changes what the rows below it must
// expect.
struct WalkStep {
  const char* command;
  const char* target;
  const char* remote;
  const char* status;
  std::string_view label0;  // the mirror's SH+ until committed, then the remote's page button
  std::string_view label5;  // empty while browsing, the remote's once committed
};

// While browsing the labels are the mirror's own: none on button 5.
WalkStep whileBrowsing(const char* command, const char* target, const char* remote) {
  // The label of button 0 comes from the shared table of the mirror's buttons, at the entry for
  // stepping to the next vessel, so the walk follows that table when a label is changed there.
  return {command, target, remote, "browsing", testsupport::browsingButtons[testsupport::nextVessel].label, ""};
}

WalkStep onceCommitted(const char* command, const char* target, const char* remote, const char* label0,
                       const char* label5) {
  // Once committed, the labels belong to the remote display and depend on its mode and page, so
  // the row has to spell them out: Surface shows "P0+" on button 0, then "P1+" after that button
  // has turned its page.
  return {command, target, remote, "committed", label0, label5};
}

// clang-format off
const WalkStep walk[] = {
    // command, target, remote[, label0, label5]
    whileBrowsing("open Borealis", "Aurora",   "1 Orbit"),
    whileBrowsing("button 1",      "Aurora",   "1 Orbit"),                 // no vessel before the first
    whileBrowsing("button 0",      "Borealis", "1 Orbit"),
    whileBrowsing("key S",         "Cygnus",   "1 Orbit"),
    whileBrowsing("key A",         "Borealis", "1 Orbit"),
    whileBrowsing("button 2",      "Borealis", "2 Surface"),
    whileBrowsing("key N",         "Borealis", "3 Map"),
    whileBrowsing("button 3",      "Borealis", "2 Surface"),
    onceCommitted("button 4",      "Borealis", "2 Surface", "P0+", "VS"),
    onceCommitted("button 0",      "Borealis", "2 Surface", "P1+", "VS"),  // the remote's page turns
    onceCommitted("key S",         "Borealis", "2 Surface", "P1+", "VS"),  // a key steps no vessel now
    onceCommitted("save walk.scn", "Borealis", "2 Surface", "P1+", "VS"),
    whileBrowsing("load walk.scn", "Borealis", "2 Surface"),               // target and mode come back
};
// clang-format on

TEST_F(PanelToolTest, WalkShowsTargetModeStatusAndLabelsAfterEachStep) {
  // The scene is made once and kept for the whole walk; no step starts from a fresh session.
  ASSERT_EQ(runLines(*session, out, standardSceneScript()).result, 0);
  // Counts the steps taken. It numbers the pictures step1.png to step13.png and afterwards says
  // how many files the folder should hold.
  int taken = 0;
  for (const WalkStep& step : walk) {
    SCOPED_TRACE(step.command);
    const std::string picture = "step" + std::to_string(++taken) + ".png";
    // Command, `state` and `picture` go in as one script, so the text and the picture describe the
    // same moment. If the command fails, the other two do not run and the ASSERT below shows the
    // fault.
    const ScriptRun run = runLines(*session, out, std::string(step.command) + "\nstate\npicture " + picture + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    auto state = stateOf(run.out);
    // This is the vessel the MFD is mounted on, not the mirror's target: it stays Borealis through
    // the walk while the target goes from Aurora to Cygnus and back.
    EXPECT_EQ(state["vessel"], "Borealis");
    EXPECT_EQ(state["mode"], "ProxaMFD");
    EXPECT_EQ(state["target"], step.target);
    EXPECT_EQ(state["remote"], step.remote);
    EXPECT_EQ(state["status"], step.status);
    // The lookup gives an empty string for a button without a label, which is what the rows expect
    // of button 5 while browsing.
    EXPECT_EQ(state["label 0"], step.label0);
    EXPECT_EQ(state["label 5"], step.label5);
    // Button 11 has a label in neither state: not among the mirror's own and not among those of
    // the remote's Surface mode.
    EXPECT_EQ(state["label 11"], "");

    // The newest picture is the one this step has just taken. The pictures stay with the session
    // through the walk's final load, though the MFDs are opened anew by it; the contact sheet
    // below counts on that.
    const Surface& image = *session->pictures().back().image;
    const PanelLayout layout = panel::panelLayout(256, 256);
    EXPECT_TRUE(showsNameLowerRight(image, step.target));
    for (int i = 0; i < panel::buttonCount; ++i) {
      const bool labelled = !state["label " + std::to_string(i)].empty();
      // Checked both ways: a button that `state` names a label for must have ink in its box, and
      // one without a label must have none. A label drawn beside the wrong button therefore fails
      // twice.
      EXPECT_EQ(countInk(image, layout.labels[i], platform::pixelFromColour(panel::labelInk)) > 0, labelled)
          << "beside button " << i;
    }
    EXPECT_GT(countInk(image, layout.caption, platform::pixelFromColour(panel::captionInk)), 0);

    EXPECT_TRUE(fileShows(folder + "/" + picture, image));
    // No unfinished file under the picture's name with ".partial" added may be left once the
    // command has returned.
    EXPECT_FALSE(fs::exists(folder + "/" + picture + ".partial"));
  }

  // The sheet is put together from the pictures the session still holds, so this also shows that
  // the thirteen taken above were kept.
  const ScriptRun sheet = runLines(*session, out, "sheet sheet.png\n");
  ASSERT_EQ(sheet.result, 0) << sheet.err;
  testsupport::PngImage sheetImage;
  std::string error;
  ASSERT_TRUE(testsupport::readPng(folder + "/sheet.png", sheetImage, &error)) << error;
  const PanelLayout layout = panel::panelLayout(256, 256);
  // Thirteen pictures lie four to a row.
  EXPECT_GT(sheetImage.width, 4 * layout.width);
  // Thirteen pictures at four to a row need three full rows and a fourth with a single picture.
  // Had the load dropped the earlier ones, the sheet would be a single row and too low for this.
  EXPECT_GT(sheetImage.height, 4 * layout.height);
  // The pictures, the scenario and the sheet, and nothing left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), taken + 2);
}

// Aurora, added first, has the focus and is the mirror's target, though the MFD itself is on
// Borealis. Deleting Aurora therefore takes away the target and not the MFD: the focus passes to
// Borealis and the mirror follows it there.
TEST_F(PanelToolTest, ADeletedTargetTurnsTheMirrorToTheFocusVessel) {
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Borealis\ndelete Aurora\nstate\npicture p.png\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(stateOf(run.out)["target"], "Borealis");
  const PanelLayout layout = panel::panelLayout(256, 256);
  // The same part of the display that showsNameLowerRight looks at, columns 128 to 255 and rows
  // 192 to 255, given in the picture's own coordinates. Here some white ink is enough; the shape
  // of the name is not compared.
  const panel::Box lowerRight{layout.display.left + 128, layout.display.top + 192, layout.display.right,
                              layout.display.bottom};
  EXPECT_GT(countInk(*session->pictures().back().image, lowerRight, white), 0) << "the name is written";
}

TEST_F(PanelToolTest, MenuListsTheMirrorsButtons) {
  const ScriptRun run = runLines(*session, out, "vessel Aurora\nopen Aurora 320x240\nmenu\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // A row a button: its number, the shortcut and the menu's text.
  std::string rows;
  // The expected rows are joined into one text and searched for as a whole, so they must stand in
  // the output one after another, in button order, with nothing between them. A row reads as
  // number, blank, shortcut, blank, menu text.
  for (std::size_t i = 0; i < testsupport::browsingButtons.size(); ++i) {
    const testsupport::BrowsingButton& button = testsupport::browsingButtons[i];
    rows += std::to_string(i) + ' ' + button.shortcut + ' ' + std::string(button.menuLine) + '\n';
  }
  EXPECT_NE(run.out.find(rows), std::string::npos) << run.out;
}

TEST_F(PanelToolTest, APromptReportsFaultsAndGoesOn) {
  const ScriptRun run = runLines(*session, out, "fly away\nvessel Aurora\n", true);
  // At a prompt a fault does not count against the run: the result stays 0, where the same lines
  // as a script would give 1.
  EXPECT_EQ(run.result, 0);
  // The line at fault is the one just typed: no place is named.
  EXPECT_EQ(run.err, "unknown command \"fly\" (try help)\n");
  EXPECT_NE(run.out.find("proxa> "), std::string::npos);
  // Aurora stands on the line after the faulty one, so its presence in the host shows that reading
  // went on.
  EXPECT_NE(session->host()->objectByName("Aurora"), nullptr);
}

// A script that has to stop, the line it stops at, and a part of the message that tells why. Only
// a part is given so that a row can leave out the usage hints that follow.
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
    {"vessel A\nopen A\nview\nsel\n",                            4, "sel: the stand-in host has SEL in the glass"},
    {"focus Nobody\n",                                           1, "no vessel named Nobody"},
    {"planet Earth\nfocus Earth\n",                              2, "no vessel named Earth"},
    {"disable Radar\n",                                          1, "no mode named Radar"},
    {"vessel A\nopen A\ndisable Orbit\nmode Orbit\n",            4, "the mode Orbit is disabled until the focus moves"},
};
// clang-format on

TEST_F(PanelToolTest, BadScriptsStopAtTheFaultyLine) {
  for (const BadScript& bad : badScripts) {
    SCOPED_TRACE(bad.lines);
    // Rows must not see each other's vessels and MFDs. After an earlier row "vessel A" would be a
    // fault of its own, and the rows about having no MFD open need a session that has none.
    freshSession();
    // One more good command is added after the faulty line; that the host has no vessel called
    // Later is the proof that the script stopped.
    const ScriptRun run = runLines(*session, out, std::string(bad.lines) + "vessel Later\n");
    EXPECT_EQ(run.result, 1);
    const std::string where = "walk.pnl:" + std::to_string(bad.line) + ": ";
    // The place has to stand at the very start of the messages. That also shows that no line
    // before the faulty one was complained about.
    EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(session->host()->objectByName("Later"), nullptr) << "the script went on";
  }
}

TEST_F(PanelToolTest, ALineTooLongIsAFaultAndAtThePromptOnlyThatLine) {
  // "vessel " is seven characters, so longestLine - 7 more make a line of exactly the limit, and
  // longestLine - 6 one character too many. The line's end does not count. Together the two pin
  // the limit as the last length that is still accepted.
  const std::string longest = "vessel " + std::string(panel::longestLine - 7, 'x') + "\n";
  const std::string tooLong = "vessel " + std::string(panel::longestLine - 6, 'y') + "\nvessel B\n";
  ScriptRun run = runLines(*session, out, longest + tooLong);
  EXPECT_EQ(run.result, 1);
  // The message holds the limit as a number, so a change of panel::longestLine has to be followed
  // here and in the prompt's message below.
  EXPECT_EQ(run.err, "walk.pnl:2: the line is longer than 1048576 characters\n");
  EXPECT_EQ(session->host()->vessels().size(), 1u) << "the longest line ran, the next did not";
  EXPECT_EQ(session->host()->objectByName("B"), nullptr);

  freshSession();
  // The same overlong line at a prompt: it is dropped with a message, the rest of its characters
  // are not taken for further commands, and "vessel B" after it runs. The count of one vessel
  // below rules out that a shortened name was added.
  run = runLines(*session, out, tooLong, true);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.err, "the line is longer than 1048576 characters\n");
  EXPECT_EQ(session->host()->vessels().size(), 1u);
  EXPECT_NE(session->host()->objectByName("B"), nullptr);
}

TEST_F(PanelToolTest, AFailedReadEndsTheRunAndTheLineItCutIsNotRun) {
  // The last line has no line end, so the reader reaches the end of its input in the middle of it.
  // That is how a line looks when a read breaks off, and what it says may be half of what was
  // written.
  std::istringstream in("vessel A\nvessel Cut");
  // The read after "vessel Cut" fails: the input has nothing left by then.
  const auto failure = [&in] {
    // An empty string means no failure. While characters are left, in_avail is above zero; at the
    // end of a string stream it is zero or negative, so the failure shows exactly when the reader
    // has used everything up.
    return in.rdbuf()->in_avail() > 0 ? std::string() : std::string("cannot read walk.pnl: Input/output error");
  };
  std::ostringstream err;
  // The check refers to `in` by reference, so the stream has to live until runScript returns. An
  // error of the input ends the run with 1, like a faulty command.
  EXPECT_EQ(panel::runScript({in, "walk.pnl", false, failure}, *session, out, err), 1);
  // The input's own error is written as it is, with no line number, since it is not the fault of a
  // line in the script.
  EXPECT_EQ(err.str(), "cannot read walk.pnl: Input/output error\n");
  EXPECT_NE(session->host()->objectByName("A"), nullptr);
  EXPECT_EQ(session->host()->objectByName("Cut"), nullptr);
}

TEST_F(PanelToolTest, AScenarioWithCarriageReturnsLoadsAndSavesBack) {
  const std::string lines[] = {
      "BEGIN_SCENE",     "VESSEL Aurora", "VESSEL Borealis", "END_SCENE", "BEGIN_MFD 256 256 ProxaMFD Aurora",
      "VESSEL Borealis", "MODE 2",        "END_MFD"};
  std::string text;
  // Two carriage returns before each line feed. Both have to be taken off on reading, or names and
  // numbers would end in one and "VESSEL Borealis" would match no vessel. The file is written in
  // binary so that the bytes stay just these on every platform.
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
  // Read in binary to compare the exact bytes: what is saved has plain line feeds and indented
  // entries, whatever the line ends and layout of the file that was loaded.
  std::ifstream back(folder + "/back.scn", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()),
            "BEGIN_SCENE\n  VESSEL Aurora\n  VESSEL Borealis\nEND_SCENE\n"
            "BEGIN_MFD 256 256 ProxaMFD Aurora\n  VESSEL Borealis\n  MODE 2\nEND_MFD\n");
}

TEST_F(PanelToolTest, PicturesWrittenBeforeAFaultStayWhole) {
  const ScriptRun run = runLines(*session, out, "vessel A\nopen A\npicture a.png\nbutton 99\n");
  EXPECT_EQ(run.result, 1);
  ASSERT_EQ(session->pictures().size(), 1u);
  EXPECT_TRUE(fileShows(folder + "/a.png", *session->pictures()[0].image));
}

// Left out of a row: what a line without that argument reads as.
struct ParsedCase {
  const char* line = "";
  // The rows name their verb even though there is a default, since the default is just the value
  // the struct starts with.
  panel::Verb verb = panel::Verb::Help;
  const char* text = "";
  int number = 0;
  // "button 3" without an event means a press. Verbs that take no event have to leave this value
  // as it is, and their rows check that too.
  int event = BUTTON_EVENT_PRESS;
  // "open Borealis" without a size reads as 256 wide, and "320x200" as 320. The height is not
  // compared in these rows.
  int width = 256;
  DWORD key = 0;
  // How long a click is held. "right-click 0" leaves it at 0, a click that is not held on, while
  // "click 14 1000" has the largest number accepted.
  int frames = 0;
};

// Events are bits, so names joined with a plus are added up: press 0x01 and held 0x10 make 0x11,
// the same value as the number written out in the row above. The first row also shows that blanks
// in front and a comment after the command are dropped.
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

// Digit keys follow the order on the keyboard, where 0 comes after 9: 1 is 0x02, 9 is 0x0A and 0
// is 0x0B. Names are read in either case, as "c" and "Enter" show.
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

// Names may hold blanks, so the text is what remains once the arguments at the end are taken off:
// "open Big Ship 320x200" gives the name "Big Ship" and the width 320, while "my shots/a.png"
// stays one path.
const ParsedCase otherLines[] = {
    {.line = "open Big Ship 320x200", .verb = panel::Verb::Open, .text = "Big Ship", .width = 320},
    {.line = "open Borealis", .verb = panel::Verb::Open, .text = "Borealis"},
    {.line = "picture my shots/a.png", .verb = panel::Verb::Picture, .text = "my shots/a.png"},
    {.line = "frames 25", .verb = panel::Verb::Frames, .number = 25},
    {.line = "click 14 1000", .verb = panel::Verb::Click, .number = 14, .frames = 1000},
    {.line = "right-click 0", .verb = panel::Verb::RightClick},
    {.line = "pwr", .verb = panel::Verb::Power},
    {.line = "view", .verb = panel::Verb::View},
    {.line = "focus Big Ship", .verb = panel::Verb::Focus, .text = "Big Ship"},
    {.line = "disable Surface", .verb = panel::Verb::Disable, .text = "Surface"},
};

// The tables have different lengths and so are arrays of different types; spans give them one type
// to be listed by. The rows are copied in the order given, and the spans are not needed once the
// function returns.
std::vector<ParsedCase> joined(std::initializer_list<std::span<const ParsedCase>> tables) {
  std::vector<ParsedCase> all;
  for (const auto table : tables) all.insert(all.end(), table.begin(), table.end());
  return all;
}

// Built before main runs. Variables of one source file are initialized in the order they are
// defined, so this has to stay below the three tables it copies.
const std::vector<ParsedCase> parsedCases = joined({buttonLines, keyLines, otherLines});

TEST(PanelCommandTest, ReadsEachCommandsArguments) {
  for (const ParsedCase& c : parsedCases) {
    SCOPED_TRACE(c.line);
    const panel::ParsedLine parsed = panel::parseLine(c.line);
    // A line that is not read as a command ends the test here, since its fields would have nothing
    // to say; the parser's own message is shown with it.
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.verb, c.verb);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    EXPECT_EQ(parsed.command.event, c.event);
    EXPECT_EQ(parsed.command.width, c.width);
    EXPECT_EQ(parsed.command.key, c.key);
    EXPECT_EQ(parsed.command.heldFrames, c.frames);
  }
  // A line with nothing but a comment is a kind of its own, neither a command nor an error, which
  // lets a script have such lines.
  EXPECT_EQ(panel::parseLine("   # only a comment").kind, panel::ParsedLine::Kind::Empty);
}

TEST(PanelCommandTest, HelpListsOnlyCommandsThatAreUnderstood) {
  for (const panel::VerbHelp& row : panel::commandHelp()) {
    const std::string usage = row.usage;
    // "open VESSEL [WxH]" is cut to "open"; a usage without a blank, such as "quit", is taken
    // whole because find then gives npos.
    const panel::ParsedLine parsed = panel::parseLine(usage.substr(0, usage.find(' ')));
    // The word is parsed without its arguments, so an error about a missing one is expected for
    // many rows. What must not come is the complaint that the command is unknown.
    EXPECT_EQ(parsed.error.find("unknown command"), std::string::npos) << usage;
  }
}

// Every key name and event name that help gives is understood, and names
// what help says.
TEST(PanelCommandTest, HelpNamesKeysAndEventsThatAreUnderstood) {
  std::ostringstream help;
  panel::writeHelp(help);
  const std::string text = help.str();
  const std::string keys = panel::keyNames();
  // The names are taken from keyNames, a list with commas between them, so a key added there is
  // tested without a change here.
  std::istringstream names(keys);
  int named = 0;
  for (std::string name; std::getline(names, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    SCOPED_TRACE(name);
    const panel::ParsedLine parsed = panel::parseLine("key " + name);
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    // There and back: the name is read as a scan code, and the code must give the same name again.
    // A key with two names would have to be listed under the one that keyName returns.
    EXPECT_EQ(panel::keyName(parsed.command.key), name);
    EXPECT_NE(text.find(name), std::string::npos);
    ++named;
  }
  // Guards against a loop that tested nothing: an empty list of names would otherwise pass.
  EXPECT_GT(named, 20);
  const std::pair<const char*, int> events[] = {{"press (0x01)", 0x01},         {"release (0x04)", 0x04},
                                                {"held (0x10)", 0x10},          {"right-press (0x02)", 0x02},
                                                {"right-release (0x08)", 0x08}, {"right-held (0x20)", 0x20}};
  for (const auto& [written, event] : events) {
    SCOPED_TRACE(written);
    EXPECT_NE(text.find(written), std::string::npos);
    // Takes the characters before the blank: in "press (0x01)" it is at 5, which leaves "press".
    // The full text with its number is what help must print, and the name alone is what a script
    // types.
    const std::string name(written, std::string_view(written).find(' '));
    const panel::ParsedLine parsed = panel::parseLine("button 0 " + name);
    ASSERT_EQ(parsed.kind, panel::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.event, event);
    // The other direction, from the bit back to the name that the status lines print.
    EXPECT_EQ(panel::eventName(event), name);
  }
}

// help tells the pilot's commands, which go through the host's cockpit,
// from the raw ones, which go straight to the MFD's mode.
TEST(PanelCommandTest, HelpTellsThePilotsCommandsFromTheRawOnes) {
  std::ostringstream help;
  panel::writeHelp(help);
  std::map<std::string, std::string> headingOf;
  std::istringstream lines(help.str());
  std::string heading;
  // Headings end with a colon; the notes after the commands do not.
  for (std::string line; std::getline(lines, line) && !line.empty() && (line[0] == ' ' || line.back() == ':');) {
    // A line that does not begin with a blank opens a new group. A command's line is indented by
    // two, so its name runs from position 2 to the next blank: in "  pwr ..." that is at 5, which
    // gives three characters. emplace keeps the first heading if a name comes up again.
    if (line[0] != ' ') heading = line;
    else headingOf.emplace(line.substr(2, line.find(' ', 2) - 2), heading);
  }
  const std::string cockpit = "the pilot's, through the host's cockpit, which keeps some buttons and keys:";
  const std::string raw = "raw, straight to the current MFD's mode, as a vessel's code sends them:";
  for (const char* name :
       {"click", "right-click", "pwr", "sel", "mnu", "key-left", "key-right", "view", "panel", "focus", "disable"}) {
    EXPECT_EQ(headingOf[name], cockpit) << name;
  }
  EXPECT_EQ(headingOf["button"], raw);
  EXPECT_EQ(headingOf["key"], raw);
  // The count falls short if reading stopped before the last group or if two rows had the same
  // name, so it shows that the whole list was sorted into groups.
  EXPECT_EQ(headingOf.size(), panel::commandHelp().size());
  EXPECT_NE(help.str().find("the host keeps PWR, SEL, MNU"), std::string::npos);
}

// What the user reads after each button and key: target, remote mode,
// status, and what took the input.
TEST_F(PanelToolTest, EachButtonAndKeySaysWhatTookIt) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Borealis\n").result, 0);
  // The steps form one story, each starting from where the one before ended. Until button 4
  // commits, the mirror uses an input or nobody does; after it, inputs are passed on and the line
  // also says whether the remote used them. With "mode Orbit" the mirror is gone, so target and
  // remote vanish from the lines.
  const std::pair<const char*, const char*> steps[] = {
      {"button 0", "target Borealis, remote 1 Orbit, browsing; button 0 press: used by the mirror"},
      {"button 0 release", "target Borealis, remote 1 Orbit, browsing; button 0 release: not used"},
      {"button 7", "target Borealis, remote 1 Orbit, browsing; button 7 press: not used"},
      {"key A", "target Aurora, remote 1 Orbit, browsing; key A: used by the mirror"},
      {"key 1", "target Aurora, remote 1 Orbit, browsing; key 1: not used"},
      {"key N", "target Aurora, remote 2 Surface, browsing; key N: used by the mirror"},
      {"button 4", "target Aurora, remote 2 Surface, committed; button 4 press: used by the mirror"},
      {"button 0", "target Aurora, remote 2 Surface, committed; button 0 press: passed on, the remote used it"},
      // The mirror closes each press it passes on: a release of the user's
      // own stays with it.
      {"button 0 release", "target Aurora, remote 2 Surface, committed; button 0 release: not used"},
      {"button 9", "target Aurora, remote 2 Surface, committed; button 9 press: passed on, the remote did not use it"},
      {"key S", "target Aurora, remote 2 Surface, committed; key S: passed on, the remote used it"},
      {"key esc", "target Aurora, remote 0 off, committed; key esc: passed on, the remote used it"},
      {"mode Orbit", "mode Orbit"},
      {"key S", "mode Orbit; key S: used by the display"},
      {"button 7", "mode Orbit; button 7 press: not used"},
  };
  for (const auto& [command, status] : steps) {
    SCOPED_TRACE(command);
    const ScriptRun run = runLines(*session, out, std::string(command) + "\n");
    // An input that nobody uses is no fault: "not used" comes with the result 0, so a script goes
    // on after it.
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, status ? "mfd 1: " + std::string(status) + "\n" : "");
  }
}

// The pilot's inputs go through the host's cockpit: a click is pressed
// and held, never let go; PWR, SEL, MNU, Shift+esc and f1 are the host's.
// Each line tells the MFD as it is after the input.
TEST_F(PanelToolTest, ThePilotsInputsGoThroughTheCockpit) {
  // Aurora is added first and so has the focus, which puts an MFD opened on it into the cockpit as
  // the left one. The pilot's commands below need that, as they act on the cockpit and not on the
  // MFD's mode directly.
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Aurora\n").result, 0);
  // clang-format off
  const std::pair<const char*, const char*> steps[] = {
      {"click 4",         "mfd 1: target Aurora, remote 1 Orbit, committed; click 4: used by the mirror"},
      // The mirror closes the press it passes on; the cockpit then sends a
      // held event a frame.
      {"click 0 3",       "mfd 1: target Aurora, remote 1 Orbit, committed; click 0 held 3 frames: passed on, the remote used it (it got press+held, release, held x3)"},
      {"right-click 1 1", "mfd 1: target Aurora, remote 1 Orbit, committed; right-click 1 held 1 frame: passed on, the remote did not use it (it got right-press+right-held, right-held)"},
      // PWR twice: a new mirror, which starts over.
      {"pwr",             "mfd 1: mode off; pwr: the host's: the MFD closed"},
      {"pwr",             "mfd 1: target Aurora, remote 1 Orbit, browsing; pwr: the host's: the MFD opened in ProxaMFD"},
      {"click 0",         "mfd 1: target Borealis, remote 1 Orbit, browsing; click 0: used by the mirror"},
      {"click 12",        "mfd 1: mode off; click 12 (PWR): the host's: the MFD closed"},
      {"click 12",        "mfd 1: target Aurora, remote 1 Orbit, browsing; click 12 (PWR): the host's: the MFD opened in ProxaMFD"},
      {"sel",             "mfd 1: target Aurora, remote 1 Orbit, browsing, mode-select page; sel: the host's: the mode-select page"},
      {"click 0",         "mfd 1: target Aurora, remote 1 Orbit, browsing, mode-select page; click 0: not used"},
      // On the mode-select page a key picks the mode that has it.
      {"key-left S",      "mfd 1: mode Surface; key-left S: the host's: Surface opened, back to the mode"},
      {"mnu",             "mfd 1: mode Surface, menu page; mnu: the host's: the menu page"},
      {"mnu",             "mfd 1: mode Surface; mnu: the host's: back to the mode"},
      {"key-left f1",     "mfd 1: mode Surface, mode-select page; key-left f1: the host's: the mode-select page"},
      {"key-left O",      "mfd 1: mode Orbit; key-left O: the host's: Orbit opened, back to the mode"},
      {"mode ProxaMFD",   "mfd 1: target Aurora, remote 1 Orbit, browsing"},
      {"key-left S",      "mfd 1: target Borealis, remote 1 Orbit, browsing; key-left S: used by the mirror"},
      {"click 4",         "mfd 1: target Borealis, remote 1 Orbit, committed; click 4: used by the mirror"},
      // Shift+esc closes the MFD, as PWR does.
      {"key-left esc",    "mfd 1: mode off; key-left esc: the host's: the MFD closed"},
      {"key-right S",     "key-right S: not used: the cockpit of Aurora has no MFD 1 (right)"},
  };
  // clang-format on
  for (const auto& [command, shown] : steps) {
    SCOPED_TRACE(command);
    const ScriptRun run = runLines(*session, out, std::string(command) + "\n");
    // This holds for the last step as well: a key for a right MFD that the cockpit does not have
    // is told as not used, not as a fault.
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, shown ? std::string(shown) + "\n" : "");
  }
}

// The left Shift reaches MFD 0 of the focus vessel's cockpit and the right
// one MFD 1, whichever MFD is current; an MFD out of the cockpit gets none.
TEST_F(PanelToolTest, ShiftKeysReachTheirOwnMfdOnly) {
  // The first two MFDs are on the focus vessel and become the cockpit's left and right; the third,
  // on Borealis, is outside it but is the current one. That makes it visible that Shift keys go by
  // place in the cockpit and not by which MFD is selected.
  const ScriptRun run = runLines(*session, out,
                                 "vessel Aurora\nvessel Borealis\nopen Aurora\nopen Aurora\nopen Borealis\n"
                                 "key-left S\nkey-right S\nkey-right S\nmfds\nstate\nselect 1\nstate\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // The right MFD gets the key twice and is at Borealis both times, as there is no vessel after it
  // to step to. The third still has Aurora as its target, which shows that neither Shift key
  // reached it.
  const std::string rows =
      "mfd 1: target Borealis, remote 1 Orbit, browsing; key-left S: used by the mirror\n"
      "mfd 2: target Borealis, remote 1 Orbit, browsing; key-right S: used by the mirror\n"
      "mfd 2: target Borealis, remote 1 Orbit, browsing; key-right S: used by the mirror\n"
      "  mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Borealis, remote 1 Orbit, browsing\n"
      "  mfd 2 (cockpit Right): Aurora, 256x256, ProxaMFD: target Borealis, remote 1 Orbit, browsing\n"
      "* mfd 3: Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n";
  // Searched for as one block, from the line that opened the third MFD to the line of `state`, so
  // no further message can hide between the keys and the listing.
  EXPECT_NE(run.out.find("mfd 3: ProxaMFD on Borealis, 256x256\n" + rows +
                         "mfd 3 on Borealis: ProxaMFD, mode page, not in the cockpit\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("mfd 1 on Aurora: ProxaMFD, mode page, cockpit Left, keys with left Shift\n"),
            std::string::npos)
      << run.out;
}

// A view switch, a panel switch, a change of focus and PWR off and on each
// make the cockpit's display objects anew: a committed mirror there starts
// over, and what the tool tells, draws and saves is the new one. An MFD out
// of the cockpit keeps its mirror.
TEST_F(PanelToolTest, TheCockpitsMirrorsStartOverWhenTheHostMakesThemAnew) {
  // The MFD on Borealis is committed at once and then left alone. It is the one to compare with:
  // while the cockpit's mirror starts over in the steps below, this one must still be committed
  // when the list shows it.
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Aurora\nopen Borealis\nbutton 4\nselect 1\n")
                .result,
            0);
  const std::pair<const char*, const char*> steps[] = {
      {"view",
       "view: 2D panel\n"
       "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"},
      {"panel",
       "panel: the next 2D panel\n"
       "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"},
      // The cockpit's MFDs move to the vessel with the focus, where mfd 2 was
      // already, and only they are made anew.
      {"focus Borealis",
       "focus: Borealis\n"
       "* mfd 1 (cockpit Left): Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"
       "  mfd 2 (cockpit Right): Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, committed\n"},
      {"pwr\npwr",
       "mfd 1: mode off; pwr: the host's: the MFD closed\n"
       "mfd 1: target Aurora, remote 1 Orbit, browsing; pwr: the host's: the MFD opened in ProxaMFD\n"},
  };
  for (const auto& [command, shown] : steps) {
    SCOPED_TRACE(command);
    // Each step begins by moving the cockpit's mirror away from its starting state, to Borealis
    // and committed. This relies on the step before having left it browsing at Aurora, since a
    // committed mirror would pass button 0 on.
    const ScriptRun commit = runLines(*session, out, "button 0\nbutton 4\n");
    ASSERT_EQ(commit.result, 0) << commit.err;
    // Without this the check below would prove little: a mirror that had not been committed would
    // look the same before and after the host made it anew.
    ASSERT_NE(commit.out.find("target Borealis, remote 1 Orbit, committed; button 4"), std::string::npos) << commit.out;
    const ScriptRun run = runLines(*session, out, std::string(command) + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, shown);
  }
  const ScriptRun drawn = runLines(*session, out, "picture p.png\nsave s.scn\n");
  ASSERT_EQ(drawn.result, 0) << drawn.err;
  // The picture has to come from the new mirror: it shows Aurora, where the one that was replaced
  // had Borealis as its target.
  EXPECT_TRUE(showsNameLowerRight(*session->pictures().back().image, "Aurora"));
  // In the saved block the first line names the vessel the MFD is on, Borealis since the focus
  // moved there, and the VESSEL line inside it names the target.
  std::ifstream saved(folder + "/s.scn", std::ios::binary);
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>())
                .find("BEGIN_MFD 256 256 ProxaMFD Borealis\n  VESSEL Aurora\n  MODE 1\nEND_MFD\n"),
            std::string::npos);
}

// An MFD switched off draws nothing of its mode: no picture, no labels.
TEST_F(PanelToolTest, AnMfdSwitchedOffIsBlank) {
  const ScriptRun run = runLines(*session, out, "vessel Aurora\nopen Aurora\npwr\npicture off.png\n");
  ASSERT_EQ(run.result, 0) << run.err;
  const Surface& image = *session->pictures().back().image;
  const PanelLayout layout = panel::panelLayout(256, 256);
  // The whole display is searched and not just the corner, so neither the name nor white ink of
  // the remote's picture may remain.
  EXPECT_EQ(countInk(image, layout.display, white), 0);
  for (int i = 0; i < panel::buttonCount; ++i) {
    EXPECT_EQ(countInk(image, layout.labels[i], platform::pixelFromColour(panel::labelInk)), 0) << i;
  }
}

// A disabled mode is refused until the focus moves: the mirror's MD+ cannot
// step to it, and the cockpit's MFDs in it close.
TEST_F(PanelToolTest, ADisabledModeIsRefusedUntilTheFocusMoves) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Aurora\nopen Borealis\nselect 1\n").result,
            0);
  // The mirror's mode number is asked of the host instead of being written out, and since the
  // expected texts contain it, the table holds std::string and not literals as the others do.
  const std::string own = std::to_string(session->host()->modeByName("ProxaMFD"));
  const std::pair<std::string, std::string> steps[] = {
      {"disable Surface",
       "disable: Surface (mode 2) is refused until the focus moves\n"
       "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"},
      {"click 2", "mfd 1: target Aurora, remote 1 Orbit, browsing; click 2: used by the mirror\n"},
      {"disable ProxaMFD", "disable: ProxaMFD (mode " + own +
                               ") is refused until the focus moves\n* mfd 1 (cockpit Left): Aurora, 256x256, off\n"},
      {"mfds",
       "* mfd 1 (cockpit Left): Aurora, 256x256, off\n"
       "  mfd 2: Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"},
      {"pwr", "mfd 1: mode off; pwr: the host's: nothing changed\n"},
      {"focus Borealis\nselect 2\nclick 2",
       "focus: Borealis\n"
       "* mfd 1 (cockpit Left): Borealis, 256x256, off\n"
       "  mfd 2 (cockpit Right): Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"
       "mfd 2 is current: Borealis, target Aurora, remote 1 Orbit, browsing\n"
       "mfd 2: target Aurora, remote 2 Surface, browsing; click 2: used by the mirror\n"},
  };
  // Two steps press the same button with different results. With Surface disabled, click 2 is used
  // but the remote stays at Orbit; after the focus has moved it reaches "2 Surface". The MFD that
  // was closed stays off through the move, and one outside the cockpit keeps its mirror although
  // its mode is refused.
  for (const auto& [command, shown] : steps) {
    SCOPED_TRACE(command);
    const ScriptRun run = runLines(*session, out, command + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, shown);
  }
}

// A mirror whose remote display shows a mirror of its own: the labels read
// the same while the outer one browses and once it is committed; state
// tells the two apart all the same.
TEST_F(PanelToolTest, StateKnowsTheCommitWhenTheRemoteShowsAMirror) {
  const int own = session->host()->modeByName("ProxaMFD");
  // MODE is given the mirror's own number, so the remote display opens a mirror inside the mirror.
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the load reads it.
  std::ofstream(folder + "/nested.scn") << "BEGIN_SCENE\nVESSEL Aurora\nVESSEL Borealis\nEND_SCENE\n"
                                           "BEGIN_MFD 256 256 ProxaMFD Aurora\nVESSEL Borealis\nMODE "
                                        << own << "\nEND_MFD\n";
  const std::string remote = std::to_string(own) + " ProxaMFD";
  // A command, the status of the outer mirror after it, and the outer mirror's target. The target
  // stays Borealis in the last row because that button goes to the inner mirror.
  const std::tuple<const char*, const char*, const char*> steps[] = {
      {"load nested.scn", "browsing", "Borealis"},
      {"button 4", "committed", "Borealis"},
      // Passed on: the inner mirror steps to the next vessel, which is none.
      {"button 1", "committed", "Borealis"},
  };
  for (const auto& [command, status, target] : steps) {
    SCOPED_TRACE(command);
    const ScriptRun run = runLines(*session, out, std::string(command) + "\nstate\n");
    ASSERT_EQ(run.result, 0) << run.err;
    auto state = stateOf(run.out);
    EXPECT_EQ(state["status"], status);
    EXPECT_EQ(state["target"], target);
    EXPECT_EQ(state["remote"], remote);
    // The same label in all three steps: first the outer mirror's own, then the inner one's, which
    // has the same text. The status can therefore not be worked out from the labels.
    EXPECT_EQ(state["label 4"], testsupport::browsingButtons[testsupport::commit].label);
  }
  // Pressed once more, to see in the status line that the button was passed on and that the inner
  // mirror used it.
  const ScriptRun commit = runLines(*session, out, "button 1\n");
  EXPECT_EQ(commit.out, "mfd 1: target Borealis, remote " + remote +
                            ", committed; button 1 press: passed on, the remote used it\n");
}

TEST_F(PanelToolTest, AnMfdWhoseVesselIsDeletedSaysSo) {
  // Two MFDs that differ in vessel, size and mode, so the list shows which one was closed. The one
  // on Borealis is the current MFD when its vessel is deleted, and it stays current: the star
  // remains on it, and `state` tells why it is closed.
  const ScriptRun run = runLines(*session, out,
                                 "vessel Aurora\nvessel Borealis\nopen Aurora 320x240\nmode Orbit\n"
                                 "open Borealis\nbutton 4\ndelete Borealis\nmfds\nstate\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(run.out.find("vessel Borealis deleted, and with it mfd 2 (1 vessel left)\n"
                         "  mfd 1 (cockpit Left): Aurora, 320x240, Orbit\n"
                         "* mfd 2: closed, its vessel Borealis was deleted\n"
                         "mfd 2: closed, its vessel Borealis was deleted\n"),
            std::string::npos)
      << run.out;

  // The session can still be used afterwards: the other MFD keeps its number, takes a mode and a
  // button, and the closed one stays in the list as number 2.
  const ScriptRun listed = runLines(*session, out, "select 1\nmode ProxaMFD\nbutton 2\nmfds\n");
  ASSERT_EQ(listed.result, 0) << listed.err;
  EXPECT_NE(
      listed.out.find("* mfd 1 (cockpit Left): Aurora, 320x240, ProxaMFD: target Aurora, remote 2 Surface, browsing\n"
                      "  mfd 2: closed, its vessel Borealis was deleted\n"),
      std::string::npos)
      << listed.out;

  // A fresh host from a scenario forgets them.
  const ScriptRun loaded = runLines(*session, out, "save s.scn\nload s.scn\nmfds\n");
  // A closed MFD does not stand in the way of saving.
  ASSERT_EQ(loaded.result, 0) << loaded.err;
  EXPECT_EQ(loaded.out.find("closed"), std::string::npos) << loaded.out;
}

// Asking for the list with nothing open is answered with a hint and is no fault, unlike a button
// or a picture command that needs an MFD.
TEST_F(PanelToolTest, NoMfdsToList) {
  const ScriptRun run = runLines(*session, out, "mfds\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out, "no MFD is open (open VESSEL opens one)\n");
}

// A last word that looks like a size but is none: the vessel's name when
// there is such a vessel, else a bad size.
TEST_F(PanelToolTest, ANameMayEndInANumber) {
  // "Apollo 13" is a vessel, so its last word stays part of the name; in the third command the
  // last word is a real size and is taken off before the vessel is looked up.
  const ScriptRun run = runLines(*session, out, "vessel Apollo 13\nopen Apollo 13\nopen Apollo 13 320x200\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out,
            "vessel Apollo 13 added (1 vessel)\nmfd 1: ProxaMFD on Apollo 13, 256x256\n"
            "mfd 2: ProxaMFD on Apollo 13, 320x200\n");
  // No vessel has this name, so the message is about the number as a size. A last word such as
  // "abc" is told differently, as the rows of bad scripts show: there the missing vessel is named
  // first.
  const ScriptRun bad = runLines(*session, out, "open Apollo 14\n");
  EXPECT_EQ(bad.err, "walk.pnl:1: size \"14\" is not WIDTHxHEIGHT, such as 320x240\n");
}

// Quiet, a script's output is what it asks for: no confirmations, no
// paths, no lines after inputs; notes still come.
TEST_F(PanelToolTest, AQuietSessionPrintsOnlyWhatIsAskedFor) {
  // Set on the session and not on the run, so it holds for the commands of later calls too.
  session->setQuiet(true);
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel A;B\nopen Aurora\nbutton 0\nframes 2\npicture q.png\nmfds\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // Vessels, MFD, button, frames and picture leave no line of their own. That button 0 did its
  // work is seen in the list, where the target has moved on to A;B.
  EXPECT_EQ(run.out,
            "note: save will refuse the name A;B: it holds a ';', where the host's reader cuts a line off\n"
            "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target A;B, remote 1 Orbit, browsing\n");
  EXPECT_TRUE(fs::exists(folder + "/q.png"));
}

// help COMMAND tells one command and the notes that concern it; exit and q
// end the session as quit does.
TEST_F(PanelToolTest, HelpTellsOneCommandAndExitEndsTheSession) {
  ScriptRun run = runLines(*session, out, "help button\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // The usage line has to come first, followed at once by the description.
  EXPECT_EQ(run.out.rfind("usage: button N [EVENT]\nbutton N (0-11) of the current MFD", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("button events: press (0x01)"), std::string::npos) << run.out;
  // The notes about key names are left out, since button takes no key.
  EXPECT_EQ(run.out.find("keys: a letter"), std::string::npos) << run.out;
  // q is another name of quit, so its help is shown under the name quit.
  run = runLines(*session, out, "help q\n");
  EXPECT_EQ(run.out, "usage: quit\nend the session (exit and q too)\n") << run.out;
  for (const char* quit : {"exit", "q", "quit"}) {
    // The line after the word that ends the session must not run, and ending in this way counts as
    // success.
    run = runLines(*session, out, std::string(quit) + "\nvessel Later\n");
    EXPECT_EQ(run.result, 0) << quit;
    EXPECT_EQ(session->host()->objectByName("Later"), nullptr) << quit;
  }
}

// A name that the host's reader would give back cut short is told at once,
// and a save that would lose it is refused with the reason, writing nothing.
TEST_F(PanelToolTest, ANameTheHostsReaderCutsIsToldAtOnceAndNotSaved) {
  const ScriptRun run = runLines(*session, out, "vessel Tern;2\nvessel Skua\nopen Skua\nbutton 1\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // Cut off before the second vessel's line, so that just the answer to the first command is
  // compared. The vessel is added all the same: the note warns and does not refuse.
  EXPECT_EQ(run.out.substr(0, run.out.find("vessel Skua")),
            "vessel Tern;2 added (1 vessel)\n"
            "note: save will refuse the name Tern;2: it holds a ';', where the host's reader cuts a line off\n");
  const ScriptRun saved = runLines(*session, out, "save cut.scene\n");
  EXPECT_EQ(saved.err, "walk.pnl:1: cannot write " + folder +
                           "/cut.scene: the name \"Tern;2\" holds a ';', where the host's reader cuts a line off\n");
  // The refusal comes with no file left behind, so a script cannot go on to load a scene with a
  // shortened name.
  EXPECT_FALSE(fs::exists(folder + "/cut.scene"));
}

// --- the simulator's own scenario files at the bench ------------------------

const fs::path scenarios = fs::path(__FILE__).parent_path().parent_path() / "scenarios";

// Read in binary, so carriage returns count in a comparison. A file that cannot be opened gives an
// empty string.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the picture holds the surface somewhere, pixel for pixel.
bool holds(const testsupport::PngImage& picture, const Surface& part) {
  // Tries each position at which the part fits completely. A part larger than the picture fits
  // nowhere and gives false without a pixel being read.
  for (int top = 0; top + part.height() <= picture.height; ++top) {
    for (int left = 0; left + part.width() <= picture.width; ++left) {
      bool same = true;
      // `same` is also a condition of both inner loops, so a position is given up at its first
      // wrong pixel; that keeps the search over so many positions bearable.
      for (int y = 0; y < part.height() && same; ++y) {
        for (int x = 0; x < part.width() && same; ++x) same = picture.pixel(left + x, top + y) == part.pixel(x, y);
      }
      if (same) return true;
    }
  }
  return false;
}

TEST_F(PanelToolTest, APilotsScenarioShowsItsCockpitByTheNamesOfItsBlocks) {
  // After the load the right MFD is the current one, so selecting the left one first shows a real
  // change. `state` stands between the two selections and describes the left MFD.
  const std::string station = (scenarios / "station.scn").string();
  const ScriptRun run = runLines(*session, out, "load " + station + "\nselect Left\nstate\nselect Right\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out, "loaded: " + station +
                         ", the cockpit of Tern\n"
                         "  mfd 1 (cockpit Left): Tern, 256x256, Orbit\n"
                         "* mfd 2 (cockpit Right): Tern, 256x256, ProxaMFD: target Harbor, remote 1 Orbit, browsing\n"
                         "  mfd 3 (cockpit 3): Tern, 256x256, ProxaMFD: target Skua, remote 2 Surface, browsing\n"
                         "mfd 1 is current: Tern, mode Orbit\n"
                         "mfd 1 on Tern: Orbit, mode page, cockpit Left, keys with left Shift\n"
                         "labels: 0 P0+, 1 PG-, 2 REF, 3 TGT, 4 ZM+, 5 ZM-\n"
                         "mfd 2 is current: Tern, target Harbor, remote 1 Orbit, browsing\n");
  // The lines of `select` also begin with "mfd 1", but they have no " on " and do not disturb what
  // stateOf reads.
  EXPECT_EQ(stateOf(run.out)["mode"], "Orbit");

  // Every MFD of the cockpit is in its picture, as it shows now.
  const ScriptRun drawn = runLines(*session, out, "cockpit c.png\n");
  ASSERT_EQ(drawn.result, 0) << drawn.err;
  testsupport::PngImage picture;
  std::string error;
  ASSERT_TRUE(testsupport::readPng(folder + "/c.png", picture, &error)) << error;
  // The surfaces are compared as the host holds them at this moment, unscaled. The picture may
  // place them anywhere, as the test does not fix the cockpit's layout.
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
    // After one of the simulator's own files, the name back.scn gets the simulator's format; after
    // doubled.scn, above, the same name gets the bench's BEGIN_SCENE format.
    const ScriptRun run = runLines(*session, out, "load " + (scenarios / name).string() + "\nsave back.scn\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(fileText(folder + "/back.scn"), fileText(scenarios / name));
  }
  // What the simulator's format cannot hold is refused, and kept in the
  // bench's own.
  const ScriptRun outside =
      runLines(*session, out, "load " + (scenarios / "station.scn").string() + "\nopen Harbor\nsave o.scn\n");
  // The fourth MFD is on Harbor while the focus is on Tern. The message has to name the MFD, both
  // vessels and the way out, which is the .scene ending.
  EXPECT_EQ(
      outside.err,
      "walk.pnl:3: cannot write " + folder +
          "/o.scn: mfd 4 on Harbor is not in the cockpit of the focus vessel Tern; the simulator's scenarios hold "
          "only those (save NAME.scene writes the bench's own scene format, which keeps it)\n");
  EXPECT_FALSE(fs::exists(folder + "/o.scn"));
  // The session still holds the scene and its fourth MFD, since the refused save changed nothing.
  // It is saved again under the other ending and read back.
  const ScriptRun kept = runLines(*session, out, "save o.scene\nload o.scene\nmfds\n");
  ASSERT_EQ(kept.result, 0) << kept.err;
  // The search starts after the MFD's number, so the test does not depend on how the MFDs are
  // numbered after a load.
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
  // landed.scn is still loaded from the call before. Buttons 1 and 3 step back to the vessel and
  // the mode before, and button 4 commits; after the reload the target and the mode are there, but
  // the mirror is browsing, since the commit is not part of what is saved.
  ASSERT_EQ(changed.result, 0) << changed.err;
  EXPECT_NE(changed.out.find("* mfd 1 (cockpit Left): Peregrine, 256x256, ProxaMFD: target Kestrel, remote 9 "
                             "Transfer, browsing\n"),
            std::string::npos)
      << changed.out;
}

// A file that load refuses, for whatever reason, leaves the MFDs as they
// were: the user's work is not lost to a typing error in a file.
struct RefusedLoad {
  // The whole content of the file to be refused. Some rows are in the simulator's format and some
  // in the bench's own, so both readers are covered.
  const char* text;
  // Begins with the line within the scenario file. The full error thus has two places, first the
  // script's line and then the file's: "walk.pnl:1: FOLDER/refused.scn:4: unknown mode ...".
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
  // Button 4 commits the mirror so that its state differs from that of a newly opened one. A
  // session that had been rebuilt after the refusal would show "browsing".
  const ScriptRun before = runLines(*session, out, "vessel Aurora\nopen Aurora\nbutton 4\nmfds\n");
  ASSERT_EQ(before.result, 0) << before.err;
  // From the star on, that is the list by itself without the confirmations before it, to compare
  // with the output of a later `mfds`.
  const std::string listed = before.out.substr(before.out.find("* mfd"));
  for (const RefusedLoad& refused : refusedLoads) {
    SCOPED_TRACE(refused.text);
    // The same file is written over for each row, and it is closed at the end of the statement,
    // before the load reads it.
    std::ofstream(folder + "/refused.scn", std::ios::binary) << refused.text;
    const ScriptRun run = runLines(*session, out, "load refused.scn\n");
    EXPECT_EQ(run.err, "walk.pnl:1: " + folder + "/refused.scn" + refused.message + "\n");
    // Run in a call of its own, since the refused load ended the script it was in and an `mfds`
    // after it there would not have run.
    const ScriptRun after = runLines(*session, out, "mfds\n");
    EXPECT_EQ(after.out, listed) << "committed, on Aurora, as before";
  }
}

}  // namespace
