// The base of a module object: registered once, kept by the host, told of
// simulation events through its callbacks.
#pragma once

#include "host/api_export.h"
#include "host/types.h"

namespace oapi {

class HOST_API Module {
 public:
  explicit Module(HINSTANCE instance);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The callbacks, in the order of the host's dispatch table. Each default
  // does nothing.
  virtual ~Module();
  virtual void clbkSimulationStart(int renderMode);
  virtual void clbkSimulationEnd();
  virtual void clbkPreStep(double simTime, double simStep, double mjd);
  virtual void clbkPostStep(double simTime, double simStep, double mjd);
  virtual void clbkTimeJump(double simTime, double simStep, double mjd);
  virtual void clbkFocusChanged(ObjectHandle newFocus, ObjectHandle oldFocus);
  virtual void clbkTimeAccChanged(double newWarp, double oldWarp);
  virtual void clbkNewVessel(ObjectHandle vessel);
  virtual void clbkDeleteVessel(ObjectHandle vessel);
  virtual void clbkVesselJump(ObjectHandle vessel);
  virtual void clbkPause(bool paused);

  HINSTANCE GetModule() const { return instance_; }

 private:
  HINSTANCE instance_;
};

}  // namespace oapi
