// The library entry routine: InitLib at load, and at unload the exit
// function it found by name, "ExitModule" first, "opcDLLExit" otherwise.
#include <gtest/gtest.h>

#include <string>

#include "standin/host.h"
#include "standin/loader.h"

namespace proxatest {
namespace {

struct ProbeCase {
  const char* library;
  const char* exitCalled;  // null: none
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.library; }

std::string probePath(const char* library) {
#ifdef _WIN32
  return standin::executableFolder() + "\\probe_" + library + ".dll";
#else
  return standin::executableFolder() + "/probe_" + library + ".so";
#endif
}

class EntryRoutineTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(EntryRoutineTest, LoadCallsInitLibAndUnloadCallsTheExitFunctionFound) {
  const ProbeCase& c = GetParam();
  standin::Host host;
  std::string error;
  auto library = standin::LoadedLibrary::open(probePath(c.library), &error);
  ASSERT_NE(library, nullptr) << error;
  const HINSTANCE instance = library->instance();
  EXPECT_EQ(host.calls().initLibCalls, 1);
  EXPECT_EQ(host.calls().initLibInstance, instance);
  EXPECT_TRUE(host.calls().exitCalls.empty()) << "nothing is called before unload";

  library.reset();
  if (c.exitCalled) {
    ASSERT_EQ(host.calls().exitCalls.size(), 1u);
    EXPECT_EQ(host.calls().exitCalls[0].function, c.exitCalled);
    EXPECT_EQ(host.calls().exitCalls[0].instance, instance);
  } else {
    EXPECT_TRUE(host.calls().exitCalls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, EntryRoutineTest,
                         ::testing::Values(ProbeCase{"exit_module", "ExitModule"},
                                           ProbeCase{"opc_dll_exit", "opcDLLExit"},
                                           ProbeCase{"both_exits", "ExitModule"},
                                           ProbeCase{"no_exit", nullptr}),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
}  // namespace proxatest
