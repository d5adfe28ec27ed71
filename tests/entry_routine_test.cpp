// The library entry routine: InitLib at load, and at unload the exit
// function it found by name, "ExitModule" first, "opcDLLExit" otherwise.
#include <gtest/gtest.h>

#include <string>

#include "platform/loader.h"
#include "standin/host.h"
#include "tests/probe_path.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"

namespace proxatest {
namespace {

// Loads small probe libraries from the test executable's folder and checks, through a
// CallRecorder, which of their functions ran and with which instance handle. Each case pairs a
// library with the exit function expected of it. The host is built on the recorder before a
// library is opened, since InitLib must already be recorded when open returns. Resetting the
// library pointer is what brings the unload about.
struct ProbeCase {
  const char* library;
  const char* exitCalled;  // null: none
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.library; }

class EntryRoutineTest : public RefereedTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(EntryRoutineTest, LoadCallsInitLibAndUnloadCallsTheExitFunctionFound) {
  const ProbeCase& c = GetParam();
  testsupport::CallRecorder calls;
  standin::Host host(&calls);
  std::string error;
  auto library = platform::LoadedLibrary::open(probePath(c.library), &error);
  ASSERT_NE(library, nullptr) << error;
  // Kept in a local because the exit call is compared with it after the library object is gone.
  const HINSTANCE instance = library->instance();
  EXPECT_EQ(calls.initLibCalls, 1);
  EXPECT_EQ(calls.initLibInstance, instance);
  EXPECT_TRUE(calls.exitCalls.empty()) << "nothing is called before unload";

  library.reset();
  if (c.exitCalled) {
    // Exactly one call: for both_exits this also rules out opcDLLExit running after ExitModule.
    // The assertion stops the test before an empty list is indexed.
    ASSERT_EQ(calls.exitCalls.size(), 1u);
    EXPECT_EQ(calls.exitCalls[0].function, c.exitCalled);
    EXPECT_EQ(calls.exitCalls[0].instance, instance);
  } else {
    EXPECT_TRUE(calls.exitCalls.empty());
  }
}

TEST_F(RefereedTest, ALibraryLoadedTwiceIsInitialisedOnceAndEndsWithItsLastLoad) {
  // As on Windows: the entry routine runs for the first load and for the
  // undoing of the last one only.
  testsupport::CallRecorder calls;
  standin::Host host(&calls);
  std::string error;
  auto first = platform::LoadedLibrary::open(probePath("exit_module"), &error);
  ASSERT_NE(first, nullptr) << error;
  auto second = platform::LoadedLibrary::open(probePath("exit_module"), &error);
  ASSERT_NE(second, nullptr) << error;
  // Both loads must name the same module, otherwise the single InitLib call below would prove
  // nothing.
  EXPECT_EQ(first->instance(), second->instance());
  EXPECT_EQ(calls.initLibCalls, 1);
  first.reset();
  EXPECT_TRUE(calls.exitCalls.empty()) << "a load is still there";
  second.reset();
  EXPECT_EQ(calls.exitCalls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Libraries, EntryRoutineTest,
                         ::testing::Values(ProbeCase{.library = "exit_module", .exitCalled = "ExitModule"},
                                           ProbeCase{.library = "opc_dll_exit", .exitCalled = "opcDLLExit"},
                                           ProbeCase{.library = "both_exits", .exitCalled = "ExitModule"},
                                           ProbeCase{.library = "no_exit", .exitCalled = nullptr}),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
}  // namespace proxatest
