// Opening ProxaMFD on an MFD: message 4, then message 1, the run-time type
// checks on the object, the host's writes into the MFD base, RecallStatus;
// and the remote display that the mirror registers meanwhile.
#include "expectations.h"
#include "report.h"
#include "session.h"

// Opens the mirror as the host would and inspects the object, its base fields and the remote
// display it registers. openMirror, which other checks use too, returns that display only if the
// registered count rose by exactly one. Null therefore means a refused opening or a wrong count,
// and in the second case the mirror is still open. remoteOf finds the display again when a mirror
// was opened another way. checkOpening needs the modes that checkLoading stored in the session,
// and leaves the left mirror open with its remote display in leftRemote.
ExternMFD* openMirror(Session& s, Instrument& mfd) {
  const int before = host.registeredCount();
  host.lastRegistered = nullptr;
  if (!mfd.open(s.proxaMode, host.focus())) return nullptr;
  return host.registeredCount() == before + 1 ? host.lastRegistered : nullptr;
}

// Matches by surface size alone and returns the first hit, or null. That tells the 300 x 200 left
// MFD from the 256 x 256 right one, but mirrors open together must differ in size for the answer
// to be the right one.
ExternMFD* remoteOf(Instrument& mirror) {
  for (int i = 0; i < host.registeredCount(); ++i) {
    ExternMFD* display = host.registered(i);
    const Surface& surface = modeOf(*display).surface();
    if (surface.width() == mirror.surface().width() && surface.height() == mirror.surface().height()) return display;
  }
  return nullptr;
}

bool checkOpening(Session& s) {
  report.section("opening");
  Instrument& left = *s.left;
  const int width = left.surface().width();
  const int height = left.surface().height();
  const int recallBefore = host.counters.recallStatusBase;
  ExternMFD* remote = openMirror(s, left);
  if (!report.check(left.display() != nullptr, "ProxaMFD opens on the left MFD (300 x 200)")) return false;

  const Instrument::Opening& o = left.opening;
  MFD* display = left.display();
  report.equal(o.extendedResult, 0, "message 4 returns 0");
  report.check(o.packedSize == (static_cast<WPARAM>(width) | (static_cast<WPARAM>(height) << 16)) && o.openResult != 0,
               "message 1, with the size packed, gives the display object");
  report.check(o.typeName != nullptr, Line("the object has a run-time type record: ").quoted(o.typeName));
  report.check(o.asMFD == display, "the run-time cast to MFD gives the object itself");
  report.check(o.asVoid == display, "dynamic_cast<void*> gives the object itself");
  report.check(!o.isMFD2, "dynamic_cast to the host's class MFD2 gives null");
  report.equal(o.recallStatusBase, 1, "RecallStatus once, the inherited base implementation");
  report.equal(host.counters.recallStatusBase - recallBefore, 1, "RecallStatus calls in all");

  report.equal(static_cast<long long>(HostAccess::width(*display)), width, "MFD base width");
  report.equal(static_cast<long long>(HostAccess::height(*display)), height, "MFD base height");
  report.check(HostAccess::vessel(*display) == host.vesselInterface(host.focus()),
               "MFD base vessel: the vessel of the MFD");
  void* const* table = *reinterpret_cast<void* const* const*>(display);
  report.check(s.image.contains(table) && s.image.contains(table[1]),
               "the dispatch pointer at offset 0 leads to the module's table and its own DrawDisplay");
  report.equal(host.counters.invalidateBeforeOpen, 0, "Invalidate calls before the host finished opening");

  if (!report.check(remote != nullptr, "the mirror registers one external display")) return false;
  s.leftRemote = remote;
  const MFDSPEC& spec = host.registeredSpec;
  const bool specOk = spec.area.left == 0 && spec.area.top == 0 && spec.area.right == width &&
                      spec.area.bottom == height && spec.leftButtons == 6 && spec.rightButtons == 6 &&
                      spec.buttonTop == height / 12 && spec.buttonSpacing == height / 6;
  report.check(specOk, Line("its layout: 0, 0, ")
                           .number(spec.area.right)
                           .text(", ")
                           .number(spec.area.bottom)
                           .text(", ")
                           .number(spec.leftButtons)
                           .text(", ")
                           .number(spec.rightButtons)
                           .text(", ")
                           .number(spec.buttonTop)
                           .text(", ")
                           .number(spec.buttonSpacing));
  report.check(HostAccess::width(*remote) == width && HostAccess::height(*remote) == height &&
                   HostAccess::buttonTop(*remote) == height / 12 && HostAccess::buttonSpacing(*remote) == height / 6,
               "the external display was constructed with the same layout");
  report.check(s.image.contains(*reinterpret_cast<void* const*>(remote)),
               "the external display's dispatch pointer leads to the module's table");
  report.equalText(host.nameOf(remote->GetVessel()), "Kestrel", "it aims at the first vessel of the list");
  report.check(remote->GetDisplaySurface() != nullptr, "it shows a mode");
  expectMirrorPicture(left, RemoteView{RemoteView::Builtin, 1, 0}, "Kestrel", "first repaint: Kestrel, mode 1");

  // The cast itself works: the host's own display is an MFD2.
  Instrument probe(50, 64, 64);
  probe.open(s.probeMode, host.focus());
  report.check(probe.opening.isMFD2, "(the host's own probe display is an MFD2)");
  probe.close();
  return true;
}
