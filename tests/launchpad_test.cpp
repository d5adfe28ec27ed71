// The Launchpad: modules unloaded and loaded again between sessions of one
// run of the simulator, while its list of modes lives on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "standin/cockpit_controls.h"
#include "standin/module_mode.h"
#include "standin/scenario_file.h"
#include "tests/probe_path.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"

namespace proxatest {
namespace {

using standin::Host;
using standin::HostLine;

const std::string ownModule = platform::moduleBesideExecutable();
const std::string staleModule = probePath("stale_mode");

// The modes a pilot finds on the mode page under that name.
int listedNamed(const Host& host, const std::string& name) {
  const auto& modes = host.allModes();
  return static_cast<int>(std::count_if(modes.begin(), modes.end(), [&](const standin::ModeRecord& mode) {
    return !mode.withdrawn && mode.name == name;
  }));
}

class LaunchpadTest : public RefereedTest {
 protected:
  void makeHost(HostLine line) {
    standin::HostSetup setup;
    setup.line = line;
    setup.observer = &calls;
    host = std::make_unique<Host>(setup);
  }
  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  void load(const std::string& path) {
    std::string error;
    ASSERT_TRUE(host->loadModule(path, &error)) << error;
  }
  // Back to the Launchpad, the module unticked.
  void untick(const std::string& path) {
    host->endSession();
    std::string error;
    ASSERT_TRUE(host->unloadModule(path, &error)) << error;
  }
  // Launched again, with a vessel to fly; returns an MFD on it.
  int launch() {
    host->startSession();
    return host->openPanel(host->addVessel("Tern"), 256, 256);
  }

  testsupport::CallRecorder calls;  // outlives the host
  std::unique_ptr<Host> host;
};

struct LineCase {
  HostLine line;
  bool deletesModuleObject;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << standin::lineName(c.line); }

class LaunchpadLineTest : public LaunchpadTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LaunchpadLineTest, UntickingTakesTheModeAlongAndTickingAgainGivesItANewNumber) {
  makeHost(GetParam().line);
  load(ownModule);
  const int first = host->modeByName(standin::moduleModeName);
  ASSERT_NE(first, 0);
  ASSERT_EQ(host->moduleObjects().size(), 1u);
  const oapi::Module* moduleObject = host->moduleObjects().front();
  ASSERT_TRUE(host->selectMode(launch(), first));

  untick(ownModule);
  // ExitModule withdrew the mode: nothing on the mode page points into the
  // freed library.
  EXPECT_EQ(host->mode(first), nullptr);
  EXPECT_EQ(listedNamed(*host, standin::moduleModeName), 0);
  EXPECT_TRUE(host->modules().empty());
  EXPECT_TRUE(host->moduleObjects().empty()) << "the host calls the module object no more";
  const auto deleted = std::count(calls.deletedModuleObjects.begin(), calls.deletedModuleObjects.end(), moduleObject);
  EXPECT_EQ(deleted, GetParam().deletesModuleObject ? 1 : 0);

  load(ownModule);
  const int second = host->modeByName(standin::moduleModeName);
  EXPECT_GT(second, first) << "a withdrawn number is not given out again";
  EXPECT_EQ(host->mode(first), nullptr) << "the old number stays a gap";
  EXPECT_EQ(listedNamed(*host, standin::moduleModeName), 1);
  const int panel = launch();
  ASSERT_TRUE(host->selectMode(panel, second));
  EXPECT_EQ(host->externDisplaysOf(panel).size(), 1u) << "the mirror is open, with its remote display";
}

TEST_P(LaunchpadLineTest, AScenarioLaunchedAfterTickingAgainFindsTheNewModeByName) {
  makeHost(GetParam().line);
  load(ownModule);
  untick(ownModule);
  load(ownModule);
  host->startSession();
  standin::ScenarioFile file;
  std::string error;
  ASSERT_TRUE(
      standin::parseScenarioFile("BEGIN_MFD Left\n  TYPE User\n  MODE ProxaMFD\nEND_MFD\n"
                                 "BEGIN_SHIPS\nHarbor:ISS\n  STATUS Orbiting Earth\nEND\nEND_SHIPS\n",
                                 "t.scn", file, &error))
      << error;
  std::vector<int> panels;
  std::vector<std::string> notes;
  ASSERT_TRUE(standin::applyScenario(*host, file, &panels, &notes, &error)) << error;
  EXPECT_TRUE(notes.empty()) << notes.front();
  ASSERT_EQ(panels.size(), 1u);
  const standin::PanelMfd* left = host->panel(panels.front());
  EXPECT_EQ(left->mode, host->modeByName(standin::moduleModeName));
  EXPECT_NE(left->display, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Lines, LaunchpadLineTest,
                         ::testing::Values(LineCase{HostLine::Line2016, true}, LineCase{HostLine::Today, false}),
                         [](const auto& info) { return std::string(standin::lineName(info.param.line)); });

TEST_F(LaunchpadTest, UntickingWhileASessionRunsIsRefusedAndChangesNothing) {
  makeHost(HostLine::Line2016);
  load(ownModule);
  const int mode = host->modeByName(standin::moduleModeName);
  std::string error;
  EXPECT_FALSE(host->unloadModule(ownModule, &error));
  EXPECT_NE(error.find("while a session runs"), std::string::npos) << error;
  EXPECT_EQ(host->modules().size(), 1u);
  EXPECT_TRUE(calls.deletedModuleObjects.empty());
  EXPECT_TRUE(host->selectMode(host->openPanel(host->addVessel("Tern"), 256, 256), mode));
}

// The stand-in's own loader calls the entry routine by name; on Windows it
// is the system loader's to call, and the process's end cannot be staged.
#ifndef _WIN32
TEST_F(LaunchpadTest, AtTheProcessEndTheModuleCallsNothingIntoTheHost) {
  makeHost(HostLine::Today);
  load(ownModule);
  const int mode = host->modeByName(standin::moduleModeName);
  platform::LoadedLibrary* library = host->modules().front();
  using EntryRoutine = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
  const auto entry = reinterpret_cast<EntryRoutine>(library->symbol("DllMain"));
  ASSERT_NE(entry, nullptr);
  // The loader's detach at the process's end passes a non-null reserved.
  int processEnding = 1;
  entry(library->instance(), DLL_PROCESS_DETACH, &processEnding);
  EXPECT_NE(host->mode(mode), nullptr) << "the module withdrew its mode from a host that is going";
}
#endif

// --- a module whose ExitModule withdraws nothing ------------------------------

// The ways a pilot's simulator reaches a mode: each would call its message
// function.
struct PickCase {
  const char* way;
  std::function<void(Host&, int mode)> pick;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.way; }

const PickCase pickCases[] = {
    {"a pick on the mode page", [](Host& host, int mode) { EXPECT_FALSE(host.selectMode(host.panelOfMfd(0), mode)); }},
    {"its key on the mode page",
     [](Host& host, int mode) {
       host.shiftKey(standin::ShiftKey::Left, standin::cockpit::keyModePage);
       host.shiftKey(standin::ShiftKey::Left, host.mode(mode)->key);
     }},
    {"a scenario's MODE line",
     [](Host& host, int) {
       standin::ScenarioFile file;
       std::string error;
       ASSERT_TRUE(
           standin::parseScenarioFile("BEGIN_MFD Right\n  TYPE User\n  MODE Stale\nEND_MFD\n"
                                      "BEGIN_SHIPS\nHarbor\nEND\nEND_SHIPS\n",
                                      "t.scn", file, &error))
           << error;
       host.endSession();
       host.startSession();
       std::vector<int> panels;
       std::vector<std::string> notes;
       standin::applyScenario(host, file, &panels, &notes, &error);
     }},
    {"a registered display's SetMode",
     [](Host&, int mode) {
       const MFDSPEC area{{0, 0, 32, 32}, 6, 6, 2, 5};
       auto* display = new ExternMFD(area);
       oapiRegisterExternMFD(display, area);
       display->SetMode(mode);
       oapiUnregisterExternMFD(display);
     }},
};

class StaleModeTest : public LaunchpadTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(StaleModeTest, AModeLeftByItsUnloadedModuleIsReportedAsTheCrashItIsAndOpensNothing) {
  makeHost(HostLine::Line2016);
  load(staleModule);
  const int mode = host->modeByName("Stale");
  ASSERT_NE(mode, 0);
  untick(staleModule);
  ASSERT_EQ(calls.exitCalls.size(), 1u) << "its ExitModule ran at the unload";
  EXPECT_EQ(listedNamed(*host, "Stale"), 1) << "still on the mode page";

  host->startSession();
  host->addVessel("Tern");
  const int left = host->openCockpitMfd(0, 256, 256);
  ASSERT_TRUE(host->selectMode(left, host->modeByName("Orbit")));
  const std::size_t eventsBefore = calls.displayEvents.size();
  GetParam().pick(*host, mode);
  const std::vector<std::string> misuses = referee.take();
  ASSERT_EQ(misuses.size(), 1u) << testing::PrintToString(misuses);
  EXPECT_NE(misuses[0].find("mode " + std::to_string(mode) + " (Stale)"), std::string::npos) << misuses[0];
  EXPECT_NE(misuses[0].find("would call into the unloaded module and crash"), std::string::npos) << misuses[0];
  const auto& events = calls.displayEvents;
  EXPECT_EQ(std::count(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end(), "message 4"), 0)
      << "its message function was called";
  for (int panel : host->panelIds()) {
    const standin::PanelMfd* mfd = host->panel(panel);
    EXPECT_FALSE(mfd->mode == mode && mfd->display) << "an MFD shows it";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, StaleModeTest, ::testing::ValuesIn(pickCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.way; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

TEST_F(LaunchpadTest, TickingAModuleThatLeftItsModeAddsASecondOfThatName) {
  makeHost(HostLine::Today);
  load(staleModule);
  const int first = host->modeByName("Stale");
  const DWORD firstKey = host->mode(first)->key;
  untick(staleModule);
  load(staleModule);
  ASSERT_EQ(listedNamed(*host, "Stale"), 2);
  const auto& modes = host->allModes();
  const auto second = std::find_if(modes.begin(), modes.end(), [&](const standin::ModeRecord& mode) {
    return mode.name == "Stale" && mode.id != first;
  });
  ASSERT_NE(second, modes.end());
  EXPECT_GT(second->id, first);
  EXPECT_NE(second->key, firstKey) << "its key is the old one's, so it gets another";
  EXPECT_TRUE(host->selectMode(launch(), second->id)) << "the new one opens";
}

}  // namespace
}  // namespace proxatest
