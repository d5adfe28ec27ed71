#include "tools/mfd_report.h"

#include <string>

namespace panel {
namespace {

// The mirror shows its own commit label until it is committed; after that
// every label is the remote display's.
constexpr int commitButton = 4;
constexpr const char* commitLabel = "GO";

std::string modeName(standin::Host& host, int mode) {
  const standin::ModeRecord* record = host.mode(mode);
  return record ? record->name : std::string("none");
}

}  // namespace

Labels labelsOf(standin::Host& host, int panel) {
  Labels labels;
  for (int i = 0; i < buttonCount; ++i) labels[static_cast<std::size_t>(i)] = host.label(panel, i);
  return labels;
}

void writeState(std::ostream& out, standin::Host& host, int panel, const ExternMFD* remote) {
  const standin::PanelMfd* mfd = host.panel(panel);
  if (!mfd) return;
  out << "mfd: " << panel << "\n";
  out << "vessel: " << host.nameOf(mfd->vessel) << "\n";
  out << "mode: " << modeName(host, mfd->mode) << "\n";
  const Labels labels = labelsOf(host, panel);
  if (remote) {
    const std::string target = host.nameOf(remote->GetVessel());
    const int mode = standin::externMode(remote);
    out << "target: " << (target.empty() ? "(none)" : target) << "\n";
    out << "remote: " << mode << " " << modeName(host, mode) << "\n";
    out << "status: " << (labels[commitButton] == commitLabel ? "browsing" : "committed") << "\n";
  } else {
    out << "target: -\nremote: -\nstatus: -\n";
  }
  for (int i = 0; i < buttonCount; ++i) {
    const std::string& label = labels[static_cast<std::size_t>(i)];
    out << "label " << i << ":" << (label.empty() ? "" : " " + label) << "\n";
  }
}

void writeMenu(std::ostream& out, standin::Host& host, int panel) {
  const ButtonMenuEntry* rows = nullptr;
  const int count = host.menu(panel, &rows);
  for (int i = 0; rows && i < count; ++i) {
    const ButtonMenuEntry& row = rows[i];
    out << i << " " << (row.shortcut ? row.shortcut : '-');
    if (row.firstLine) out << " " << row.firstLine;
    if (row.secondLine) out << " " << row.secondLine;
    out << "\n";
  }
}

}  // namespace panel
