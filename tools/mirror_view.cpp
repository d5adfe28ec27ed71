#include "tools/mirror_view.h"

#include "tools/panel_picture.h"

namespace panel {
namespace {

// A committed mirror hands out its remote display's own label texts, the
// very pointers; a browsing one hands out its own.
bool labelsAreTheRemotes(MFD& display, const ExternMFD& remote) {
  for (int i = 0; i < buttonCount; ++i) {
    if (display.LabelForButton(i) != remote.GetButtonLabel(i)) return false;
  }
  return true;
}

}  // namespace

std::string modeName(standin::Host& host, int mode) {
  if (mode == 0) return "off";
  const standin::ModeRecord* record = host.mode(mode);
  return record ? record->name : std::string("none");
}

std::optional<MirrorView> viewMirror(standin::Host& host, int panel, const ExternMFD* remote, int ownMode,
                                     MirrorHistory history) {
  standin::PanelMfd* mfd = host.panel(panel);
  if (!mfd || !mfd->display || !remote) return std::nullopt;
  MirrorView view;
  view.target = host.nameOf(remote->GetVessel());
  if (view.target.empty()) view.target = "(none)";
  view.remoteMode = standin::externMode(remote);
  view.remoteModeName = modeName(host, view.remoteMode);
  view.committed = labelsAreTheRemotes(*mfd->display, *remote);
  // A remote showing a browsing mirror of its own hands out the same label
  // texts as this mirror does while browsing: then only the commit's
  // request for fresh labels tells the two apart.
  if (view.committed && view.remoteMode == ownMode) view.committed = history.invalidatedButtons;
  return view;
}

std::string summary(const MirrorView& view) {
  return "target " + view.target + ", remote " + std::to_string(view.remoteMode) + " " + view.remoteModeName + ", " +
         (view.committed ? "committed" : "browsing");
}

}  // namespace panel
