// The face's clock: what a pilot sets of the simulation's time, and what
// the modules are told of it.
#include "standin/host.h"
#include "standin/host_parts.h"

namespace standin {

double Host::simTime() const { return parts_->clock.simTime(); }

double Host::realTime() const { return parts_->clock.realTime(); }

bool Host::setRefreshInterval(double seconds) { return parts_->clock.setRefreshInterval(seconds); }

double Host::refreshInterval() const { return parts_->clock.refreshInterval(); }

void Host::setPaused(bool paused) {
  HostParts& p = *parts_;
  if (p.clock.paused() == paused) return;
  p.clock.setPaused(paused);
  for (oapi::Module* module : p.modules.objects()) module->clbkPause(paused);
}

bool Host::paused() const { return parts_->clock.paused(); }

bool Host::setTimeAcceleration(double factor) {
  HostParts& p = *parts_;
  const double old = p.clock.warp();
  if (!p.clock.setWarp(factor)) return false;
  if (factor != old) {
    for (oapi::Module* module : p.modules.objects()) module->clbkTimeAccChanged(factor, old);
  }
  return true;
}

double Host::timeAcceleration() const { return parts_->clock.warp(); }

bool Host::setFrameLength(double seconds) { return parts_->clock.setFrameLength(seconds); }

double Host::frameLength() const { return parts_->clock.frameLength(); }

}  // namespace standin
