// More mirrors at once than the module keeps room for inside its image: the
// ones beyond it have their remote displays on the heap, and every mirror
// still shows its remote's picture and goes without a trace.
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using RemotePoolTest = ModuleTest;

TEST_F(RemotePoolTest, MoreMirrorsThanThePoolHoldsEachShowTheirRemoteAndGo) {
  // The module keeps room for 32 (display/remote_pool.h).
  constexpr int kMirrors = 40;
  for (int round = 0; round < 2; ++round) {
    std::vector<int> panels;
    std::vector<ExternMFD*> remotes;
    for (int i = 0; i < kMirrors; ++i) {
      panels.push_back(openMirror(1, 64, 64));
      remotes.push_back(remote());
    }
    host->frame();
    ASSERT_EQ(host->externDisplays().size(), static_cast<std::size_t>(kMirrors));
    for (int i = 0; i < kMirrors; ++i) {
      auto expected = expectedPicture(*standin::externSurface(remotes[i]), standardVessels[0]);
      EXPECT_TRUE(samePixels(*host->panel(panels[i])->surface, *expected)) << "mirror " << i << ", round " << round;
    }
    for (int panel : panels) host->leaveMode(panel);
    EXPECT_TRUE(host->externDisplays().empty());
  }
  EXPECT_EQ(calls().deletedExterns, 2 * kMirrors);
}

}  // namespace
}  // namespace proxatest
