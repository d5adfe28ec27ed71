// The loader on Windows: the system's own, which runs the entry routine.
#include <string>

#include "platform/loader.h"

namespace platform {

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::string& path, std::string* error) {
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle) {
    if (error) *error = "cannot load " + path + ": error " + std::to_string(GetLastError());
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

// Undoes one load. Windows counts the loads of a module, so the detach call comes only when the
// last one is released.
LoadedLibrary::~LoadedLibrary() { FreeLibrary(instance_); }

void* LoadedLibrary::symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(instance_, name)); }

bool LoadedLibrary::contains(const void* address) const {
  // The module whose image holds the address, without a load of its own.
  HMODULE owner = nullptr;
  return address &&
         GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &owner) &&
         owner == instance_;
}

std::string executableFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A path too long for the buffer is cut and reported as length MAX_PATH, so that case falls back
  // to the current folder too.
  if (length == 0 || length >= MAX_PATH) return ".";
  std::string folder(path, length);
  // Drops the last separator and the file name: C:\sim\host.exe gives C:\sim.
  return folder.substr(0, folder.find_last_of("\\/"));
}

std::string moduleBesideExecutable() { return executableFolder() + "\\ProxaMFD.dll"; }

}  // namespace platform
