// The stand-in host's own behaviour towards any module, the mirror aside:
// its external displays, and what it tells its observers.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "tests/module_fixture.h"
#include "testsupport/call_recorder.h"
#include "testsupport/standard_scene.h"

namespace proxatest {
namespace {

TEST_F(ModuleTest, ADisplayAimedAtAVesselLackingItsModeKeepsTheOldPicture) {
  const int own = host->registerVesselMode(
      vessels[0], "Cargo", [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new BlankDisplay(w, h, v); });
  ASSERT_EQ(own, mfd_mode::FirstVesselMode);
  ExternMFD* display = new ExternMFD(MFDSPEC{{0, 0, 32, 32}, 6, 6, 2, 5});
  oapiRegisterExternMFD(display, MFDSPEC{{0, 0, 32, 32}, 6, 6, 2, 5});
  display->SetVessel(vessels[0]);
  ASSERT_TRUE(display->SetMode(own));
  const SurfaceHandle surface = display->GetDisplaySurface();
  display->SetVessel(vessels[1]);
  EXPECT_EQ(display->GetVessel(), vessels[1]) << "the vessel is taken at once";
  EXPECT_EQ(standin::externMode(display), own);
  EXPECT_EQ(display->GetDisplaySurface(), surface);
  EXPECT_FALSE(display->SetMode(own + 1));
  EXPECT_TRUE(oapiUnregisterExternMFD(display));
}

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
