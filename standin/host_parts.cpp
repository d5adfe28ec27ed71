// What crosses the host's parts for every display object.
#include "standin/host_parts.h"

namespace standin {

HostParts::HostParts(HostLine line_, MisuseSink* sink, HostObserver* observer)
    : line(line_),
      audience(sink),
      surfaces([this](const std::string& what) { audience.misuse(what); }),
      scene(line_),
      modes(audience),
      modules(line_),
      panels(audience, surfaces),
      externs(audience),
      clock(line_) {
  audience.add(observer);
}

MFD* HostParts::openDisplay(int mode, DWORD width, DWORD height, ObjectHandle vessel, MfdHostLink& link, int ownerPanel,
                            UINT_PTR mfdId, ScenarioBlock* scenario) {
  if (!modes.opens(mode, vessel)) return nullptr;
  const ModeRecord* record = modes.find(mode, vessel);
  VESSEL* owner = scene.vesselInterface(vessel);
  if (!owner) return nullptr;
  const ExternRegistry::OwnerScope opening(externs, ownerPanel);
  link.host = this;
  return modes.openDisplay(*record, width, height, owner, link, static_cast<UINT>(mfdId), scenario);
}

ExternDisplayState* HostParts::registeredState(const ExternMFD* display) {
  if (!display || ExternRegistry::deleterOf(display)) return nullptr;
  ExternDisplayState* state = ExternMFDHostAccess::state(*display);
  return state && &state->host == this && state->registration.registered() ? state : nullptr;
}

}  // namespace standin
