// What the host knows of one MFD mode.
#pragma once

#include <functional>
#include <string>

#include "host/oapi.h"

namespace standin {

// Creates a display object of a mode for an MFD of the given size on a vessel.
using DisplayFactory = std::function<MFD*(DWORD width, DWORD height, VESSEL* vessel)>;

struct ModeRecord {
  int id = 0;
  std::string name;
  DWORD key = 0;                   // the key the host gave it: a digit key when its own was taken
  DisplayFactory create;           // a built-in mode, or a vessel's own
  ModeMessageProc proc = nullptr;  // a module's mode
  ObjectHandle vessel = nullptr;   // the vessel whose own mode it is (numbered from 1000), if any
  bool withdrawn = false;          // its number stays a gap
  // The library its procedure was in, when that was unloaded with the mode
  // still listed: the procedure is freed memory.
  std::string unloadedWith;
};

}  // namespace standin
