// What the mirror shows: the remote display's picture, copied pixel for
// pixel, with the target vessel's name in the lower right corner.
#include <algorithm>

#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::Surface;

class PaintingTest : public ModuleTest {
 protected:
  const Surface& panelPicture(int panel) { return *host->panel(panel)->surface; }
  const Surface& remotePicture() { return *standin::externSurface(remote()); }
};

TEST_F(PaintingTest, RepaintIsTheRemotePictureWithTheTargetsName) {
  const int panel = openMirror(1, 256, 256);
  host->frame();
  auto expected = expectedPicture(remotePicture(), vesselNames[0]);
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
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), vesselNames[0])));
}

TEST_F(PaintingTest, RemotePictureDiffersByVesselAndMode) {
  // The mirror is only as good as the remote picture it copies: the host's
  // modes must tell vessels and modes apart.
  const int panel = openMirror(1);
  host->frame();
  auto first = expectedPicture(remotePicture(), nullptr);
  host->pressButton(panel, 0, 1);
  host->frame();
  EXPECT_FALSE(samePixels(remotePicture(), *first));
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), vesselNames[1])));
}

TEST_F(PaintingTest, DeletedTargetGivesThePictureAndNoName) {
  const int panel = openMirror(1);
  host->frame();
  ASSERT_TRUE(host->removeVessel(vessels[0]));
  host->frame();
  EXPECT_TRUE(samePixels(panelPicture(panel), *expectedPicture(remotePicture(), nullptr)));
}

}  // namespace
}  // namespace proxatest
