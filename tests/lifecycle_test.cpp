// Mirrors come and go with their MFD's mode; their remote displays must go
// with them.
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

TEST_F(ModuleTest, ClosingTheModeWithdrawsTheRemoteDisplay) {
  const int panel = openMirror(1);
  ASSERT_EQ(host->externDisplays().size(), 1u);
  host->leaveMode(panel);
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().unregisteredExterns, 1);
}

// A frame runs only in every thousandth opening, ten times in all, so nearly all mirrors close
// without having lived through one. The two counts must match: each registration has its own
// withdrawal.
TEST_F(ModuleTest, TenThousandOpeningsLeaveNothingRegistered) {
  const int panel = host->openPanel(vessels[1], 128, 128);
  for (int i = 0; i < 10000; ++i) {
    ASSERT_TRUE(host->selectMode(panel, ownMode));
    if (i % 1000 == 0) host->frame();
    host->leaveMode(panel);
  }
  EXPECT_TRUE(host->externDisplays().empty());
  EXPECT_EQ(calls().registeredExternSpecs.size(), 10000u);
  EXPECT_EQ(calls().unregisteredExterns, 10000);
}

// The vessel removed carries the panel and is not the one shown, since a new mirror is aimed at
// vessel zero.
TEST_F(ModuleTest, ClosingTheVesselsPanelClosesItsMirror) {
  openMirror(1);
  ASSERT_TRUE(host->removeVessel(vessels[1]));
  EXPECT_TRUE(host->externDisplays().empty());
}

}  // namespace
}  // namespace proxatest
