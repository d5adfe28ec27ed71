// Loading and unloading modules.
#include "standin/module_list.h"

#include <algorithm>

namespace standin {

bool ModuleList::load(const std::string& path, std::string* error) {
  libraries_.emplace_back();
  libraries_.back().path = path;
  loading_ = &libraries_.back();
  std::unique_ptr<platform::LoadedLibrary> library = platform::LoadedLibrary::open(path, error);
  loading_ = nullptr;
  if (!library) {
    // What a library that failed to load registered is code that is gone.
    for (oapi::Module* module : libraries_.back().objects) forget(module);
    libraries_.pop_back();
    return false;
  }
  Library& loaded = libraries_.back();
  if (!library->symbol("InitModule") && !library->symbol("opcDLLInit")) {
    if (error) *error = path + " has no InitModule: it is not a module";
    libraries_.pop_back();
    return false;
  }
  if (loaded.objects.empty()) {
    auto* plain = new oapi::Module(library->instance());
    loaded.objects.push_back(plain);
    loaded.madeByHost = plain;
    objects_.push_back(plain);
  }
  loaded.library = std::move(library);
  return true;
}

void ModuleList::registerObject(oapi::Module* module) {
  objects_.push_back(module);
  if (loading_) loading_->objects.push_back(module);
}

std::vector<platform::LoadedLibrary*> ModuleList::libraries() const {
  std::vector<platform::LoadedLibrary*> loaded;
  for (const Library& entry : libraries_) loaded.push_back(entry.library.get());
  return loaded;
}

platform::LoadedLibrary* ModuleList::loadedFrom(const std::string& path) const {
  for (auto entry = libraries_.rbegin(); entry != libraries_.rend(); ++entry) {
    if (entry->path == path && entry->library) return entry->library.get();
  }
  return nullptr;
}

const std::string& ModuleList::pathOf(const platform::LoadedLibrary* library) const {
  static const std::string none;
  for (const Library& entry : libraries_) {
    if (entry.library.get() == library) return entry.path;
  }
  return none;
}

void ModuleList::unload(platform::LoadedLibrary* library) {
  const auto entry = std::find_if(libraries_.begin(), libraries_.end(),
                                  [&](const Library& loaded) { return loaded.library.get() == library; });
  if (entry == libraries_.end()) return;
  for (oapi::Module* module : entry->objects) {
    forget(module);
    if (deletesRegisteredModuleObject(line_) || module == entry->madeByHost) delete module;
    else keepUndeleted(module);
  }
  // Taken out of the list first: the detach may call back into the host.
  std::unique_ptr<platform::LoadedLibrary> freeing = std::move(entry->library);
  libraries_.erase(entry);
  freeing.reset();
}

void ModuleList::deleteUnowned() {
  for (oapi::Module* module : objects_) delete module;
  objects_.clear();
}

void ModuleList::keepUndeleted(oapi::Module* module) {
  // Today's host never deletes it, and its destructor is code of the
  // library being freed: its storage stays reachable for the process's
  // life (a list never destroyed), as the real host's leak does, a few
  // bytes per load.
  static auto* kept = new std::vector<oapi::Module*>;
  kept->push_back(module);
}

void ModuleList::forget(oapi::Module* module) {
  objects_.erase(std::remove(objects_.begin(), objects_.end(), module), objects_.end());
}

}  // namespace standin
