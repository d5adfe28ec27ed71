// The modules the host has loaded: each library with the module objects
// it registered while it loaded, in order of loading, and every module
// object the host calls back, in order of registration.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "platform/loader.h"
#include "standin/host_line.h"

namespace standin {

class ModuleList {
 public:
  // Unloads as that line's host does.
  explicit ModuleList(HostLine line) : line_(line) {}
  ModuleList(const ModuleList&) = delete;
  ModuleList& operator=(const ModuleList&) = delete;

  // Loads a module's library: the loader runs its entry routine, whose call
  // of InitLib makes the host call the module's InitModule, and what is
  // registered meanwhile belongs to this library. A library that registers
  // no module object is given a plain one. False with a message when it
  // cannot.
  bool load(const std::string& path, std::string* error);
  void registerObject(oapi::Module* module);
  const std::vector<oapi::Module*>& objects() const { return objects_; }
  std::vector<platform::LoadedLibrary*> libraries() const;
  // The library last loaded from that path, or null.
  platform::LoadedLibrary* loadedFrom(const std::string& path) const;
  const std::string& pathOf(const platform::LoadedLibrary* library) const;
  // Unloads a library as the line's host does: its module objects go (the
  // 2016 line deletes each; today's only the one the host made itself),
  // then FreeLibrary, whose detach calls the module's ExitModule.
  void unload(platform::LoadedLibrary* library);
  // The module objects that belong to no library (given to the host while
  // none was loading) are deleted.
  void deleteUnowned();

  // What Date2Int answers instead of its own reading, if set.
  void overrideDate2Int(std::optional<int> result) { date2IntOverride_ = result; }
  std::optional<int> date2IntOverride() const { return date2IntOverride_; }

 private:
  struct Library {
    std::string path;
    std::unique_ptr<platform::LoadedLibrary> library;
    std::vector<oapi::Module*> objects;  // registered while it loaded
    oapi::Module* madeByHost = nullptr;  // when it registered none
  };

  // The host no longer calls the module object (it is deleted or its code gone).
  void forget(oapi::Module* module);
  static void keepUndeleted(oapi::Module* module);

  HostLine line_;
  std::vector<oapi::Module*> objects_;
  std::vector<Library> libraries_;
  Library* loading_ = nullptr;  // while a library's entry routine runs
  std::optional<int> date2IntOverride_;
};

}  // namespace standin
