// Display objects: the MFD base that a mode's display derives from, and the
// external display that the host renders by itself into a surface.
#pragma once

#include "host/api_export.h"
#include "host/types.h"

class VESSEL;
struct MfdHostLink;       // the host's bookkeeping for one display object
struct ExternDisplayState;  // the host's state of one external display

// The display object of one MFD showing one mode. The host creates it through
// the mode's message procedure, calls its slots and deletes it when the MFD
// leaves the mode.
class HOST_API MFD {
 public:
  MFD(DWORD width, DWORD height, VESSEL* vessel);
  MFD(const MFD&) = delete;
  MFD& operator=(const MFD&) = delete;

  // Slots, in the order of the host's dispatch table.
  virtual ~MFD();
  virtual void DrawDisplay(HDC dc);
  virtual bool HandleKeyPress(DWORD key);
  virtual bool ConsumeKeyImmediate(char* keyState);
  virtual bool HandleButton(int button, int event);
  virtual const char* LabelForButton(int button);
  virtual int DescribeButtons(const ButtonMenuEntry** menu);
  virtual void SaveState(ScenarioHandle scenario);
  virtual void LoadState(ScenarioHandle scenario);
  virtual void StoreStatus() const;
  virtual void RecallStatus();

  // Ask the host to repaint this display soon.
  void InvalidateDisplay();
  // Ask the host to fetch this display's button labels again.
  void InvalidateButtons();

 protected:
  DWORD width;
  DWORD height;
  VESSEL* pV;

 private:
  friend struct MfdHostLink;
  MfdHostLink* hostLink_ = nullptr;
};

// A display that the host renders, once registered, in its mode for its
// vessel into a surface of its own.
class HOST_API ExternMFD {
 public:
  explicit ExternMFD(const MFDSPEC& spec);
  ExternMFD(const ExternMFD&) = delete;
  ExternMFD& operator=(const ExternMFD&) = delete;

  // Slots, in the order of the host's dispatch table.
  virtual ~ExternMFD();
  virtual void SetVessel(ObjectHandle vessel);
  virtual void clbkUpdate();
  virtual void clbkFocusChanged(ObjectHandle newFocus);
  virtual void clbkRefreshButtons();
  virtual void clbkRefreshDisplay(SurfaceHandle surface);

  ObjectHandle GetVessel() const;
  // True when the display switched to the mode.
  bool SetMode(int mode);
  // True when the display used the input.
  bool ProcessButton(int button, int event);
  bool SendKey(DWORD key);
  // The display's own label text, or null; the host keeps it.
  const char* GetButtonLabel(int button) const;
  SurfaceHandle GetDisplaySurface() const;

 private:
  friend struct ExternDisplayState;
  ExternDisplayState* state_;
};
