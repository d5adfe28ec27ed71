// Loading and unloading modules.
#include "standin/module_list.h"

#include <algorithm>

namespace standin {

bool ModuleList::load(const std::string& path, std::string* error) {
  libraries_.emplace_back();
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

void ModuleList::unloadAll() {
  while (!libraries_.empty()) {
    Library& loaded = libraries_.back();
    for (oapi::Module* module : loaded.objects) {
      forget(module);
      delete module;
    }
    loaded.library.reset();
    libraries_.pop_back();
  }
  for (oapi::Module* module : objects_) delete module;
  objects_.clear();
}

void ModuleList::forget(oapi::Module* module) {
  objects_.erase(std::remove(objects_.begin(), objects_.end(), module), objects_.end());
}

}  // namespace standin
