// The module object's fifteen slots, called as the 2016-and-later host calls
// them: the twelve of every host, then the three input callbacks that this
// host calls on every mouse and keyboard event.
#include "report.h"
#include "session.h"

bool checkModuleObject(Session& s) {
  report.section("module object");
  oapi::Module* module = host.moduleObject;
  void* const* table = *reinterpret_cast<void* const* const*>(module);
  report.check(s.image.contains(table), "its dispatch table lies in the module");
  // Slots 12 to 14 beyond a table of twelve would be whatever follows it:
  // the real host would call that, this one reports it instead.
  bool inputSlotsOwn = true;
  const int overridden[] = {4, 12, 13, 14};
  for (int slot : overridden) {
    const bool own = s.image.contains(table[slot]);
    report.check(own, Line("slot ").number(slot).text(" is the module's own override"));
    if (slot >= 12) inputSlotsOwn = inputSlotsOwn && own;
  }

  char keys[256] = {};
  ObjHandle focus = host.focus();
  module->clbkSimulationStart(oapi::Module::RENDER_WINDOW);
  module->clbkSimulationEnd();
  module->clbkPreStep(10.0, 0.1, 51544.5);
  module->clbkPostStep(10.1, 0.1, 51544.5);
  module->clbkTimeJump(20.0, 9.9, 51544.6);
  module->clbkFocusChanged(focus, host.vesselByIndex(0));
  module->clbkTimeAccChanged(10.0, 1.0);
  module->clbkNewVessel(host.vesselByIndex(2));
  module->clbkDeleteVessel(host.vesselByIndex(2));
  module->clbkVesselJump(focus);
  module->clbkPause(true);
  if (!inputSlotsOwn) return report.check(false, "slots 12 to 14 not called: the module object lacks them");
  const bool mouse = module->clbkProcessMouse(0x0200, 0, 12, 34);
  const bool immediate = module->clbkProcessKeyboardImmediate(keys, true);
  const bool buffered = module->clbkProcessKeyboardBuffered(0x1F, keys, true);

  const int inherited[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
  for (int slot : inherited) {
    report.equal(host.counters.moduleBase[slot], 1,
                 Line("slot ").number(slot).text(" reaches the host's base implementation").str());
  }
  report.equal(host.counters.moduleBase[4], 0, "slot 4 (the second step callback) is the module's empty one");
  report.check(!mouse && !immediate && !buffered, "slots 12 to 14 return false: nothing consumed");
  report.equal(host.counters.moduleBase[12] + host.counters.moduleBase[13] + host.counters.moduleBase[14], 0,
               "slots 12 to 14 calls that reached the base");
  report.equal(HostAccess::version(*module), 2, "the version field the host's constructor wrote");
  return true;
}
