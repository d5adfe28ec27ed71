// What the host tells its observers: one given at its making hears it to its
// end, one taken off hears nothing more.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"
#include "testsupport/standard_scene.h"

namespace proxatest {
namespace {

using HostObserverTest = RefereedTest;

TEST_F(HostObserverTest, AnObserverGivenAtTheStartHearsTheHostsEnd) {
  testsupport::CallRecorder calls;
  auto host = std::make_unique<standin::Host>(&calls);
  testsupport::StandardScene scene;
  std::string error;
  ASSERT_TRUE(testsupport::buildStandardScene(*host, scene, &error)) << error;
  const int panel = host->openPanel(scene.vessels[1], 64, 64);
  ASSERT_TRUE(host->selectMode(panel, scene.ownMode));
  ASSERT_EQ(calls.deletedExterns, 0);
  const std::size_t before = calls.displayEvents.size();
  host.reset();
  // The mirror closes with its remote display, whose own display object goes too.
  EXPECT_EQ(calls.deletedExterns, 1);
  const auto deleted = std::count(calls.displayEvents.begin() + static_cast<std::ptrdiff_t>(before),
                                  calls.displayEvents.end(), std::string_view("deleted"));
  EXPECT_EQ(deleted, 2);
}

TEST_F(HostObserverTest, AnObserverTakenOffHearsNothingMore) {
  testsupport::CallRecorder first;
  testsupport::CallRecorder later;
  standin::Host host(&first);
  testsupport::StandardScene scene;
  std::string error;
  ASSERT_TRUE(testsupport::buildStandardScene(host, scene, &error)) << error;
  host.addObserver(&later);
  const int panel = host.openPanel(scene.vessels[1], 64, 64);
  ASSERT_TRUE(host.selectMode(panel, scene.ownMode));
  EXPECT_EQ(later.registeredExternSpecs.size(), 1u);
  EXPECT_TRUE(later.registeredModes.empty()) << "the module registered its mode before this observer came";
  host.removeObserver(&later);
  host.leaveMode(panel);
  EXPECT_EQ(later.unregisteredExterns, 0);
  EXPECT_EQ(first.unregisteredExterns, 1);
  EXPECT_EQ(first.registeredModes.size(), 1u);
}

}  // namespace
}  // namespace proxatest
