/*
 * Draws the picture a mirror is expected to show: a copy of the remote one, then the name on top,
 * after the context is reset.
 */
#include "testsupport/pilot_view.h"

namespace testsupport {

void drawTargetName(platform::Surface& surface, const char* name) {
  RECT area{0, 0, surface.width(), surface.height()};
  // DT_BOTTOM takes effect only together with DT_SINGLELINE.
  DrawTextA(surface.dc(), name, -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
}

std::unique_ptr<platform::Surface> expectedMirrorPicture(const platform::Surface& remotePicture, const char* name) {
  auto expected = std::make_unique<platform::Surface>(remotePicture.width(), remotePicture.height());
  expected->copyFrom(remotePicture);
  expected->resetDcState();
  if (name) drawTargetName(*expected, name);
  return expected;
}

}  // namespace testsupport
