#include "expectations.h"

#include "host.h"
#include "report.h"

bool expectMirrorPicture(Instrument& mirror, RemoteView remote, const char* name, const char* what) {
  host.frame();
  mirror.repaint();

  Surface& actual = mirror.surface();
  Surface expected(actual.width(), actual.height());
  expected.fill(kClearColour);
  expected.prepareForText();
  switch (remote.kind) {
    case RemoteView::Builtin: drawBuiltinPicture(expected, remote.mode, remote.vesselIndex); break;
    case RemoteView::Probe: drawProbePicture(expected.dc(), expected.width(), expected.height()); break;
    case RemoteView::Off: break;
  }
  if (name) {
    RECT area{0, 0, expected.width(), expected.height()};
    DrawTextA(expected.dc(), name, -1, &area, win32::DT_RIGHT | win32::DT_BOTTOM | win32::DT_SINGLELINE);
  }

  int x = 0;
  int y = 0;
  const int differing = actual.differences(expected, x, y);
  Line line(what);
  if (differing == 0) return report.check(true, line.text(": picture as expected, pixel for pixel"));
  return report.check(false, line.text(": ")
                                 .number(differing)
                                 .text(" pixels differ, the first at (")
                                 .number(x)
                                 .text(", ")
                                 .number(y)
                                 .text(")"));
}
