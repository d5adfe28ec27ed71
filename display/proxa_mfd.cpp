// Construction, teardown and painting of the mirror.
#include "display/proxa_mfd.h"

#include "display/layout.h"

namespace proxa {

MFDSPEC remoteDisplaySpec(DWORD width, DWORD height) {
  MFDSPEC spec{};
  spec.area = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  spec.leftButtons = 6;
  spec.rightButtons = 6;
  spec.buttonTop = static_cast<int32_t>(height / 12);
  spec.buttonSpacing = static_cast<int32_t>(height / 6);
  return spec;
}

ProxaMFD::ProxaMFD(DWORD width, DWORD height, VESSEL* vessel) : MFD(width, height, vessel) {
  const MFDSPEC spec = remoteDisplaySpec(this->width, this->height);
  remoteDisplay = new VirtualMFD(spec);
  // Every mirror starts on the first vessel of the list, whichever vessel it
  // belongs to.
  remoteDisplay->SetVessel(oapiGetVesselByIndex(0));
  oapiRegisterExternMFD(remoteDisplay, spec);
}

ProxaMFD::~ProxaMFD() {
  // The host deletes a display it withdraws. One it no longer has is gone
  // already; either way the object is not ours to touch again.
  oapiUnregisterExternMFD(remoteDisplay);
}

void ProxaMFD::DrawDisplay(HDC target) {
  // The host gives no context for a display that is switched off; the copy
  // then fails and the name is still written.
  HDC source = oapiGetDC(remoteDisplay->GetDisplaySurface());
  BitBlt(target, 0, 0, static_cast<int>(width), static_cast<int>(height), source, 0, 0, SRCCOPY);
  oapiReleaseDC(remoteDisplay->GetDisplaySurface(), source);

  // A deleted vessel, or an object that is no vessel, has no name to write.
  VESSEL* targetVessel = oapiGetVesselInterface(remoteDisplay->GetVessel());
  if (!targetVessel) return;
  RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  DrawTextA(target, targetVessel->GetName(), -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
}

}  // namespace proxa
