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

VESSEL* targetInterface(const ExternMFD& display) {
  // The host faults on a null handle, which a display has when no vessel was
  // left to aim it at.
  const ObjectHandle target = display.GetVessel();
  return target ? oapiGetVesselInterface(target) : nullptr;
}

int indexOfVessel(ObjectHandle vessel) {
  const DWORD count = oapiGetVesselCount();
  for (DWORD i = 0; i < count; ++i) {
    if (oapiGetVesselByIndex(static_cast<int>(i)) == vessel) return static_cast<int>(i);
  }
  return -1;
}

ProxaMFD::ProxaMFD(DWORD width, DWORD height, VESSEL* vessel) : MFD(width, height, vessel) {
  const MFDSPEC spec = remoteDisplaySpec(this->width, this->height);
  remoteDisplay = new VirtualMFD(spec, *this);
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

void ProxaMFD::remoteRedrew() { InvalidateDisplay(); }

void ProxaMFD::remoteLabelsChanged() {
  // While browsing the labels are the mirror's own, and they did not change;
  // an input being passed on has them fetched again once it is through.
  if (committed && !passingInput) InvalidateButtons();
}

void ProxaMFD::DrawDisplay(HDC target) {
  // A remote display that is off has no surface, and a null surface would
  // give the DC of another picture: copy nothing then, and still write the
  // name.
  if (SurfaceHandle surface = remoteDisplay->GetDisplaySurface()) {
    if (HDC source = oapiGetDC(surface)) {
      BitBlt(target, 0, 0, static_cast<int>(width), static_cast<int>(height), source, 0, 0, SRCCOPY);
      oapiReleaseDC(surface, source);
    }
  }

  // A deleted vessel, or an object that is no vessel, has no name to write.
  VESSEL* targetVessel = targetInterface(*remoteDisplay);
  if (!targetVessel) return;
  RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  DrawTextA(target, targetVessel->GetName(), -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
}

}  // namespace proxa
