// The scene's vessels, other objects and focus.
#include "standin/scene.h"

#include <algorithm>
#include <iterator>

#include "host/vessel.h"
#include "standin/names.h"

namespace standin {
namespace {

// A handle is in a list once. It is looked for from the back: clearing the
// scene removes the vessels last first, each then found at once, where a
// walk from the front made the clearing take the square of their number.
void eraseHandle(std::vector<ObjectHandle>& list, ObjectHandle handle) {
  const auto found = std::find(list.rbegin(), list.rend(), handle);
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

ObjectHandle Scene::add(const std::string& name, bool vessel) {
  Object object;
  object.record = std::make_unique<VesselRecord>();
  object.record->handle = reinterpret_cast<ObjectHandle>(nextId_++);
  object.record->name = name;
  if (vessel) object.vessel = std::make_unique<VESSEL>(object.record.get());
  const ObjectHandle handle = object.record->handle;
  objects_.push_back(std::move(object));  // at nextId_ - 1 - firstId_
  (vessel ? vessels_ : planets_).push_back(handle);
  byName_.add(name, handle);
  return handle;
}

ObjectHandle Scene::addVessel(const std::string& name) {
  const ObjectHandle handle = add(name, true);
  if (!focus_) focus_ = handle;
  return handle;
}

ObjectHandle Scene::addPlanet(const std::string& name) { return add(name, false); }

void Scene::reserve(std::size_t more) {
  objects_.reserve(objects_.size() + more);
  vessels_.reserve(vessels_.size() + more);
  byName_.reserve(more);
}

Scene::Object* Scene::find(ObjectHandle handle) {
  return const_cast<Object*>(static_cast<const Scene*>(this)->find(handle));
}

const Scene::Object* Scene::find(ObjectHandle handle) const {
  if (!handle) return nullptr;
  const auto id = reinterpret_cast<std::uintptr_t>(handle);
  if (id < firstId_ || id - firstId_ >= objects_.size()) return nullptr;
  const Object& object = objects_[id - firstId_];
  return object.record ? &object : nullptr;
}

bool Scene::isVessel(ObjectHandle handle) const {
  const Object* object = find(handle);
  return object && object->vessel;
}

void Scene::eraseVessel(ObjectHandle vessel) {
  Object* const found = find(vessel);
  if (!found || !found->vessel) return;
  if (closesGapOnDeletion(line_)) {
    eraseHandle(vessels_, vessel);
  } else {
    const auto place = std::find(vessels_.rbegin(), vessels_.rend(), vessel);
    if (place != vessels_.rend()) {
      *place = vessels_.back();
      vessels_.pop_back();
    }
  }
  byName_.remove(found->record->name, vessel);
  *found = Object();
  forgetIfEmpty();
}

void Scene::erasePlanets() {
  for (ObjectHandle planet : planets_) {
    if (Object* object = find(planet)) {
      byName_.remove(object->record->name, planet);
      *object = Object();
    }
  }
  planets_.clear();
  forgetIfEmpty();
}

// With no object left, the places of those deleted are given up too.
void Scene::forgetIfEmpty() {
  if (!vessels_.empty() || !planets_.empty()) return;
  objects_.clear();
  firstId_ = nextId_;
  byName_.clear();
}

void Scene::clear() {
  focus_ = nullptr;
  vessels_.clear();
  planets_.clear();
  byName_.clear();
  objects_.clear();
  firstId_ = nextId_;
}

ObjectHandle Scene::successorOfFocus() const {
  const auto other = std::find_if(vessels_.begin(), vessels_.end(), [&](ObjectHandle v) { return v != focus_; });
  return other == vessels_.end() ? nullptr : *other;
}

ObjectHandle Scene::byName(const std::string& name) const {
  return byName_.find(name, [this](ObjectHandle handle) -> const std::string& { return find(handle)->record->name; });
}

std::string Scene::nameOf(ObjectHandle object) const {
  const Object* found = find(object);
  return found ? found->record->name : std::string();
}

VESSEL* Scene::vesselInterface(ObjectHandle object) const {
  const Object* found = find(object);
  return found ? found->vessel.get() : nullptr;
}

ObjectHandle Scene::vesselByIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= vessels_.size()) return nullptr;
  return vessels_[static_cast<std::size_t>(index)];
}

}  // namespace standin
