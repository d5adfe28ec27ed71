// A module whose mode misuses the host as a broken mirror would: a press
// of button 0, and reading its lines of a scenario, hand a null surface to
// oapiGetDC. The mode is NullDC, or ProxaMFD when the library stands in
// for the module beside the bench; with PROBE_MISUSE_AT_EDGES it does the
// same as it is loaded and unloaded.
#include "host/mfd.h"
#include "host/module.h"
#include "host/oapi.h"

#ifndef PROBE_MODE_NAME
#define PROBE_MODE_NAME "NullDC"
#endif

namespace {

void paintWithoutSurface() {
  HDC dc = oapiGetDC(nullptr);
  if (dc) oapiReleaseDC(nullptr, dc);
}

class NullDcDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
  bool HandleButton(int button, int event) override {
    if (button != 0 || event != BUTTON_EVENT_PRESS) return false;
    paintWithoutSurface();
    return true;
  }
  void LoadState(ScenarioHandle scenario) override {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scenario, line)) {
    }
    paintWithoutSurface();
  }
};

LRESULT nullDcMessage(UINT message, UINT, WPARAM wparam, LPARAM lparam) {
  if (message != MFD_MESSAGE_OPEN) return 0;
  return reinterpret_cast<LRESULT>(new NullDcDisplay(static_cast<DWORD>(wparam & 0xFFFF),
                                                     static_cast<DWORD>((wparam >> 16) & 0xFFFF),
                                                     reinterpret_cast<VESSEL*>(lparam)));
}

int mode = 0;

}  // namespace

MODULE_EXPORT void InitModule(HINSTANCE instance) {
  oapiRegisterModule(new oapi::Module(instance));
  MFDMODESPECEX spec{};
  spec.modeName = PROBE_MODE_NAME;
  spec.modeKey = 0x31;  // N
  spec.messageProc = nullDcMessage;
  mode = oapiRegisterMFDMode(spec);
#ifdef PROBE_MISUSE_AT_EDGES
  paintWithoutSurface();
#endif
}

MODULE_EXPORT void ExitModule(HINSTANCE) {
  oapiUnregisterMFDMode(mode);
#ifdef PROBE_MISUSE_AT_EDGES
  paintWithoutSurface();
#endif
}
