// The conformance host: an Orbiter.exe of its own that loads ProxaMFD.dll
// under Wine, drives it through the host's real interface and checks what it
// does. Usage: Orbiter.exe [PATH-TO-ProxaMFD.dll [PATH-TO-runtime_probe.dll]]
#include "report.h"
#include "session.h"
#include "surface.h"

namespace {

// The argument at the index (1: the first after the program's name), or null.
const char* argument(const char* commandLine, int index, char* buffer, size_t capacity) {
  const char* at = commandLine;
  for (int word = 0; word <= index; ++word) {
    while (*at == ' ' || *at == '\t') ++at;
    if (*at == '\0') return nullptr;
    const bool quoted = *at == '"';
    if (quoted) ++at;
    size_t n = 0;
    for (; *at != '\0' && (quoted ? *at != '"' : *at != ' ' && *at != '\t'); ++at) {
      if (word == index && n + 1 < capacity) buffer[n++] = *at;
    }
    if (quoted && *at == '"') ++at;
    buffer[n] = '\0';
  }
  return buffer;
}

}  // namespace

int conformanceMain(const char* commandLine) {
  static char path[512];
  static char probePath[512];
  Session session;
  session.dllPath = argument(commandLine, 1, path, sizeof path);
  if (!session.dllPath) session.dllPath = "ProxaMFD.dll";
  const char* probe = argument(commandLine, 2, probePath, sizeof probePath);
  if (probe) checkRuntimeProbe(probe);

  host.setUp();
  session.left = new Instrument(0, 300, 200);
  session.right = new Instrument(1, 256, 256);
  session.cockpit.attach(0, session.left);
  session.cockpit.attach(1, session.right);

  bool going = checkLoading(session);
  going = going && checkModuleObject(session);
  going = going && checkOpening(session);
  going = going && checkControls(session);
  going = going && checkScenario(session);
  going = going && checkClicks(session);
  going = going && checkCockpit(session);
  going = going && checkHostModes(session);
  going = going && checkVesselList(session);
  going = going && checkCycles(session);
  going = going && checkTiming(session);
  going = going && checkRedraws(session);
  going = going && checkTeardown(session);
  going = going && checkLaunchpad(session);
  going = going && checkDisplayIds(session);
  // Whatever a stopped run left open goes before the module does.
  session.left->close();
  session.right->close();
  if (session.module && host.moduleObject) checkUnloading(session);
  if (going) going = loadForProcessEnd(session);

  delete session.left;
  delete session.right;
  host.tearDown();

  print("");
  print(Line().number(report.checks()).text(" checks, ").number(report.failures()).text(" failed"));
  if (!going) print("the run stopped early");
  // From here on, as in a simulator that ends with modules loaded.
  host.processEnding = true;
  return report.failures() == 0 && going ? 0 : 1;
}
