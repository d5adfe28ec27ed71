// The host's interface for plug-in modules: everything a module may call.
#pragma once

#include "host/api_export.h"
#include "host/layout.h"
#include "host/mfd.h"
#include "host/module.h"
#include "host/types.h"
#include "host/vessel.h"
#include "host/win32.h"

// Called once by a module's library entry routine when it is loaded. The
// host looks up the module's exports and calls its InitModule from here.
HOST_API void InitLib(HINSTANCE instance);

// The version number of a date text such as "Aug 30 2010".
HOST_API int Date2Int(char* date);

// The host keeps the module object from then on.
HOST_API void oapiRegisterModule(oapi::Module* module);
// The identifier of the new mode, in the numbering that ExternMFD::SetMode takes.
HOST_API int oapiRegisterMFDMode(MFDMODESPECEX& spec);
// Withdraws a mode registered by a module: true when it was registered. Its
// number is not given out again.
HOST_API bool oapiUnregisterMFDMode(int mode);

// The host renders the display from then on, starting in mode 1, until it is
// withdrawn.
HOST_API void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec);
// Withdraws a registered external display and deletes it: true when it was
// registered. Otherwise false, and nothing is deleted.
HOST_API bool oapiUnregisterExternMFD(ExternMFD* display);

HOST_API DWORD oapiGetVesselCount();
// None for any index outside 0 to count - 1.
HOST_API ObjectHandle oapiGetVesselByIndex(int index);
// None when the handle is no vessel (any more).
HOST_API VESSEL* oapiGetVesselInterface(ObjectHandle object);
// Any named object, vessel or not; the name compares ignoring case.
HOST_API ObjectHandle oapiGetObjectByName(char* name);

// A device context to draw on or read the surface, or null (always for a
// null surface); give it back afterwards.
HOST_API HDC oapiGetDC(SurfaceHandle surface);
// Does nothing for a null surface or context.
HOST_API void oapiReleaseDC(SurfaceHandle surface, HDC dc);

// Appends a line to the calling display's block of the scenario being saved.
HOST_API void oapiWriteLine(ScenarioHandle scenario, char* line);
// Points line at the next line, trimmed and with any ';' comment cut off, and
// returns true; false only at a line END or at the end of the file. It does
// not stop at the end of an MFD's block.
HOST_API bool oapiReadScenario_nextline(ScenarioHandle scenario, char*& line);
