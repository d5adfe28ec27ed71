// The surfaces a host hands to modules, as handles, and the DCs it hands
// out of them: each DC must come back once, before the call that took it
// returns, and a handle whose surface is gone must still be safe to use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "platform/surface.h"

namespace standin {

// What a surface handle of the host points at. Records are never freed,
// only used again, so a stale handle still leads to one: one whose surface
// is gone, which the host sees without a look-up.
struct SurfaceRecord {
  platform::Surface* surface = nullptr;  // null while unused
  int dcsOut = 0;                        // handed out by oapiGetDC, not yet given back
};

class SurfaceBook {
 public:
  // Each misuse is told to `misuse`.
  explicit SurfaceBook(std::function<void(const std::string&)> misuse);

  // The handle modules see of a surface, until it is removed.
  SurfaceRecord* add(platform::Surface& surface);
  // A misuse when DCs of it are still out.
  void remove(SurfaceRecord* record);
  // oapiGetDC and oapiReleaseDC.
  HDC takeDc(SurfaceHandle handle);
  void giveBackDc(SurfaceHandle handle, HDC dc);
  // A misuse when DCs are still out at this point; they are forgotten.
  void expectDcsBack(const char* when);
  // The surfaces noted with DCs out: no more than have DCs out at once.
  std::size_t surfacesWithDcsOut() const { return withDcsOut_.size(); }

 private:
  void forgetDcsOut(SurfaceRecord* record);

  std::function<void(const std::string&)> misuse_;
  std::vector<SurfaceRecord*> withDcsOut_;  // the surfaces with DCs out, each once
  int dcsOut_ = 0;                          // handed out and not given back, over all surfaces
};

}  // namespace standin
