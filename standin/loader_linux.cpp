// The loader on Linux: dlopen, with our own call of the entry routine, which
// the system's loader would not run.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "standin/loader.h"

namespace standin {
namespace {

using EntryRoutine = BOOL (*)(HINSTANCE, DWORD, LPVOID);

EntryRoutine entryOf(void* handle) {
  return reinterpret_cast<EntryRoutine>(dlsym(handle, "DllMain"));
}

}  // namespace

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::string& path, std::string* error) {
  // A path without a slash would be searched for instead of opened.
  const std::string target = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) *error = "cannot load " + path + ": " + dlerror();
    return nullptr;
  }
  auto* instance = reinterpret_cast<HINSTANCE>(handle);
  if (EntryRoutine entry = entryOf(handle); entry && !entry(instance, DLL_PROCESS_ATTACH, nullptr)) {
    dlclose(handle);
    if (error) *error = "the entry routine of " + path + " refused to load";
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(instance, path));
}

LoadedLibrary::~LoadedLibrary() {
  void* handle = reinterpret_cast<void*>(instance_);
  if (EntryRoutine entry = entryOf(handle)) entry(instance_, DLL_PROCESS_DETACH, nullptr);
  dlclose(handle);
}

void* LoadedLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(instance_, name));
}

std::string executableFolder() {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string folder(path, static_cast<std::size_t>(length));
  return folder.substr(0, folder.rfind('/'));
}

std::string moduleBesideExecutable() { return executableFolder() + "/ProxaMFD.so"; }

}  // namespace standin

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
