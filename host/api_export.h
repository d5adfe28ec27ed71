// Linkage of the host's interface. The host defines STANDIN_HOST_BUILD while
// it builds itself; everybody else, the module included, imports.
#pragma once

#ifdef _WIN32
#ifdef STANDIN_HOST_BUILD
#define HOST_API __declspec(dllexport)
#else
#define HOST_API __declspec(dllimport)
#endif
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_API __attribute__((visibility("default")))
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif
