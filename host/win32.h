// The few Windows types, constants and functions the module uses.
// With mingw-w64 this is <windows.h> itself. Elsewhere the declarations are
// our own: in the Microsoft-ABI build they bind to the system DLLs, on Linux
// the stand-in platform library implements them with the same meaning.
#pragma once

#if defined(_WIN32) && defined(__MINGW32__)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else

#include <stdint.h>

#ifdef _WIN32
// Bound to gdi32, user32 and kernel32 through their import libraries.
#define WIN32_API extern "C" __declspec(dllimport)
#define WINAPI __stdcall
// Windows keeps long at 32 bits on both pointer sizes; the host's decorated
// names spell DWORD as unsigned long.
using DWORD = unsigned long;
using LONG = long;
#else
#include "host/api_export.h"
#define WIN32_API extern "C" HOST_API
#define WINAPI
using DWORD = uint32_t;
using LONG = int32_t;
#endif

using BOOL = int;
using UINT = unsigned int;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;
using COLORREF = DWORD;
using UINT_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HDC__;
using HDC = HDC__*;
using FARPROC = intptr_t(WINAPI*)();

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Reasons passed to the library entry routine.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// Raster operation: copy the source rectangle as it is.
constexpr DWORD SRCCOPY = 0x00CC0020;

// DrawTextA formats.
constexpr UINT DT_TOP = 0x00;
constexpr UINT DT_LEFT = 0x00;
constexpr UINT DT_CENTER = 0x01;
constexpr UINT DT_RIGHT = 0x02;
constexpr UINT DT_VCENTER = 0x04;
constexpr UINT DT_BOTTOM = 0x08;
constexpr UINT DT_SINGLELINE = 0x20;

// Background modes of a device context.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

WIN32_API BOOL WINAPI BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                             DWORD rop);
WIN32_API int WINAPI DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
WIN32_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
WIN32_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
WIN32_API int WINAPI SetBkMode(HDC dc, int mode);

#endif
