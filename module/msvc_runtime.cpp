// The little of a C++ runtime that the Microsoft-ABI build of the module
// needs, since it links no runtime library: the DLL's start-up routine, which
// runs the static initialisers before DllMain, and the few symbols that the
// compiler refers to. The heap is msvcrt.dll's, through its import library.
#include "host/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

using StaticInitializer = void(__cdecl*)();

}  // namespace

// The compiler puts a pointer to each dynamic initialiser in .CRT$XCU; the
// linker sorts the .CRT$XC* sections by name, so these two bracket them all.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
extern "C" __declspec(allocate(".CRT$XCA")) const StaticInitializer proxaInitializersBegin[1] = {nullptr};
extern "C" __declspec(allocate(".CRT$XCZ")) const StaticInitializer proxaInitializersEnd[1] = {nullptr};

// Namespace-scope objects with destructors would register them with atexit,
// which this runtime does not provide: the link then fails on that name.
extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    for (const StaticInitializer* at = proxaInitializersBegin; at < proxaInitializersEnd; ++at) {
      if (*at) (*at)();
    }
  }
  return DllMain(instance, reason, reserved);
}

namespace {

// Run-time type records are static data that nothing destroys.
[[noreturn]] void typeInfoDestroyed() { __builtin_trap(); }

}  // namespace

// Every run-time type record starts with the address of type_info's dispatch
// table, which a runtime library would provide; Wine's msvcrt.dll does not
// export it. Its one slot is the destructor.
extern "C" const void* const proxaTypeInfoTable[1] __asm__("??_7type_info@@6B@") = {
    reinterpret_cast<const void*>(&typeInfoDestroyed)};

// The slot of a pure virtual function in a dispatch table the module makes.
extern "C" int __cdecl _purecall() { __builtin_trap(); }

// Referred to by any object file that uses floating point.
extern "C" int _fltused = 0;
