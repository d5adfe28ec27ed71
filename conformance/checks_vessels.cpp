// Vessels deleted while a mirror browses: the others keep their order but
// move up the list, and a display aimed at the deleted one turns to the
// focus. A vessel step goes from where the remote display's vessel stands
// now.
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

// Added at the end of the list, after Kestrel, Borealis and Cygnus 2.
const char* const kExtra[] = {"Dorado", "Eridan", "Fornax", "Grus"};

struct Deletion {
  const char* what;
  const char* target;   // the remote display's vessel before
  const char* deleted;  // then this one goes
  int button;
  const char* expected;  // the remote display's vessel after the step
};

const Deletion kDeletions[] = {
    {"SH+ after an earlier vessel was deleted", "Eridan", "Dorado", 0, "Fornax"},
    {"SH- after an earlier vessel was deleted", "Fornax", "Dorado", 1, "Eridan"},
    {"SH+ after the target itself was deleted: on from the focus", "Eridan", "Eridan", 0, "Cygnus 2"},
};

void dropExtra(Cockpit& cockpit) {
  for (const char* name : kExtra) {
    if (ObjHandle vessel = host.objectByName(name)) cockpit.deleteVessel(vessel);
  }
}

const char* remoteVessel(ExternMFD& remote) { return host.nameOf(remote.GetVessel()); }

bool named(const char* name, const char* expected) { return name && text::equal(name, expected); }

}  // namespace

bool checkVesselList(Session& s) {
  report.section("vessels deleted");
  Cockpit& cockpit = s.cockpit;
  Instrument& mfd = cockpit.mfd(0);
  for (const Deletion& row : kDeletions) {
    dropExtra(cockpit);
    for (const char* name : kExtra) cockpit.addVessel(name);
    ExternMFD* remote = openMirror(s, mfd);
    if (!report.check(remote != nullptr, "ProxaMFD opens on the left MFD")) return false;
    for (int i = 0; i < 10 && !named(remoteVessel(*remote), row.target); ++i) mfd.button(0, 0x01);
    const bool aimed = named(remoteVessel(*remote), row.target);
    cockpit.deleteVessel(host.objectByName(row.deleted));
    cockpit.frame();
    mfd.button(row.button, 0x01);
    cockpit.frame();
    const char* vessel = remoteVessel(*remote);
    const bool ok = aimed && named(vessel, row.expected);
    Line line(row.what);
    line.text(" (").text(row.deleted).text(" gone, from ").text(row.target).text("): ").quoted(vessel);
    if (!ok) line.text(", expected ").quoted(row.expected);
    report.check(ok, line);
    mfd.close();
  }
  dropExtra(cockpit);
  report.equal(host.vesselCount(), 3, "the extra vessels gone: vessels left");
  report.equal(host.counters.nullInterface, 0, "oapiGetVesselInterface(null) calls, on which the real host crashes");
  return true;
}
