// What the mirror shows: the remote display's picture, copied pixel for
// pixel, with the target vessel's name in the lower right corner.
#include <algorithm>

#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using platform::Surface;

class PaintingTest : public ModuleTest {
 protected:
  const Surface& panelPicture(int panel) { return *host->panel(panel)->surface; }
  const Surface& remotePicture() { return *standin::externSurface(remote()); }
};

TEST_F(PaintingTest, RepaintIsTheRemotePictureWithTheTargetsName) {
  const int panel = openMirror(1, 256, 256);
  host->frame();
  auto expected = expectedPicture(remotePicture(), standardVessels[0]);
  EXPECT_TRUE(samePixels(panelPicture(panel), *expected));

  // The name really is there and really is in the lower right corner.
  auto withoutName = expectedPicture(remotePicture(), nullptr);
  int inkLeft = 256, inkTop = 256;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (panelPicture(panel).pixel(x, y) != withoutName->pixel(x, y)) {
        inkLeft = std::min(inkLeft, x);
        inkTop = std::min(inkTop, y);
      }
    }
  }
  EXPECT_GT(inkLeft, 128) << "the name starts in the right half";
  EXPECT_GT(inkTop, 200) << "the name sits on the bottom line";
}

TEST_F(PaintingTest, NonSquareMirrorCopiesTheWholePicture) {
  const int panel = openMirror(0, 300, 120);
  host->frame();
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), standardVessels[0])));
}

TEST_F(PaintingTest, RemotePictureDiffersByVesselAndMode) {
  // The mirror is only as good as the remote picture it copies: the host's
  // modes must tell vessels and modes apart.
  const int panel = openMirror(1);
  host->frame();
  auto first = expectedPicture(remotePicture(), nullptr);
  host->click(panel, 0);
  host->frame();
  EXPECT_FALSE(samePixels(remotePicture(), *first));
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), standardVessels[1])));
}

TEST_F(PaintingTest, DeletingTheTargetTurnsTheMirrorToTheFocusVessel) {
  const int panel = openMirror(2);
  host->frame();
  auto before = expectedPicture(remotePicture(), nullptr);
  // Aurora is the focus vessel and the target: the focus moves on to
  // Borealis first, and the host turns the remote display to it.
  ASSERT_TRUE(host->removeVessel(vessels[0]));
  host->frame();
  EXPECT_EQ(remote()->GetVessel(), vessels[1]);
  EXPECT_FALSE(samePixels(remotePicture(), *before));
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), standardVessels[1])));
}

TEST_F(PaintingTest, ARemoteDisplaySwitchedOffByEscapeLeavesOnlyTheName) {
  const int panel = openMirror(1);
  ASSERT_TRUE(host->click(panel, 4));  // commit
  host->frame();
  auto on = expectedPicture(remotePicture(), standardVessels[0]);
  ASSERT_TRUE(samePixels(panelPicture(panel), *on));

  // Escape goes through to the remote display, which switches off: no
  // surface to copy, so the panel keeps the host's background under the name.
  ASSERT_TRUE(host->pressKey(panel, 0x01));
  EXPECT_EQ(remote()->GetDisplaySurface(), nullptr);
  EXPECT_EQ(host->label(panel, 0), "");
  host->frame();
  Surface blank(256, 256);
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(blank, standardVessels[0])));

  // A second Escape brings the mode back.
  ASSERT_TRUE(host->pressKey(panel, 0x01));
  host->frame();
  EXPECT_EQ(standin::externMode(remote()), 1);
  EXPECT_TRUE(samePixels(panelPicture(panel), *on));
}

TEST_F(ModuleTest, AMirrorWhoseRemoteDisplayIsOffPaintsOnlyTheName) {
  host->disableMode(1);
  const int panel = openMirror(0);
  EXPECT_EQ(remote()->GetDisplaySurface(), nullptr) << "the host refused mode 1";
  host->frame();
  platform::Surface black(256, 256);
  black.fill(0x000000);
  EXPECT_TRUE(samePixels(*host->panel(panel)->surface, *expectedPicture(black, standardVessels[0])));
  // MD+ stops at a disabled mode; the list lasts until the focus moves.
  host->disableMode(2);
  ASSERT_TRUE(host->click(panel, 2));
  EXPECT_EQ(remote()->GetDisplaySurface(), nullptr);
  ASSERT_TRUE(host->setFocus(vessels[1]));
  EXPECT_FALSE(host->isModeDisabled(1));
}

}  // namespace
}  // namespace proxatest
