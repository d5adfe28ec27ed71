// The host interface's free functions, acting on the current host.
#include <algorithm>

#include "standin/date.h"
#include "standin/scenario_block.h"
#include "standin/host_internals.h"

using standin::Host;

namespace {

Host::Internals* host() {
  Host* current = Host::current();
  return current ? &current->internals() : nullptr;
}

}  // namespace

void InitLib(HINSTANCE instance) {
  if (auto* in = host()) {
    ++in->calls.initLibCalls;
    in->calls.initLibInstance = instance;
  }
}

int Date2Int(char* date) {
  auto* in = host();
  if (in) {
    ++in->calls.date2IntCalls;
    in->calls.date2IntTexts.emplace_back(date ? date : "");
    if (in->date2IntOverride) return *in->date2IntOverride;
  }
  return date ? standin::versionOfDate(date) : 0;
}

void oapiRegisterModule(oapi::Module* module) {
  auto* in = host();
  if (!in || !module) return;
  ++in->calls.registeredModules;
  in->moduleObjects.push_back(module);
}

int oapiRegisterMFDMode(MFDMODESPECEX& spec) {
  Host* current = Host::current();
  if (!current) return 0;
  current->internals().calls.registeredModes.push_back(spec);
  const ModeMessageProc proc = spec.messageProc;
  return current->registerMode(spec.modeName ? spec.modeName : "", spec.modeKey,
                               [proc](DWORD width, DWORD height, VESSEL* vessel) -> MFD* {
                                 if (!proc) return nullptr;
                                 const unsigned int size = (height << 16) | (width & 0xFFFF);
                                 return reinterpret_cast<MFD*>(
                                     proc(MFD_MESSAGE_OPEN, 0, size, reinterpret_cast<std::intptr_t>(vessel)));
                               });
}

void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec) {
  auto* in = host();
  if (!in || !display) return;
  in->calls.registeredExternSpecs.push_back(spec);
  if (Host::current()->isRegistered(display)) return;
  ExternDisplayState::of(*display).ownerPanel = in->panelBeingOpened;
  in->externs.push_back(display);
}

bool oapiUnregisterExternMFD(ExternMFD* display) {
  auto* in = host();
  if (!in || !Host::current()->isRegistered(display)) return false;
  ++in->calls.unregisteredExterns;
  auto& externs = in->externs;
  externs.erase(std::remove(externs.begin(), externs.end(), display), externs.end());
  return true;
}

DWORD oapiGetVesselCount() {
  Host* current = Host::current();
  return current ? static_cast<DWORD>(current->vessels().size()) : 0;
}

ObjectHandle oapiGetVesselByIndex(int index) {
  Host* current = Host::current();
  return current ? current->vesselByIndex(index) : nullptr;
}

VESSEL* oapiGetVesselInterface(ObjectHandle object) {
  Host* current = Host::current();
  return current ? current->vesselInterface(object) : nullptr;
}

ObjectHandle oapiGetObjectByName(char* name) {
  Host* current = Host::current();
  return current && name ? current->objectByName(name) : nullptr;
}

HDC oapiGetDC(SurfaceHandle surface) {
  standin::Surface* target = standin::surfaceFromHandle(surface);
  return target ? target->dc() : nullptr;
}

void oapiReleaseDC(SurfaceHandle, HDC) {}

void oapiWriteLine(ScenarioHandle scenario, char* line) {
  if (auto* block = standin::ScenarioBlock::from(scenario); block && line) block->addLine(line);
}

bool oapiReadScenario_nextline(ScenarioHandle scenario, char*& line) {
  auto* block = standin::ScenarioBlock::from(scenario);
  return block && block->nextLine(line);
}
