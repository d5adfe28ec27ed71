#include "expectations.h"

#include "host.h"
#include "report.h"
#include "text.h"

const char* const kBrowsingLabels[5] = {"SH+", "SH-", "MD+", "MD-", "GO"};
const char* const kBrowsingMenu[5] = {"Next ship", "Prev ship", "Next MFD mode", "Prev MFD mode", "Commit"};
const char kBrowsingShortcuts[5] = {'S', 'A', 'N', 'B', 'C'};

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
  // The name goes on after the remote picture, against the bottom right corner of the whole
  // surface, so it covers whatever was drawn there.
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

namespace {

// Writes the low byte only, high digit first: 0x1F gives "1F", and 0x1 gives "01".
void twoHexDigits(Line& line, int value) {
  line.character("0123456789ABCDEF"[(value >> 4) & 0xF]).character("0123456789ABCDEF"[value & 0xF]);
}

}  // namespace

void describeInput(const Instrument& mode, Line& line) {
  for (int i = 0; i < mode.input.logged; ++i) {
    const Instrument::Input::Entry& entry = mode.input.log[i];
    if (i > 0) line.character(' ');
    // A negative button marks a key; logInput is given -1 for those.
    if (entry.button < 0) {
      line.text("key ");
    } else {
      line.number(entry.button).character(':');
    }
    twoHexDigits(line, entry.event);
  }
}

bool expectInput(const Instrument& mode, const char* expected, const char* what) {
  Line got;
  describeInput(mode, got);
  Line line(what);
  line.text(": ").quoted(got.str());
  if (text::equal(got.str(), expected)) return report.check(true, line);
  return report.check(false, line.text(", expected ").quoted(expected));
}
