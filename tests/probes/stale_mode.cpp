// A module that registers a mode and leaves it listed when it is unloaded:
// its ExitModule withdraws nothing.
#include "tests/probes/exit_probe.h"

namespace {

class StaleDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
};

LRESULT staleModeMessage(UINT message, UINT, WPARAM wparam, LPARAM lparam) {
  if (message != MFD_MESSAGE_OPEN) return 0;
  return reinterpret_cast<LRESULT>(new StaleDisplay(static_cast<DWORD>(wparam & 0xFFFF),
                                                    static_cast<DWORD>((wparam >> 16) & 0xFFFF),
                                                    reinterpret_cast<VESSEL*>(lparam)));
}

}  // namespace

MODULE_EXPORT void InitModule(HINSTANCE instance) {
  oapiRegisterModule(new oapi::Module(instance));
  MFDMODESPECEX mode{};
  mode.modeName = "Stale";
  mode.modeKey = 0x1F;  // Surface's key: the host gives a digit instead
  mode.messageProc = staleModeMessage;
  oapiRegisterMFDMode(mode);
}

MODULE_EXPORT void ExitModule(HINSTANCE instance) { recordExitCall("ExitModule", instance); }
