// Linkage of the platform layer's own interface (surfaces, PNG output, the
// loader). The layer defines STANDIN_PLATFORM_BUILD while it builds itself.
// The Win32 functions it implements on Linux keep the host interface's
// declarations in host/win32.h.
#pragma once

#ifdef _WIN32
#ifdef STANDIN_PLATFORM_BUILD
#define PLATFORM_API __declspec(dllexport)
#else
#define PLATFORM_API __declspec(dllimport)
#endif
#else
#define PLATFORM_API __attribute__((visibility("default")))
#endif
