#include "module/proxa_module.h"

#include "display/own_mode.h"
#include "display/proxa_mfd.h"
#include "module/process_end.h"

namespace proxa {
namespace {

// The version date of the host interface this module is built against.
char interfaceDate[] = "Aug 30 2010";
int versionCache = 0;

}  // namespace

void registerModule(HINSTANCE instance) {
  oapiRegisterModule(new ProxaMFDModule(instance));

  MFDMODESPECEX spec{};
  spec.modeName = "ProxaMFD";
  spec.modeKey = keycode::S;
  spec.context = nullptr;
  spec.messageProc = HandleModeMessage;
  ownModeId = oapiRegisterMFDMode(spec);
}

void unregisterModule() {
  if (!processEnding) oapiUnregisterMFDMode(ownModeId);
}

LRESULT HandleModeMessage(UINT message, UINT /*display*/, WPARAM wparam, LPARAM lparam) {
  // Every other request, the extended opening among them, is declined: the
  // host then opens through message 1.
  if (message != MFD_MESSAGE_OPEN) return 0;
  const DWORD width = static_cast<DWORD>(wparam & 0xFFFF);
  const DWORD height = static_cast<DWORD>((wparam >> 16) & 0xFFFF);
  auto* vessel = reinterpret_cast<VESSEL*>(lparam);
  return reinterpret_cast<LRESULT>(new ProxaMFD(width, height, vessel));
}

int moduleVersion() {
  // A zero result means "not computed yet", so it is asked for again.
  if (versionCache == 0) versionCache = Date2Int(interfaceDate);
  return versionCache;
}

}  // namespace proxa
