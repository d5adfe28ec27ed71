// The few Windows types, constants and functions the module uses.
// On Windows this is <windows.h> itself; elsewhere the stand-in platform
// library implements the functions declared here with the same meaning.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else

#include <cstdint>

#include "host/api_export.h"

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using LPVOID = void*;
using LPCSTR = const char*;
using LPSTR = char*;
using COLORREF = DWORD;
using LONG = std::int32_t;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HDC__;
using HDC = HDC__*;
using FARPROC = void (*)();

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

#define WINAPI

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

extern "C" {
HOST_API BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     DWORD rop);
HOST_API int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
HOST_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
HOST_API COLORREF SetTextColor(HDC dc, COLORREF colour);
HOST_API COLORREF SetBkColor(HDC dc, COLORREF colour);
HOST_API int SetBkMode(HDC dc, int mode);
}

#endif
