// The Win32 types, structures and functions the conformance host uses,
// declared here from their documented form; bound through import libraries
// made from imports/*.def.
#pragma once

#include <stddef.h>
#include <stdint.h>

// C linkage keeps the names unmangled, so they match the import libraries; dllimport lets calls go
// straight through the import table.
#define SYSTEM_API extern "C" __declspec(dllimport)
// On 32-bit x86 the callee pops the arguments, so a parameter of the wrong size here would
// unbalance the stack.
#define WINAPI __stdcall

using BOOL = int;
using BYTE = unsigned char;
using WORD = unsigned short;
using DWORD = unsigned long;
using LONG = long;
using UINT = unsigned int;
using COLORREF = DWORD;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void*;

// Left incomplete on purpose of type checking: a distinct pointer type per handle kind keeps an
// HDC from being passed as an HMODULE.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;
using FARPROC = intptr_t(WINAPI*)();

// right and bottom are exclusive, so {0, 0, width, height} covers a whole surface.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows from the top down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // May stay zero for BI_RGB bitmaps.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  DWORD bmiColors[1];
};
// GDI tells header versions apart by biSize, so the layout has to match to the byte.
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER");

// A region of the address space, as VirtualQuery describes it (on x64 a
// 16-bit field sits in the padding after the allocation's protection).
struct MEMORY_BASIC_INFORMATION {
  void* BaseAddress;
  void* AllocationBase;
  DWORD AllocationProtect;
  size_t RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
};

namespace win32 {
constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr UINT DT_RIGHT = 0x02;
constexpr UINT DT_BOTTOM = 0x08;
constexpr UINT DT_CENTER = 0x01;
constexpr UINT DT_VCENTER = 0x04;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr int TRANSPARENT = 1;
constexpr DWORD MEM_RESERVE = 0x2000;
constexpr DWORD MEM_RELEASE = 0x8000;
constexpr DWORD MEM_FREE = 0x10000;
constexpr DWORD PAGE_NOACCESS = 0x01;

// Red is in the lowest byte, the reverse of a surface's 0x00RRGGBB pixels: rgb(0x40, 0xFF, 0x60)
// gives 0x0060FF40.
constexpr COLORREF rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
}  // namespace win32

// kernel32
SYSTEM_API HMODULE WINAPI LoadLibraryA(const char* name);
SYSTEM_API BOOL WINAPI FreeLibrary(HMODULE module);
SYSTEM_API FARPROC WINAPI GetProcAddress(HMODULE module, const char* name);
SYSTEM_API HMODULE WINAPI GetModuleHandleA(const char* name);
SYSTEM_API HANDLE WINAPI GetStdHandle(DWORD which);
SYSTEM_API BOOL WINAPI WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
SYSTEM_API char* WINAPI GetCommandLineA();
SYSTEM_API BOOL WINAPI QueryPerformanceCounter(int64_t* count);
SYSTEM_API BOOL WINAPI QueryPerformanceFrequency(int64_t* frequency);
SYSTEM_API void WINAPI ExitProcess(UINT code);
SYSTEM_API HANDLE WINAPI GetCurrentProcess();
SYSTEM_API BOOL WINAPI TerminateProcess(HANDLE process, UINT code);
SYSTEM_API void* WINAPI VirtualAlloc(void* address, size_t size, DWORD type, DWORD protection);
SYSTEM_API BOOL WINAPI VirtualFree(void* address, size_t size, DWORD type);
SYSTEM_API size_t WINAPI VirtualQuery(const void* address, MEMORY_BASIC_INFORMATION* info, size_t size);

// gdi32
SYSTEM_API HDC WINAPI CreateCompatibleDC(HDC dc);
SYSTEM_API BOOL WINAPI DeleteDC(HDC dc);
// With a null section the system allocates the pixels, and the address stored in bits is valid
// until the bitmap is deleted.
SYSTEM_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                           DWORD offset);
// Returns the object selected before, which the caller keeps in order to restore it.
SYSTEM_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
SYSTEM_API BOOL WINAPI DeleteObject(HGDIOBJ object);
SYSTEM_API BOOL WINAPI BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                              DWORD rop);
SYSTEM_API BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
SYSTEM_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
SYSTEM_API int WINAPI SetBkMode(HDC dc, int mode);
SYSTEM_API BOOL WINAPI GdiFlush();

// user32
SYSTEM_API int WINAPI DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);
