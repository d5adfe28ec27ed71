// The start-up of the conformance host and the runtime pieces that the
// compiler refers to; the program links no C or C++ runtime library.
#include "system_api.h"

int conformanceMain(const char* commandLine);

namespace {

using StaticInitializer = void(__cdecl*)();

[[noreturn]] void typeInfoDestroyed() { __builtin_trap(); }

}  // namespace

#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
extern "C" __declspec(allocate(".CRT$XCA")) const StaticInitializer hostInitializersBegin[1] = {nullptr};
extern "C" __declspec(allocate(".CRT$XCZ")) const StaticInitializer hostInitializersEnd[1] = {nullptr};

extern "C" void mainCRTStartup() {
  for (const StaticInitializer* at = hostInitializersBegin; at < hostInitializersEnd; ++at) {
    if (*at) (*at)();
  }
  ExitProcess(static_cast<UINT>(conformanceMain(GetCommandLineA())));
}

// type_info's dispatch table, which Wine's msvcrt.dll does not export; the
// host's own run-time type records refer to it.
extern "C" const void* const hostTypeInfoTable[1] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<const void*>(&typeInfoDestroyed)};

// The pure slot of MFD's dispatch table.
extern "C" int __cdecl _purecall() { __builtin_trap(); }

extern "C" int _fltused = 0;
