// The loader on Linux: dlopen, with our own call of the entry routine, which
// the system's loader would not run. As on Windows, the routine runs when a
// library is first loaded and when its last load is undone, not for the
// loads in between.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <unordered_map>

#include "platform/loader.h"

namespace platform {
namespace {

using EntryRoutine = BOOL (*)(HINSTANCE, DWORD, LPVOID);

EntryRoutine entryOf(void* handle) { return reinterpret_cast<EntryRoutine>(dlsym(handle, "DllMain")); }

// How many loads of each library are not undone yet.
std::unordered_map<void*, int>& loads() {
  static std::unordered_map<void*, int> counts;
  return counts;
}

}  // namespace

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::string& path, std::string* error) {
  // A path without a slash would be searched for instead of opened.
  const std::string target = path.find('/') == std::string::npos ? "./" + path : path;
#ifdef PLATFORM_KEEP_LIBRARIES_MAPPED
  // For the fuzzers: libFuzzer keeps the coverage counters of every library
  // it has seen, so a library unloaded stays mapped (and runs its entry
  // routine afresh when it is loaded again).
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#else
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  if (!handle) {
    if (error) *error = "cannot load " + path + ": " + dlerror();
    return nullptr;
  }
  auto* instance = reinterpret_cast<HINSTANCE>(handle);
  if (++loads()[handle] > 1) return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(instance));
  if (EntryRoutine entry = entryOf(handle); entry && !entry(instance, DLL_PROCESS_ATTACH, nullptr)) {
    loads().erase(handle);
    dlclose(handle);
    if (error) *error = "the entry routine of " + path + " refused to load";
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(instance));
}

LoadedLibrary::~LoadedLibrary() {
  void* handle = reinterpret_cast<void*>(instance_);
  if (--loads()[handle] == 0) {
    loads().erase(handle);
    if (EntryRoutine entry = entryOf(handle)) entry(instance_, DLL_PROCESS_DETACH, nullptr);
  }
  dlclose(handle);
}

void* LoadedLibrary::symbol(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(instance_, name)); }

bool LoadedLibrary::contains(const void* address) const {
  Dl_info info{};
  link_map* owner = nullptr;
  link_map* own = nullptr;
  return address && dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) && owner &&
         dlinfo(reinterpret_cast<void*>(instance_), RTLD_DI_LINKMAP, &own) == 0 && owner == own;
}

std::string executableFolder() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string folder(path, static_cast<std::size_t>(length));
  return folder.substr(0, folder.rfind('/'));
}

std::string moduleBesideExecutable() { return executableFolder() + "/ProxaMFD.so"; }

}  // namespace platform

// Only the library's own exports count, not those of the libraries it uses,
// as with the Windows loader.
extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) return nullptr;
  void* handle = reinterpret_cast<void*>(module);
  void* found = dlsym(handle, name);
  if (!found) return nullptr;
  link_map* library = nullptr;
  Dl_info owner{};
  if (dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0 || !dladdr(found, &owner) || !owner.dli_fname ||
      std::strcmp(owner.dli_fname, library->l_name) != 0) {
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(found);
}
