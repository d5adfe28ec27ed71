// The host's interface for plug-in modules: everything a module may call.
#pragma once

#include "host/api_export.h"
#include "host/mfd.h"
#include "host/module.h"
#include "host/types.h"
#include "host/vessel.h"
#include "host/win32.h"

extern "C" {
// Called once by a module's library entry routine when it is loaded.
HOST_API void InitLib(HINSTANCE instance);
}

// The version number of a date text such as "Aug 30 2010".
HOST_API int Date2Int(char* date);

// The host keeps the module object from then on.
HOST_API void oapiRegisterModule(oapi::Module* module);
// The identifier of the new mode, in the numbering that ExternMFD::SetMode takes.
HOST_API int oapiRegisterMFDMode(MFDMODESPECEX& spec);

// The host renders the display from then on until it is withdrawn.
HOST_API void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec);
// Withdraws a registered external display; false when it was not registered.
// The caller still owns the object.
HOST_API bool oapiUnregisterExternMFD(ExternMFD* display);

HOST_API DWORD oapiGetVesselCount();
// None for any index outside 0 to count - 1.
HOST_API ObjectHandle oapiGetVesselByIndex(int index);
// None when the handle is no vessel (any more).
HOST_API VESSEL* oapiGetVesselInterface(ObjectHandle object);
// Any named object, vessel or not; the name compares ignoring case.
HOST_API ObjectHandle oapiGetObjectByName(char* name);

// A device context to draw on or read the surface; give it back afterwards.
HOST_API HDC oapiGetDC(SurfaceHandle surface);
HOST_API void oapiReleaseDC(SurfaceHandle surface, HDC dc);

// Appends a line to the calling display's block of the scenario being saved.
HOST_API void oapiWriteLine(ScenarioHandle scenario, char* line);
// Points line at the block's next line and returns true, or returns false
// after the last one.
HOST_API bool oapiReadScenario_nextline(ScenarioHandle scenario, char*& line);
