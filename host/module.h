// The base of a module object: registered once, kept by the host, told of
// simulation events through its callbacks.
#pragma once

#include "host/api_export.h"
#include "host/types.h"

struct ModuleHostAccess;  // the host's reach into a module object
struct HostLayout;        // checks of the layout below

namespace oapi {

class HOST_API Module {
 public:
  // How the simulation is being rendered; modules pass it on unread.
  enum RenderMode { RENDER_NONE };

  explicit Module(HINSTANCE instance);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The callbacks, in the order of the host's dispatch table. Each default
  // does nothing.
  virtual ~Module();
  virtual void clbkSimulationStart(RenderMode mode);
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
  // Input callbacks of the later hosts, called on every module object for
  // every mouse and keyboard event; each returns whether it consumed it, and
  // the defaults consume nothing.
  virtual bool clbkProcessMouse(UINT event, DWORD state, DWORD x, DWORD y);
  virtual bool clbkProcessKeyboardImmediate(char keyState[256], bool simRunning);
  virtual bool clbkProcessKeyboardBuffered(DWORD key, char keyState[256], bool simRunning);

 private:
  friend struct ::ModuleHostAccess;
  friend struct ::HostLayout;
  int version;
  HINSTANCE moduleHandle;
};

}  // namespace oapi
