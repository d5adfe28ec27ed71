// The plug-in interface that this conformance host exports, as Orbiter.exe
// does: the classes MFD, ExternMFD, VESSEL and oapi::Module whole, and the
// free functions, under the decorated names their declarations give in the
// Microsoft ABI. Written from the real host's decorated names, layouts and
// slot orders alone, apart from host/ and the stand-in; names of slots the
// module always overrides are this host's own.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "system_api.h"

#define ORBITER_API __declspec(dllexport)

using ObjHandle = void*;
using SurfHandle = void*;
using ScnHandle = void*;

class VESSEL;
class Instrument;
struct VesselRecord;
struct HostAccess;        // the host's reach into the objects below
struct HostLayoutChecks;  // the checks of their layouts

// An MFD's display area and button layout.
struct MFDSPEC {
  RECT area;
  int leftButtons;
  int rightButtons;
  int buttonTop;
  int buttonSpacing;
};

// A mode's message procedure: message, display number, two parameters.
using ModeMessageProc = LRESULT (*)(UINT message, UINT display, WPARAM wparam, LPARAM lparam);

// A mode as a module registers it.
struct MFDMODESPECEX {
  const char* name;
  DWORD key;
  void* context;
  ModeMessageProc messageProc;
};

// One row of a display's button menu; rows are packed back to back.
#pragma pack(push, 1)
struct MenuRow {
  const char* line1;
  const char* line2;
  char shortcut;
};
#pragma pack(pop)

namespace mode_message {
constexpr UINT Open = 1;
constexpr UINT Closing = 2;
constexpr UINT OpenExtended = 4;
}  // namespace mode_message

// The host's generic "user" type: a display set to it has no mode object.
constexpr int kGenericMode = 64;

// The display object of one MFD in one mode.
class ORBITER_API MFD {
 public:
  MFD(DWORD width, DWORD height, VESSEL* vessel);
  MFD(const MFD&) = delete;
  MFD& operator=(const MFD&) = delete;

  virtual ~MFD();
  virtual void DrawDisplay(HDC dc) = 0;
  virtual bool HandleKeyPress(DWORD key);
  virtual bool ConsumeKeyImmediate(char* keyState);
  virtual bool HandleButton(int button, int event);
  virtual char* LabelForButton(int button);
  virtual int DescribeButtons(const MenuRow** menu) const;
  virtual void SaveState(ScnHandle scenario) const;
  virtual void LoadState(ScnHandle scenario);
  virtual void StoreStatus() const;
  virtual void RecallStatus();

  void InvalidateDisplay();
  void InvalidateButtons();

 protected:
  DWORD width;
  DWORD height;
  DWORD charWidth;
  DWORD charHeight;
  VESSEL* vessel;

 private:
  friend struct HostAccess;
  friend struct HostLayoutChecks;
  Instrument* instrument;  // set by the host once the display is open
};

// A display that the host renders by itself into a surface of its own.
class ORBITER_API ExternMFD {
 public:
  explicit ExternMFD(const MFDSPEC& spec);
  ExternMFD(const ExternMFD&) = delete;
  ExternMFD& operator=(const ExternMFD&) = delete;

  virtual ~ExternMFD();
  virtual void SetVessel(ObjHandle vessel);
  virtual void clbkUpdate();
  virtual void clbkRefreshDisplay(SurfHandle surface);
  virtual void clbkRefreshButtons();
  virtual void clbkFocusChanged(ObjHandle focus);

  UINT_PTR Id() const;
  ObjHandle GetVessel() const;
  SurfHandle GetDisplaySurface() const;
  const char* GetButtonLabel(int button) const;
  bool ProcessButton(int button, int event);
  bool SendKey(DWORD key);
  bool SetMode(int mode);

 protected:
  ObjHandle hVessel;
  int width;
  int height;
  int previousMode;
  int leftButtons;
  int rightButtons;
  int buttonTop;
  int buttonSpacing;
  int pressedButton;

 private:
  friend struct HostAccess;
  friend struct HostLayoutChecks;
  Instrument* instrument;
};

// A vessel as modules see it.
class ORBITER_API VESSEL {
 public:
  explicit VESSEL(VesselRecord* record);
  VESSEL(const VESSEL&) = delete;
  VESSEL& operator=(const VESSEL&) = delete;

  char* GetName() const;

 private:
  VesselRecord* record;
};

namespace oapi {

// The identity that every module object carries: its fields come from a
// base without virtual functions, so they follow the dispatch pointer.
struct ModuleIdentity {
  int version;
  HINSTANCE instance;
};

// The base of a module object.
class ORBITER_API Module : public ModuleIdentity {
 public:
  enum RenderMode { RENDER_NONE, RENDER_FULLSCREEN, RENDER_WINDOW };

  explicit Module(HINSTANCE instance);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  virtual ~Module();
  virtual void clbkSimulationStart(RenderMode mode);
  virtual void clbkSimulationEnd();
  virtual void clbkPreStep(double simTime, double simStep, double mjd);
  virtual void clbkPostStep(double simTime, double simStep, double mjd);
  virtual void clbkTimeJump(double simTime, double simStep, double mjd);
  virtual void clbkFocusChanged(ObjHandle newFocus, ObjHandle oldFocus);
  virtual void clbkTimeAccChanged(double newWarp, double oldWarp);
  virtual void clbkNewVessel(ObjHandle vessel);
  virtual void clbkDeleteVessel(ObjHandle vessel);
  virtual void clbkVesselJump(ObjHandle vessel);
  virtual void clbkPause(bool paused);
  virtual bool clbkProcessMouse(UINT event, DWORD state, DWORD x, DWORD y);
  virtual bool clbkProcessKeyboardImmediate(char keyState[256], bool simRunning);
  virtual bool clbkProcessKeyboardBuffered(DWORD key, char keyState[256], bool simRunning);
};

}  // namespace oapi

ORBITER_API void InitLib(HINSTANCE instance);
ORBITER_API int Date2Int(char* date);
ORBITER_API void oapiRegisterModule(oapi::Module* module);
ORBITER_API int oapiRegisterMFDMode(MFDMODESPECEX& spec);
ORBITER_API bool oapiUnregisterMFDMode(int mode);
ORBITER_API void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec);
ORBITER_API bool oapiUnregisterExternMFD(ExternMFD* display);
ORBITER_API DWORD oapiGetVesselCount();
ORBITER_API ObjHandle oapiGetVesselByIndex(int index);
ORBITER_API VESSEL* oapiGetVesselInterface(ObjHandle object);
ORBITER_API ObjHandle oapiGetObjectByName(char* name);
ORBITER_API HDC oapiGetDC(SurfHandle surface);
ORBITER_API void oapiReleaseDC(SurfHandle surface, HDC dc);
ORBITER_API void oapiWriteLine(ScnHandle scenario, char* line);
ORBITER_API bool oapiReadScenario_nextline(ScnHandle scenario, char*& line);
