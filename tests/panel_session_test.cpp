// A bench session as its user sees it: what `state` prints after each step
// of a walk, what its pictures show, and what each input and each command
// on the scene and its MFDs tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "tests/panel_fixture.h"
#include "testsupport/pilot_view.h"
#include "testsupport/png_reader.h"
#include "testsupport/standard_scene.h"

namespace {

namespace fs = std::filesystem;
using panel::PanelLayout;
using platform::Surface;
using proxatest::countInk;
using proxatest::fileShows;
using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;
using proxatest::showsNameLowerRight;
using proxatest::stateOf;
using proxatest::white;

// The commands that make the standard scene, as a user types them.
std::string standardSceneScript() {
  std::string script;
  for (const char* name : testsupport::standardVessels) script += std::string("vessel ") + name + "\n";
  return script + "planet " + testsupport::standardPlanet + "\n";
}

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
  return {command, target, remote, "browsing", testsupport::browsingButtons[testsupport::nextVessel].label, ""};
}

WalkStep onceCommitted(const char* command, const char* target, const char* remote, const char* label0,
                       const char* label5) {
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
  ASSERT_EQ(runLines(*session, out, standardSceneScript()).result, 0);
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
      EXPECT_EQ(countInk(image, layout.labels[i], platform::pixelFromColour(panel::labelInk)) > 0, labelled)
          << "beside button " << i;
    }
    EXPECT_GT(countInk(image, layout.caption, platform::pixelFromColour(panel::captionInk)), 0);

    EXPECT_TRUE(fileShows(folder + "/" + picture, image));
    EXPECT_FALSE(fs::exists(folder + "/" + picture + ".partial"));
  }

  const ScriptRun sheet = runLines(*session, out, "sheet sheet.png\n");
  ASSERT_EQ(sheet.result, 0) << sheet.err;
  testsupport::PngImage sheetImage;
  std::string error;
  ASSERT_TRUE(testsupport::readPng(folder + "/sheet.png", sheetImage, &error)) << error;
  const PanelLayout layout = panel::panelLayout(256, 256);
  // Thirteen pictures lie in three rows, five in the widest, for a wide
  // screen; a grid of four would leave three places empty.
  EXPECT_GT(sheetImage.width, 5 * layout.width);
  EXPECT_LT(sheetImage.width, 6 * layout.width);
  EXPECT_GT(sheetImage.height, 3 * layout.height);
  EXPECT_LT(sheetImage.height, 4 * layout.height);
  // The pictures, the scenario and the sheet, and nothing left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), taken + 2);
}

TEST_F(PanelToolTest, ADeletedTargetTurnsTheMirrorToTheFocusVessel) {
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Borealis\ndelete Aurora\nstate\npicture p.png\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(stateOf(run.out)["target"], "Borealis");
  const PanelLayout layout = panel::panelLayout(256, 256);
  const panel::Box lowerRight{layout.display.left + 128, layout.display.top + 192, layout.display.right,
                              layout.display.bottom};
  EXPECT_GT(countInk(*session->pictures().back().image, lowerRight, white), 0) << "the name is written";
}

// A pilot's report names the simulator's version: the bench's host is that
// line, and after a deletion SH+ steps through that line's order.
TEST_F(PanelToolTest, TheHostIsTheLineGivenWhenTheSessionStarts) {
  const struct {
    standin::HostLine line;
    const char* nextAfterDeletion;
  } lines[] = {
      {standin::HostLine::Line2016, "Cygnus"},  // the others close the gap
      {standin::HostLine::Today, "Dorado"},     // the last vessel takes the deleted one's place
  };
  for (const auto& c : lines) {
    SCOPED_TRACE(standin::lineName(c.line));
    freshSession();
    session->setLine(c.line);
    std::string error;
    ASSERT_TRUE(session->start(&error)) << error;
    const ScriptRun run = runLines(*session, out,
                                   "vessel Aurora\nvessel Borealis\nvessel Cygnus\nvessel Dorado\nopen Aurora\n"
                                   "delete Borealis\nclick 0\nstate\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(stateOf(run.out)["target"], c.nextAfterDeletion);
  }
}

// Today's options dialog makes the cockpit's MFDs anew at each change on
// its instrument page; the 2016 line has none during a session.
TEST_F(PanelToolTest, TheOptionsDialogMakesTheCockpitsMirrorsAnewOnTodaysLine) {
  const ScriptRun old = runLines(*session, out, "vessel Aurora\nopen Aurora\ninstruments\n");
  EXPECT_NE(old.result, 0);
  EXPECT_NE(old.err.find("the 2016 line has no options dialog during a session"), std::string::npos) << old.err;

  freshSession();
  session->setLine(standin::HostLine::Today);
  std::string error;
  ASSERT_TRUE(session->start(&error)) << error;
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Aurora\nbutton 0\nbutton 4\ninstruments\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_NE(
      run.out.find("instruments: a change on the options dialog's instrument page\n"
                   "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n"),
      std::string::npos)
      << run.out;
}

TEST_F(PanelToolTest, MenuListsTheMirrorsButtons) {
  const ScriptRun run = runLines(*session, out, "vessel Aurora\nopen Aurora 320x240\nmenu\n");
  ASSERT_EQ(run.result, 0) << run.err;
  // A row a button: its number, the shortcut and the menu's text.
  std::string rows;
  for (std::size_t i = 0; i < testsupport::browsingButtons.size(); ++i) {
    const testsupport::BrowsingButton& button = testsupport::browsingButtons[i];
    rows += std::to_string(i) + ' ' + button.shortcut + ' ' + std::string(button.menuLine) + '\n';
  }
  EXPECT_NE(run.out.find(rows), std::string::npos) << run.out;
}

// What the user reads after each button and key: target, remote mode,
// status, and what took the input.
TEST_F(PanelToolTest, EachButtonAndKeySaysWhatTookIt) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Borealis\n").result, 0);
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
  for (const auto& [command, status] : steps)
    expectPrints(command, status ? "mfd 1: " + std::string(status) + "\n" : "");
}

// The pilot's inputs go through the host's cockpit: a click is pressed
// and held, never let go; PWR, SEL, MNU, Shift+esc and f1 are the host's.
// Each line tells the MFD as it is after the input.
TEST_F(PanelToolTest, ThePilotsInputsGoThroughTheCockpit) {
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
      {"click 0",         "mfd 1: target Borealis, remote 1 Orbit, browsing; click 0: used by the mirror"},
      {"sel",             "mfd 1: target Borealis, remote 1 Orbit, browsing, the mode page up; sel: the host's: the mode page up"},
      // The mode shown, picked again: the same mirror goes on.
      {"click 10",        "mfd 1: target Borealis, remote 1 Orbit, browsing; click 10 (ProxaMFD): the host's: back to the mode's display"},
      {"sel",             "mfd 1: target Borealis, remote 1 Orbit, browsing, the mode page up; sel: the host's: the mode page up"},
      // On the mode page a button picks the mode beside it, and a key
      // the mode that has it.
      {"click 1",         "mfd 1: mode Surface; click 1 (Surface): the host's: Surface opened, back to the mode's display"},
      {"mnu",             "mfd 1: mode Surface, the button menu up; mnu: the host's: the button menu up"},
      {"mnu",             "mfd 1: mode Surface; mnu: the host's: back to the mode's display"},
      {"key-left f1",     "mfd 1: mode Surface, the mode page up; key-left f1: the host's: the mode page up"},
      {"key-left O",      "mfd 1: mode Orbit; key-left O: the host's: Orbit opened, back to the mode's display"},
      {"mode ProxaMFD",   "mfd 1: target Aurora, remote 1 Orbit, browsing"},
      {"key-left S",      "mfd 1: target Borealis, remote 1 Orbit, browsing; key-left S: used by the mirror"},
      {"click 4",         "mfd 1: target Borealis, remote 1 Orbit, committed; click 4: used by the mirror"},
      // Shift+esc is PWR's toggle.
      {"key-left esc",    "mfd 1: mode off; key-left esc: the host's: the MFD closed"},
      {"key-left esc",    "mfd 1: target Aurora, remote 1 Orbit, browsing; key-left esc: the host's: the MFD opened in ProxaMFD"},
      {"key-right S",     "key-right S: not used: the cockpit of Aurora has no MFD 1 (right)"},
  };
  // clang-format on
  for (const auto& [command, shown] : steps) expectPrints(command, shown ? std::string(shown) + "\n" : "");
}

// The mode page is clicked as the host has it, on a virtual cockpit's MFD 3
// too: the modes stand beside the buttons, a click picks one, and the keys
// are shown on MFDs 0 and 1 only.
TEST_F(PanelToolTest, TheModePageIsClickedAsTheHostHasIt) {
  ASSERT_EQ(
      runLines(*session, out, "vessel Aurora\nvessel Borealis\nopen Aurora\nopen Aurora\nopen Aurora\nview\nview\n")
          .result,
      0);
  const std::string modes =
      "0 Orbit, 1 Surface, 2 Map, 3 HSI, 4 VOR/VTOL, 5 Docking, 6 Align Planes, 7 Sync Orbit, 8 Transfer, 9 COM/NAV, "
      "10 ProxaMFD";
  const std::string keyed =
      "0 Orbit [O], 1 Surface [S], 2 Map [M], 3 HSI [H], 4 VOR/VTOL [L], 5 Docking [D], 6 Align Planes [A], "
      "7 Sync Orbit [Y], 8 Transfer [X], 9 COM/NAV [C], 10 ProxaMFD [1]";
  const std::string onPage = "target Borealis, remote 1 Orbit, browsing, the mode page up";
  // clang-format off
  const std::pair<std::string, std::string> steps[] = {
      {"click 0",  "mfd 3: target Borealis, remote 1 Orbit, browsing; click 0: used by the mirror"},
      {"click 13", "mfd 3: " + onPage + "; click 13 (SEL): the host's: the mode page up"},
      {"state",    "mfd 3 on Aurora: ProxaMFD, the mode page up, cockpit 3\ntarget Borealis, remote 1 Orbit, browsing\n"
                   "labels: " + modes + "\nmode page 1 of 1: " + modes},
      // The mode shown, picked again: the mirror goes on, still on Borealis.
      {"click 10", "mfd 3: target Borealis, remote 1 Orbit, browsing; click 10 (ProxaMFD): the host's: back to the mode's display"},
      {"sel",      "mfd 3: " + onPage + "; sel: the host's: the mode page up"},
      {"click 1",  "mfd 3: mode Surface; click 1 (Surface): the host's: Surface opened, back to the mode's display"},
      {"select Left", "mfd 1 is current: Aurora, target Aurora, remote 1 Orbit, browsing"},
      {"sel",      "mfd 1: target Aurora, remote 1 Orbit, browsing, the mode page up; sel: the host's: the mode page up"},
      {"state",    "mfd 1 on Aurora: ProxaMFD, the mode page up, cockpit Left, keys with left Shift\n"
                   "target Aurora, remote 1 Orbit, browsing\nlabels: " + modes + "\nmode page 1 of 1: " + keyed},
      // One page only: SEL again closes it.
      {"sel",      "mfd 1: target Aurora, remote 1 Orbit, browsing; sel: the host's: back to the mode's display"},
      {"pwr",      "mfd 1: mode off; pwr: the host's: the MFD closed"},
      {"sel",      "mfd 1: mode off; sel: the host's: nothing changed"},
  };
  // clang-format on
  for (const auto& [command, shown] : steps) expectPrints(command, shown + "\n");
}

// On a vessel's panel of six buttons the mode page fills two pages: SEL
// shows the next one, which the line tells, and after the last closes it.
TEST_F(PanelToolTest, SelTellsTheNextPageOfTheModePage) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nopen Aurora\nview\n").result, 0);
  session->host()->setPanelInput(session->host()->objectByName("Aurora"), {6});
  const std::string mirror = "mfd 1: target Aurora, remote 1 Orbit, browsing";
  // clang-format off
  const std::pair<std::string, std::string> steps[] = {
      {"click 13",    mirror + ", the mode page up (page 1 of 2); click 13 (SEL): the host's: the mode page up (page 1 of 2)"},
      {"click 13",    mirror + ", the mode page up (page 2 of 2); click 13 (SEL): the host's: the mode page up (page 2 of 2)"},
      {"mfds",        "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing, the mode page up (page 2 of 2)"},
      {"click 13",    mirror + "; click 13 (SEL): the host's: back to the mode's display"},
      {"key-left f1", mirror + ", the mode page up (page 1 of 2); key-left f1: the host's: the mode page up (page 1 of 2)"},
      {"key-left f1", mirror + ", the mode page up (page 2 of 2); key-left f1: the host's: the mode page up (page 2 of 2)"},
      {"mnu",         mirror + ", the button menu up; mnu: the host's: the button menu up"},
  };
  // clang-format on
  for (const auto& [command, shown] : steps) expectPrints(command, shown + "\n");
}

// The left Shift reaches MFD 0 of the focus vessel's cockpit and the right
// one MFD 1, whichever MFD is current; an MFD out of the cockpit gets none.
TEST_F(PanelToolTest, ShiftKeysReachTheirOwnMfdOnly) {
  const ScriptRun run = runLines(*session, out,
                                 "vessel Aurora\nvessel Borealis\nopen Aurora\nopen Aurora\nopen Borealis\n"
                                 "key-left S\nkey-right S\nkey-right S\nmfds\nstate\nselect 1\nstate\n");
  ASSERT_EQ(run.result, 0) << run.err;
  const std::string rows =
      "mfd 1: target Borealis, remote 1 Orbit, browsing; key-left S: used by the mirror\n"
      "mfd 2: target Borealis, remote 1 Orbit, browsing; key-right S: used by the mirror\n"
      "mfd 2: target Borealis, remote 1 Orbit, browsing; key-right S: used by the mirror\n"
      "  mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target Borealis, remote 1 Orbit, browsing\n"
      "  mfd 2 (cockpit Right): Aurora, 256x256, ProxaMFD: target Borealis, remote 1 Orbit, browsing\n"
      "* mfd 3: Borealis, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\n";
  EXPECT_NE(run.out.find("mfd 3: ProxaMFD on Borealis, 256x256\n" + rows +
                         "mfd 3 on Borealis: ProxaMFD, the mode's display, not in the cockpit\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("mfd 1 on Aurora: ProxaMFD, the mode's display, cockpit Left, keys with left Shift\n"),
            std::string::npos)
      << run.out;
}

// A view switch, a panel switch, a change of focus and PWR off and on each
// make the cockpit's display objects anew: a committed mirror there starts
// over, and what the tool tells, draws and saves is the new one. An MFD out
// of the cockpit keeps its mirror.
TEST_F(PanelToolTest, TheCockpitsMirrorsStartOverWhenTheHostMakesThemAnew) {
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
    const ScriptRun commit = runLines(*session, out, "button 0\nbutton 4\n");
    ASSERT_EQ(commit.result, 0) << commit.err;
    ASSERT_NE(commit.out.find("target Borealis, remote 1 Orbit, committed; button 4"), std::string::npos) << commit.out;
    const ScriptRun run = runLines(*session, out, std::string(command) + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, shown);
  }
  const ScriptRun drawn = runLines(*session, out, "picture p.png\nsave s.scn\n");
  ASSERT_EQ(drawn.result, 0) << drawn.err;
  EXPECT_TRUE(showsNameLowerRight(*session->pictures().back().image, "Aurora"));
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
  for (const auto& [command, shown] : steps) expectPrints(command, shown);
}

// A mirror whose remote display shows a mirror of its own: the labels read
// the same while the outer one browses and once it is committed; state
// tells the two apart all the same.
TEST_F(PanelToolTest, StateKnowsTheCommitWhenTheRemoteShowsAMirror) {
  const int own = session->host()->modeByName("ProxaMFD");
  std::ofstream(folder + "/nested.scn") << "BEGIN_SCENE\nVESSEL Aurora\nVESSEL Borealis\nEND_SCENE\n"
                                           "BEGIN_MFD 256 256 ProxaMFD Aurora\nVESSEL Borealis\nMODE "
                                        << own << "\nEND_MFD\n";
  const std::string remote = std::to_string(own) + " ProxaMFD";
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
    EXPECT_EQ(state["label 4"], testsupport::browsingButtons[testsupport::commit].label);
  }
  const ScriptRun commit = runLines(*session, out, "button 1\n");
  EXPECT_EQ(commit.out, "mfd 1: target Borealis, remote " + remote +
                            ", committed; button 1 press: passed on, the remote used it\n");
}

TEST_F(PanelToolTest, AnMfdWhoseVesselIsDeletedSaysSo) {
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

  const ScriptRun listed = runLines(*session, out, "select 1\nmode ProxaMFD\nbutton 2\nmfds\n");
  ASSERT_EQ(listed.result, 0) << listed.err;
  EXPECT_NE(
      listed.out.find("* mfd 1 (cockpit Left): Aurora, 320x240, ProxaMFD: target Aurora, remote 2 Surface, browsing\n"
                      "  mfd 2: closed, its vessel Borealis was deleted\n"),
      std::string::npos)
      << listed.out;

  // A fresh host from a scenario forgets them.
  const ScriptRun loaded = runLines(*session, out, "save s.scn\nload s.scn\nmfds\n");
  ASSERT_EQ(loaded.result, 0) << loaded.err;
  EXPECT_EQ(loaded.out.find("closed"), std::string::npos) << loaded.out;
}

TEST_F(PanelToolTest, NoMfdsToList) {
  const ScriptRun run = runLines(*session, out, "mfds\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out, "no MFD is open (open VESSEL opens one)\n");
}

// A last word that looks like a size but is none: the vessel's name when
// there is such a vessel, else a bad size.
TEST_F(PanelToolTest, ANameMayEndInANumber) {
  const ScriptRun run = runLines(*session, out, "vessel Apollo 13\nopen Apollo 13\nopen Apollo 13 320x200\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out,
            "vessel Apollo 13 added (1 vessel)\nmfd 1: ProxaMFD on Apollo 13, 256x256\n"
            "mfd 2: ProxaMFD on Apollo 13, 320x200\n");
  const ScriptRun bad = runLines(*session, out, "open Apollo 14\n");
  EXPECT_EQ(bad.err, "walk.pnl:1: size \"14\" is not WIDTHxHEIGHT, such as 320x240\n");
}

// Quiet, a script's output is what it asks for: no confirmations, no
// paths, no lines after inputs; notes still come.
TEST_F(PanelToolTest, AQuietSessionPrintsOnlyWhatIsAskedFor) {
  session->setQuiet(true);
  const ScriptRun run =
      runLines(*session, out, "vessel Aurora\nvessel A;B\nopen Aurora\nbutton 0\nframes 2\npicture q.png\nmfds\n");
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.out,
            "note: save will refuse the name A;B: it holds a ';', where the host's reader cuts a line off\n"
            "* mfd 1 (cockpit Left): Aurora, 256x256, ProxaMFD: target A;B, remote 1 Orbit, browsing\n");
  EXPECT_TRUE(fs::exists(folder + "/q.png"));
}

// Time flows by the host's clock: paused, a click reaches nothing; the
// acceleration and the refresh interval are the host's.
TEST_F(PanelToolTest, TheClockPausesAndAccelerates) {
  ASSERT_EQ(runLines(*session, out, "vessel Aurora\nopen Aurora\nframes 5\n").result, 0);
  // clang-format off
  const std::pair<const char*, const char*> steps[] = {
      {"pause",       "paused at 0.5 s of simulation time"},
      {"click 0",     "mfd 1: target Aurora, remote 1 Orbit, browsing; click 0: not used"},
      {"warp 10",     "time acceleration 10x, paused"},
      {"frames 3",    "3 frames run"},
      {"run",         "running at 10x"},
      {"click 0",     "mfd 1: target Aurora, remote 1 Orbit, browsing; click 0: used by the mirror"},
      {"refresh 0.5", "MFDs redraw every 0.5 s of simulation time"},
  };
  // clang-format on
  for (const auto& [command, shown] : steps) expectPrints(command, std::string(shown) + "\n");
  EXPECT_DOUBLE_EQ(session->host()->simTime(), 0.5) << "paused frames pass no simulation time";
  EXPECT_EQ(session->host()->refreshInterval(), 0.5);
}

}  // namespace
