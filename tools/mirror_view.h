// What a ProxaMFD MFD shows of its remote display, read off the mirror and
// the host: the target, the remote's mode, and whether it is committed.
#pragma once

#include <optional>
#include <string>

#include "standin/host.h"

namespace panel {

struct MirrorView {
  std::string target;  // "(none)" when the remote is aimed at no vessel
  int remoteMode = 0;
  std::string remoteModeName;  // "off" for mode 0
  bool committed = false;
};

// Known to the session: whether the mirror has asked the host to fetch its
// labels again since it was opened, which it does when it commits.
struct MirrorHistory {
  bool invalidatedButtons = false;
};

// None when the MFD does not show ProxaMFD (remote is null).
std::optional<MirrorView> viewMirror(standin::Host& host, int panel, const ExternMFD* remote, int ownMode,
                                     MirrorHistory history);

// "target Borealis, remote 2 Surface, committed"
std::string summary(const MirrorView& view);

// The mode's name, "off" for mode 0, "none" for an unknown one.
std::string modeName(standin::Host& host, int mode);

}  // namespace panel
