// The host's surface handles and the DCs it hands out of them.
#include "standin/surface_book.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace standin {
namespace {

// The records of every host, never freed: a stale handle stays safe to read.
struct SurfaceRecords {
  std::deque<SurfaceRecord> records;
  std::vector<SurfaceRecord*> unused;
};

SurfaceRecords& surfaceRecords() {
  static SurfaceRecords* const all = new SurfaceRecords;  // outlives every host, static ones too
  return *all;
}

}  // namespace

SurfaceBook::SurfaceBook(std::function<void(const std::string&)> misuse) : misuse_(std::move(misuse)) {}

SurfaceRecord* SurfaceBook::add(platform::Surface& surface) {
  SurfaceRecords& all = surfaceRecords();
  SurfaceRecord* record = nullptr;
  if (all.unused.empty()) {
    record = &all.records.emplace_back();
  } else {
    record = all.unused.back();
    all.unused.pop_back();
  }
  record->surface = &surface;
  record->dcsOut = 0;
  return record;
}

void SurfaceBook::remove(SurfaceRecord* record) {
  if (record->dcsOut > 0) {
    misuse_("a DC from oapiGetDC was still out when its display was deleted");
    dcsOut_ -= record->dcsOut;
    forgetDcsOut(record);
  }
  record->surface = nullptr;
  record->dcsOut = 0;
  surfaceRecords().unused.push_back(record);
}

void SurfaceBook::forgetDcsOut(SurfaceRecord* record) {
  withDcsOut_.erase(std::remove(withDcsOut_.begin(), withDcsOut_.end(), record), withDcsOut_.end());
}

HDC SurfaceBook::takeDc(SurfaceHandle handle) {
  auto* record = static_cast<SurfaceRecord*>(handle);
  if (!record->surface) {
    misuse_("oapiGetDC of a surface the host does not have (its display deleted?)");
    return nullptr;
  }
  if (record->dcsOut++ == 0) withDcsOut_.push_back(record);
  ++dcsOut_;
  return record->surface->dc();
}

void SurfaceBook::giveBackDc(SurfaceHandle handle, HDC dc) {
  auto* record = static_cast<SurfaceRecord*>(handle);
  if (!record->surface) return misuse_("oapiReleaseDC of a surface the host does not have");
  if (record->surface->dc() != dc) return misuse_("oapiReleaseDC with the DC of another surface");
  if (record->dcsOut == 0) return misuse_("oapiReleaseDC of a DC that is not out: released twice");
  --dcsOut_;
  // The list holds only the surfaces with DCs out, so it stays as short as
  // the DCs that are out at once, however many frames take and give back.
  if (--record->dcsOut == 0) forgetDcsOut(record);
}

void SurfaceBook::expectDcsBack(const char* when) {
  if (dcsOut_ == 0) return;
  misuse_(std::to_string(dcsOut_) + " DC(s) from oapiGetDC not released " + when);
  for (SurfaceRecord* record : withDcsOut_) record->dcsOut = 0;
  withDcsOut_.clear();
  dcsOut_ = 0;
}

}  // namespace standin
