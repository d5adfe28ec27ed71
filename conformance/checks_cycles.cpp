// Many openings and closings, and the end of a simulation: every display
// object the module made is deleted once, by the host, and nothing stays.
#include "report.h"
#include "session.h"
#include "surface.h"

// Drives the mirror's whole lifetime through the host and judges it by the host's counters. One
// check opens and closes the right MFD 1000 times and looks at how far the counters moved. The
// other opens left and right together, closes both and then weighs the totals of the whole run.
// Both expect no remote display registered when they start, because they compare the registered
// count with fixed numbers. A failed expectation goes to the report alone; the return value is
// true either way.
bool checkCycles(Session& s) {
  report.section("1,000 openings and closings");
  Instrument& mfd = *s.right;
  // Has to be a copy: `after` below is a reference to the live counters, and a reference here too
  // would make every difference 0.
  const HostCounters before = host.counters;
  const int surfaces = Surface::alive();
  int failedOpenings = 0;
  int leftRegistered = 0;
  for (int i = 0; i < 1000; ++i) {
    if (!openMirror(s, mfd)) ++failedOpenings;
    host.frame();
    mfd.repaint();
    mfd.close();  // StoreStatus, message 2, delete through slot 0
    // Counts rounds, not displays: one that stays registered is counted again in each later round.
    if (host.registeredCount() != 0) ++leftRegistered;
  }
  const HostCounters& after = host.counters;
  report.equal(failedOpenings, 0, "openings without one registered remote display");
  report.equal(leftRegistered, 0, "closings that left a remote display registered");
  report.equal(after.mfdConstructed - before.mfdConstructed, 1000, "mirrors constructed");
  report.equal(after.mfdDestroyed - before.mfdDestroyed, 1000, "mirrors destroyed");
  report.equal(after.storeStatusBase - before.storeStatusBase, 1000, "StoreStatus calls (the base's)");
  report.equal(after.externConstructed - before.externConstructed, 1000, "remote displays constructed");
  report.equal(after.externDestroyed - before.externDestroyed, 1000, "remote displays destroyed, by the host");
  report.equal(after.unregisterHits - before.unregisterHits, 1000, "withdrawals the host granted");
  report.equal(after.unregisterMisses - before.unregisterMisses, 0, "withdrawals of displays the host did not have");
  // Taken as a total, not a difference, so a double deletion in an earlier check fails here too.
  report.equal(after.externUnknownDestroyed + after.mfdUnknownDestroyed, 0, "objects destroyed twice");
  report.equal(Surface::alive() - surfaces, 0, "surfaces left over");
  report.equal(after.dcOutstanding, 0, "DCs taken and not given back");
  report.equal(after.dcWrongRelease, 0, "DCs given back for the wrong surface");
  return true;
}

bool checkTeardown(Session& s) {
  report.section("end of the simulation");
  openMirror(s, *s.left);
  openMirror(s, *s.right);
  report.equal(host.registeredCount(), 2, "two mirrors open: remote displays registered");
  report.check(!s.left->baseBroken && !s.right->baseBroken,
               "after every call of the run, the MFD base fields were as the host wrote them");
  // Taken after both openings, so the differences below cover the closings and the clean-up loop
  // only.
  const HostCounters before = host.counters;
  // The host destroys the MFDs' display objects first, then every external
  // display still registered.
  s.left->close();
  s.right->close();
  // Read before the loop, which brings the count down to 0 whatever the closings left behind.
  const int leftOver = host.registeredCount();
  // Takes entry 0 each time because the list shrinks as it goes. Each display leaves the list
  // before its delete, so the host holds no pointer to a freed object.
  while (host.registeredCount() > 0) {
    ExternMFD* display = host.registered(0);
    host.removeExtern(display);
    delete display;
  }
  report.equal(leftOver, 0, "external displays left for the host to delete");
  report.equal(host.counters.externDestroyed - before.externDestroyed, 2, "remote displays destroyed");
  report.equal(host.counters.mfdDestroyed - before.mfdDestroyed, 2, "mirrors destroyed");
  // Compares two running totals, so an object leaked by any earlier check shows up here.
  report.equal(host.counters.mfdConstructed, host.counters.mfdDestroyed, "all mirrors ever made, destroyed");
  report.equal(host.counters.externConstructed, host.counters.externDestroyed,
               "all remote displays ever made, destroyed");
  report.equal(host.counters.dcForNull, 0, "DCs asked for a null surface in the whole run");
  report.equal(host.counters.genericAsked + host.counters.nullInterface, 0,
               "calls in the whole run on which the real host crashes");
  return true;
}
