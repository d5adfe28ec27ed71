// Display objects: the MFD base that a mode's display derives from, and the
// external display that the host renders by itself into a surface. The data
// members are the host's own, in its order: the host reads and writes them
// at fixed offsets, so nothing may be added or moved.
#pragma once

#include "host/api_export.h"
#include "host/types.h"

class VESSEL;
struct MFDHostAccess;        // the host's reach into a display object
struct ExternMFDHostAccess;  // the host's reach into an external display
struct HostLayout;           // checks of the layouts below

// The display object of one MFD showing one mode. The host creates it through
// the mode's message procedure, calls its slots and deletes it when the MFD
// leaves the mode.
class HOST_API MFD {
 public:
  MFD(DWORD width, DWORD height, VESSEL* vessel);
  MFD(const MFD&) = delete;
  MFD& operator=(const MFD&) = delete;

  // Slots, in the order of the host's dispatch table. Their names and types
  // are the host's, the ones a mode overrides; only their order reaches the
  // binary. An override may give its parameters names of its own.
  virtual ~MFD();
  virtual void DrawDisplay(HDC dc) = 0;
  virtual bool HandleKeyPress(DWORD key);
  virtual bool ConsumeKeyImmediate(char* keyState);
  virtual bool HandleButton(int button, int event);
  virtual char* LabelForButton(int button);
  virtual int DescribeButtons(const ButtonMenuEntry** menu) const;
  virtual void SaveState(ScenarioHandle scenario) const;
  virtual void LoadState(ScenarioHandle scenario);
  virtual void StoreStatus() const;
  virtual void RecallStatus();

  // Ask the host to repaint this display soon. Only once the host has
  // finished opening the display: not from a constructor.
  void InvalidateDisplay();
  // Ask the host to fetch this display's button labels again; the same
  // restriction holds.
  void InvalidateButtons();

 protected:
  DWORD width;
  DWORD height;
  DWORD charWidth;  // written by the host once the display is open
  DWORD charHeight;
  VESSEL* ownerVessel;

 private:
  friend struct MFDHostAccess;
  friend struct HostLayout;
  void* hostInstrument;  // the host's own, written once the display is open
};

// A display that the host renders, once registered, in its mode for its
// vessel into a surface of its own.
class HOST_API ExternMFD {
 public:
  // Aims at the focus vessel with no mode yet.
  explicit ExternMFD(const MFDSPEC& spec);
  ExternMFD(const ExternMFD&) = delete;
  ExternMFD& operator=(const ExternMFD&) = delete;

  // Slots, in the order of the host's dispatch table, named as MFD's are.
  virtual ~ExternMFD();
  // Re-creates the current mode's display for another vessel.
  virtual void SetVessel(ObjectHandle vessel);
  // Called every frame: redraws the mode, then clbkRefreshDisplay.
  virtual void clbkUpdate();
  virtual void clbkRefreshDisplay(SurfaceHandle surface);
  virtual void clbkRefreshButtons();
  // The focus moved to another vessel; the base aims the display at it.
  virtual void clbkFocusChanged(ObjectHandle newFocus);

  ObjectHandle GetVessel() const;
  // Switches to the mode and returns true, or returns false and changes
  // nothing when the mode is unknown. Mode 0 switches the display off.
  bool SetMode(int mode);
  // True when the display used the input.
  bool ProcessButton(int button, int event);
  bool SendKey(DWORD key);
  // The display's own label text, or null (also while switched off); the
  // host keeps it.
  const char* GetButtonLabel(int button) const;
  // Null while the display is switched off.
  SurfaceHandle GetDisplaySurface() const;
  // The host's number for this display.
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

 private:
  friend struct ExternMFDHostAccess;
  friend struct HostLayout;
  ObjectHandle vessel;
  int width;
  int height;
  int previousMode;
  int leftButtons;
  int rightButtons;
  int buttonTop;
  int buttonSpacing;
  int pressedButton;     // -1 while none is held
  void* hostInstrument;  // the host's own
};
