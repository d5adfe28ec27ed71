// Loading the module, its registration, its exports and the opening of the
// mode through its message procedure.
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/module_fixture.h"
#include "testsupport/library_presence.h"

namespace proxatest {
namespace {

using standin::Host;

TEST_F(ModuleTest, LoadingRunsTheEntryRoutineAndRegistersTheMode) {
  const auto& calls = recorder;
  ASSERT_EQ(host->modules().size(), 1u);
  EXPECT_EQ(calls.initLibCalls, 1);
  EXPECT_EQ(calls.initLibInstance, host->modules()[0]->instance());
  EXPECT_EQ(calls.registeredModules, 1);
  ASSERT_EQ(calls.registeredModes.size(), 1u);
  EXPECT_STREQ(calls.registeredModes[0].modeName, "ProxaMFD");
  EXPECT_EQ(calls.registeredModes[0].modeKey, 0x1Fu);
  EXPECT_EQ(calls.registeredModes[0].context, nullptr);
  // The module's mode takes the number after the host's own modes.
  EXPECT_EQ(ownMode, static_cast<int>(host->allModes().size()));
  EXPECT_EQ(host->mode(ownMode)->name, "ProxaMFD");
}

using ModuleUnload = RefereedTest;
using ModuleVersion = RefereedTest;

TEST_F(ModuleUnload, UnloadCallsTheExitFunctionTheEntryRoutineFound) {
  // The entry routine must have found ExitModule at load, and unloading must
  // not crash (what ExitModule does there the Launchpad's tests show).
  const std::string path = platform::moduleBesideExecutable();
  auto host = std::make_unique<Host>();
  std::string error;
  ASSERT_TRUE(host->loadModule(path, &error)) << error;
  ASSERT_TRUE(testsupport::libraryIsLoaded(path));
  auto* library = host->modules().at(0);
  EXPECT_NE(library->symbol("ExitModule"), nullptr);
  EXPECT_EQ(library->symbol("opcDLLExit"), nullptr);
  EXPECT_EQ(library->symbol("DrawDisplay"), nullptr);
  host.reset();
  EXPECT_FALSE(testsupport::libraryIsLoaded(path)) << "the module is still in memory after its host went";
  // A second load starts from scratch: its version is not cached and the
  // host's log shows it asked for again.
  testsupport::CallRecorder againCalls;
  Host again(&againCalls);
  ASSERT_TRUE(again.loadModule(platform::moduleBesideExecutable(), &error)) << error;
  EXPECT_EQ(againCalls.initLibCalls, 1);
  const auto& texts = againCalls.date2IntTexts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Aug 30 2010"), texts.end());
}

TEST_F(ModuleUnload, MissingLibraryIsAClearError) {
  Host host;
  std::string error;
  EXPECT_FALSE(host.loadModule(platform::executableFolder() + "/NoSuchModule.dll", &error));
  EXPECT_NE(error.find("NoSuchModule"), std::string::npos) << error;
  EXPECT_TRUE(host.modules().empty());
}

struct OpeningCase {
  int width;
  int height;
  MFDSPEC expected;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class OpeningTest : public ModuleTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, SizeComesFromWparamAndGivesTheRemoteLayout) {
  const OpeningCase& c = GetParam();
  const int panel = openMirror(1, c.width, c.height);
  ASSERT_EQ(calls().registeredExternSpecs.size(), 1u);
  const MFDSPEC spec = calls().registeredExternSpecs[0];
  EXPECT_EQ(std::memcmp(&spec, &c.expected, sizeof spec), 0)
      << spec.area.left << "," << spec.area.top << "," << spec.area.right << "," << spec.area.bottom << ","
      << spec.leftButtons << "," << spec.rightButtons << "," << spec.buttonTop << "," << spec.buttonSpacing;
  ASSERT_NE(remote(), nullptr);
  EXPECT_EQ(standin::externSurface(remote())->width(), c.width);
  EXPECT_EQ(standin::externSurface(remote())->height(), c.height);
  EXPECT_NE(host->panel(panel)->display, nullptr);
}

// The remote display fills the mirror; its buttons sit a twelfth of the
// height down, a sixth apart.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, OpeningTest,
    ::testing::Values(
        // width, height, {area, leftButtons, rightButtons, buttonTop, buttonSpacing}
        OpeningCase{256, 256, {{0, 0, 256, 256}, 6, 6, 21, 42}},
        OpeningCase{256, 200, {{0, 0, 256, 200}, 6, 6, 16, 33}},
        OpeningCase{64,  5,   {{0, 0, 64, 5},    6, 6, 0,  0}},
        OpeningCase{64,  11,  {{0, 0, 64, 11},   6, 6, 0,  1}}));
// clang-format on

TEST_F(ModuleTest, OnlyMessageOneCreatesADisplay) {
  const ModeMessageProc proc = calls().registeredModes.at(0).messageProc;
  const auto vessel = reinterpret_cast<std::intptr_t>(host->vesselInterface(vessels[0]));
  for (unsigned message : {0u, 2u, 3u, 4u, 100u}) {
    EXPECT_EQ(proc(message, 0, (200u << 16) | 256u, vessel), 0) << message;
  }
  EXPECT_TRUE(calls().registeredExternSpecs.empty());
  EXPECT_TRUE(host->externDisplays().empty());
}

using ModuleDateFn = const char* (*)();
using VersionFn = int (*)();

TEST_F(ModuleTest, ModuleDateIsTheElevenCharacterCompileDate) {
  auto date = reinterpret_cast<ModuleDateFn>(host->modules()[0]->symbol("ModuleDate"));
  ASSERT_NE(date, nullptr);
  const std::string text = date();
  ASSERT_EQ(text.size(), 11u) << text;
  EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(text.substr(0, 3)), std::string::npos);
  EXPECT_EQ(text[3], ' ');
  EXPECT_TRUE(text[4] == ' ' || (text[4] >= '1' && text[4] <= '3')) << text;
  EXPECT_TRUE(text[5] >= '0' && text[5] <= '9') << text;
  EXPECT_EQ(text[6], ' ');
  EXPECT_EQ(text.substr(7).find_first_not_of("0123456789"), std::string::npos) << text;
}

TEST_F(ModuleTest, TheHostLogsDateAndVersionAtLoadAndTheVersionIsKept) {
  // The host asks for both while the module loads; the interface's date
  // comes back as the host's yymmdd number.
  ASSERT_EQ(calls().log.size(), 1u);
  EXPECT_NE(calls().log[0].find("version 100830"), std::string::npos) << calls().log[0];
  const auto& texts = calls().date2IntTexts;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Aug 30 2010"), 1);

  auto version = reinterpret_cast<VersionFn>(host->modules()[0]->symbol("GetModuleVersion"));
  ASSERT_NE(version, nullptr);
  const int before = calls().date2IntCalls;
  EXPECT_EQ(version(), 100830);
  EXPECT_EQ(version(), 100830);
  EXPECT_EQ(calls().date2IntCalls, before) << "a non-zero version is not asked for again";
}

TEST_F(ModuleVersion, ZeroResultIsAskedForAgainOnEveryCall) {
  testsupport::CallRecorder calls;
  Host host(&calls);
  host.overrideDate2Int(0);
  std::string error;
  ASSERT_TRUE(host.loadModule(platform::moduleBesideExecutable(), &error)) << error;
  auto version = reinterpret_cast<VersionFn>(host.modules()[0]->symbol("GetModuleVersion"));
  const int atLoad = calls.date2IntCalls;
  EXPECT_EQ(version(), 0);
  EXPECT_EQ(version(), 0);
  EXPECT_EQ(calls.date2IntCalls, atLoad + 2);
  host.overrideDate2Int(std::nullopt);
  EXPECT_EQ(version(), 100830);
  EXPECT_EQ(version(), 100830);
  EXPECT_EQ(calls.date2IntCalls, atLoad + 3);
}

TEST_F(ModuleTest, EveryCallbackOfTheModuleObjectIsSafeAndTheInputOnesConsumeNothing) {
  // The later hosts call all fifteen slots of every module object, the three
  // input callbacks on every mouse and keyboard event.
  ASSERT_EQ(host->moduleObjects().size(), 1u);
  oapi::Module& module = *host->moduleObjects()[0];
  char keys[256] = {};
  module.clbkSimulationStart(oapi::Module::RENDER_NONE);
  module.clbkPreStep(1, 0.1, 51544.5);
  module.clbkPostStep(1, 0.1, 51544.5);
  module.clbkTimeJump(2, 1, 51544.6);
  module.clbkFocusChanged(vessels[1], vessels[0]);
  module.clbkTimeAccChanged(10, 1);
  module.clbkNewVessel(vessels[2]);
  module.clbkDeleteVessel(vessels[2]);
  module.clbkVesselJump(vessels[1]);
  module.clbkPause(true);
  EXPECT_FALSE(module.clbkProcessMouse(0x0200, 0, 10, 20));
  EXPECT_FALSE(module.clbkProcessKeyboardImmediate(keys, true));
  EXPECT_FALSE(module.clbkProcessKeyboardBuffered(0x1F, keys, true));
  module.clbkSimulationEnd();
  // The module still works afterwards.
  const int panel = openMirror(1);
  EXPECT_EQ(host->label(panel, testsupport::nextVessel), testsupport::browsingButtons[testsupport::nextVessel].label);
}

}  // namespace
}  // namespace proxatest
