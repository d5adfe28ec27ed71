#include "module/proxa_module.h"

#include "display/proxa_mfd.h"
#include "module/own_mode.h"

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

ModeMessageResult HandleModeMessage(unsigned int message, unsigned int /*display*/, unsigned int wparam,
                                    std::intptr_t lparam) {
  if (message != MFD_MESSAGE_OPEN) return 0;
  const DWORD width = wparam & 0xFFFF;
  const DWORD height = wparam >> 16;
  auto* vessel = reinterpret_cast<VESSEL*>(lparam);
  return reinterpret_cast<ModeMessageResult>(new ProxaMFD(width, height, vessel));
}

int moduleVersion() {
  // A zero result means "not computed yet", so it is asked for again.
  if (versionCache == 0) versionCache = Date2Int(interfaceDate);
  return versionCache;
}

}  // namespace proxa
