// The cost of the mirror's repaint against the bare work it has to do, a
// BitBlt of the remote picture and a DrawTextA of the name, on the same
// surfaces, measured side by side in one run.
#include "report.h"
#include "session.h"

namespace {

int64_t now() {
  int64_t ticks = 0;
  QueryPerformanceCounter(&ticks);
  return ticks;
}

}  // namespace

bool checkTiming(Session& s) {
  report.section("repaint timing");
  Instrument& mfd = *s.right;
  ExternMFD* remote = openMirror(s, mfd);
  if (!report.check(remote != nullptr, "ProxaMFD opens on the right MFD (256 x 256)")) return false;
  host.frame();
  mfd.repaint();

  MFD* mirror = mfd.display();
  HDC target = mfd.surface().dc();
  HDC source = static_cast<Surface*>(remote->GetDisplaySurface())->dc();
  const char* name = host.nameOf(remote->GetVessel());
  const int w = mfd.surface().width();
  const int h = mfd.surface().height();
  constexpr int kRounds = 15;
  constexpr int kRepaints = 200;

  int64_t bestMirror = INT64_MAX;
  int64_t bestBare = INT64_MAX;
  for (int round = 0; round < kRounds; ++round) {
    for (int side = 0; side < 2; ++side) {
      const bool mirrorSide = (side == 0) == (round % 2 == 0);
      const int64_t start = now();
      for (int i = 0; i < kRepaints; ++i) {
        if (mirrorSide) {
          mirror->DrawDisplay(target);
        } else {
          BitBlt(target, 0, 0, w, h, source, 0, 0, win32::SRCCOPY);
          RECT area{0, 0, w, h};
          DrawTextA(target, name, -1, &area, win32::DT_RIGHT | win32::DT_BOTTOM | win32::DT_SINGLELINE);
        }
      }
      GdiFlush();
      const int64_t spent = now() - start;
      int64_t& best = mirrorSide ? bestMirror : bestBare;
      if (spent < best) best = spent;
    }
  }
  int64_t frequency = 1;
  QueryPerformanceFrequency(&frequency);
  const double perRepaint = 1e6 / static_cast<double>(frequency) / kRepaints;
  const double ratio = static_cast<double>(bestMirror) / static_cast<double>(bestBare);
  print(Line("  mirror repaint ")
            .fixed(static_cast<double>(bestMirror) * perRepaint, 2)
            .text(" us, BitBlt + DrawTextA ")
            .fixed(static_cast<double>(bestBare) * perRepaint, 2)
            .text(" us: ratio ")
            .fixed(ratio, 3)
            .text(ratio <= 1.05 ? " (goal 1.05 met)" : " (goal 1.05 missed)"));
  mfd.repaint();  // the base fields are checked once more
  report.equal(host.counters.dcOutstanding, 0, "DCs taken and not given back");
  mfd.close();
  return true;
}
