// The host interface's free functions, acting on the current host.
#include <algorithm>

#include "standin/date.h"
#include "standin/host_parts.h"
#include "standin/scenario_block.h"

using standin::Host;
using standin::HostParts;

namespace {

HostParts* host() { return standin::currentParts(); }

// Null when the library has no such export, so callers test the result. Nothing checks the
// signature: Function must match how the module defines the export, or the call through it is
// undefined.
template <typename Function>
Function exportOf(HINSTANCE instance, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(instance, name)));
}

}  // namespace

void InitLib(HINSTANCE instance) {
  auto* in = host();
  if (!in) return;
  in->audience.tell([&](standin::HostObserver& o) { o.moduleInitialised(instance); });

  // The module's own exports, looked up by name as the host does: its date
  // and version go to the log, then it initialises itself.
  using DateFunction = const char* (*)();
  using VersionFunction = int (*)();
  using InitFunction = void (*)(HINSTANCE);
  const auto moduleDate = exportOf<DateFunction>(instance, "ModuleDate");
  const auto moduleVersion = exportOf<VersionFunction>(instance, "GetModuleVersion");
  std::string entry = "module loaded";
  if (moduleDate) {
    std::string date = moduleDate() ? moduleDate() : "";
    entry += ", date " + std::to_string(Date2Int(date.data()));
  }
  if (moduleVersion) entry += ", version " + std::to_string(moduleVersion());
  in->audience.tell([&](standin::HostObserver& o) { o.logged(entry); });

  auto init = exportOf<InitFunction>(instance, "InitModule");
  if (!init) init = exportOf<InitFunction>(instance, "opcDLLInit");
  if (init) init(instance);
}

int Date2Int(char* date) {
  auto* in = host();
  if (in) {
    const std::string text = date ? date : "";
    in->audience.tell([&](standin::HostObserver& o) { o.date2IntAsked(text); });
    if (const auto result = in->modules.date2IntOverride()) return *result;
  }
  return date ? standin::versionOfDate(date) : 0;
}

void oapiRegisterModule(oapi::Module* module) {
  auto* in = host();
  if (!in || !module) return;
  in->audience.tell([&](standin::HostObserver& o) { o.moduleRegistered(module); });
  in->modules.registerObject(module);
}

int oapiRegisterMFDMode(MFDMODESPECEX& spec) {
  Host* current = Host::current();
  if (!current) return 0;
  standin::HostAccess::of(*current).audience.tell([&](standin::HostObserver& o) { o.modeRegistered(spec); });
  return current->registerModuleMode(spec.modeName ? spec.modeName : "", spec.modeKey, spec.messageProc);
}

bool oapiUnregisterMFDMode(int mode) {
  Host* current = Host::current();
  return current && current->withdrawMode(mode);
}

void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec) {
  auto* in = host();
  if (!in || !display) return;
  in->audience.tell([&](standin::HostObserver& o) { o.externRegistered(display, spec); });
  if (standin::ExternRegistry::deleterOf(display)) {
    return in->audience.misuse("oapiRegisterExternMFD of an external display that the host has deleted");
  }
  standin::ExternDisplayState* state = ExternMFDHostAccess::state(*display);
  if (!state || &state->host != in) {
    return in->audience.misuse("oapiRegisterExternMFD of an external display made for no host or another one");
  }
  if (state->registration.registered()) return in->audience.misuse("an external display was registered twice");
  in->externs.add(*display, state->registration);
  display->SetMode(1);
}

bool oapiUnregisterExternMFD(ExternMFD* display) {
  auto* in = host();
  if (!in) return false;
  if (standin::ExternRegistry::deleterOf(display)) {
    in->audience.misuse("oapiUnregisterExternMFD of an external display that the host has deleted");
    return false;
  }
  standin::ExternDisplayState* state = in->registeredState(display);
  if (!state) {
    in->audience.misuse("an external display that is not registered was withdrawn");
    return false;
  }
  in->audience.tell([&](standin::HostObserver& o) { o.externUnregistered(display); });
  in->externs.remove(state->registration);
  // The host owns what it withdraws.
  delete display;
  return true;
}

DWORD oapiGetVesselCount() {
  Host* current = Host::current();
  return current ? current->vesselCount() : 0;
}

ObjectHandle oapiGetVesselByIndex(int index) {
  Host* current = Host::current();
  if (!current) return nullptr;
  standin::HostAccess::of(*current).audience.tell([&](standin::HostObserver& o) { o.vesselByIndexAsked(index); });
  return current->vesselByIndex(index);
}

VESSEL* oapiGetVesselInterface(ObjectHandle object) {
  Host* current = Host::current();
  if (!current) return nullptr;
  // The real host reads through the handle: a null one faults it.
  if (!object)
    standin::HostAccess::of(*current).audience.misuse("oapiGetVesselInterface of a null handle: the host would fault");
  return current->vesselInterface(object);
}

ObjectHandle oapiGetObjectByName(char* name) {
  Host* current = Host::current();
  // A null name yields null without asking the host.
  return current && name ? current->objectByName(name) : nullptr;
}

// The host counts the DCs it hands out: each must come back once, before
// the display's DrawDisplay (or whatever call took it) returns.
HDC oapiGetDC(SurfaceHandle surface) {
  auto* in = host();
  if (!in) return nullptr;
  // The 2016 host hands a null surface to its graphics client, which gives
  // the DC of the 3-D view, and that DC is never given back.
  if (!surface) {
    in->audience.misuse("oapiGetDC of a null surface: the host would give the 3-D view's DC");
    return nullptr;
  }
  return in->surfaces.takeDc(surface);
}

void oapiReleaseDC(SurfaceHandle surface, HDC dc) {
  auto* in = host();
  // A null surface or context is ignored, so handing back the null that a failed oapiGetDC
  // returned does nothing.
  if (in && surface && dc) in->surfaces.giveBackDc(surface, dc);
}

void oapiWriteLine(ScenarioHandle scenario, char* line) {
  // The block comes from the handle alone, so this works without a current host; a null line adds
  // nothing.
  if (auto* block = standin::ScenarioBlock::from(scenario); block && line) block->addLine(line);
}

bool oapiReadScenario_nextline(ScenarioHandle scenario, char*& line) {
  auto* block = standin::ScenarioBlock::from(scenario);
  // The text comes back through the reference; if the handle yields no block, the result is false
  // and line keeps its old value.
  return block && block->nextLine(line);
}
