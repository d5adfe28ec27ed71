#include "tools/mfd_report.h"

#include <string>

#include "standin/scenario_file.h"
#include "tools/scan_codes.h"

namespace panel {

Labels labelsOf(standin::Host& host, int panel) {
  Labels labels;
  // On the mode page each button has the mode beside it.
  const standin::ModePageView page = host.modePage(panel);
  if (page.pages > 0) {
    for (const standin::ModePageEntry& entry : page.entries) {
      if (entry.button < buttonCount) labels[static_cast<std::size_t>(entry.button)] = entry.name;
    }
    return labels;
  }
  for (int i = 0; i < buttonCount; ++i) labels[static_cast<std::size_t>(i)] = host.label(panel, i);
  return labels;
}

std::string pageName(standin::Host& host, int panel) {
  const standin::PanelMfd* mfd = host.panel(panel);
  if (!mfd) return "";
  switch (mfd->page) {
    case standin::MfdPage::Mode: return "the mode's display";
    case standin::MfdPage::ModeSelect: {
      const standin::ModePageView page = host.modePage(panel);
      if (page.pages < 2) return "the mode page up";
      return "the mode page up (page " + std::to_string(page.page + 1) + " of " + std::to_string(page.pages) + ")";
    }
    case standin::MfdPage::Menu: return "the button menu up";
  }
  return "";
}

std::string cockpitName(standin::Host& host, const standin::PanelMfd& mfd) {
  // The focus is tested first, so that a null vessel can't match a null focus. A negative id means
  // no cockpit place, even on the focus vessel.
  if (!host.focus() || mfd.vessel != host.focus() || mfd.mfdId < 0) return "";
  return standin::cockpitMfdName(mfd.mfdId);
}

namespace {

std::string cockpitPlace(standin::Host& host, const standin::PanelMfd& mfd) {
  if (!host.focus() || mfd.vessel != host.focus() || mfd.mfdId < 0) return "not in the cockpit";
  const std::string place = "cockpit " + standin::cockpitMfdName(mfd.mfdId);
  if (mfd.mfdId == 0) return place + ", keys with left Shift";
  if (mfd.mfdId == 1) return place + ", keys with right Shift";
  return place;
}

}  // namespace

void writeState(std::ostream& out, standin::Host& host, int panel, const std::optional<MirrorView>& mirror) {
  const standin::PanelMfd* mfd = host.panel(panel);
  if (!mfd) return;
  out << "mfd " << panel << " on " << host.nameOf(mfd->vessel) << ": " << modeName(host, mfd->mode) << ", "
      << pageName(host, panel);
  if (mfd->buttonPage > 0) out << ", button page " << mfd->buttonPage + 1;
  out << ", " << cockpitPlace(host, *mfd) << "\n";
  if (mirror) out << summary(*mirror) << "\n";
  const Labels labels = labelsOf(host, panel);
  std::string listed;
  for (int i = 0; i < buttonCount; ++i) {
    const std::string& label = labels[static_cast<std::size_t>(i)];
    if (!label.empty()) listed += (listed.empty() ? "" : ", ") + std::to_string(i) + " " + label;
  }
  out << "labels: " << (listed.empty() ? "none" : listed) << "\n";
  const standin::ModePageView page = host.modePage(panel);
  if (page.pages == 0) return;
  // The keys only where the MFD takes them, as the host shows them.
  std::string modes;
  for (const standin::ModePageEntry& entry : page.entries) {
    modes += (modes.empty() ? "" : ", ") + std::to_string(entry.button) + " " + entry.name;
    if (entry.key != 0) modes += " [" + keyName(entry.key) + "]";
  }
  out << "mode page " << page.page + 1 << " of " << page.pages << ": " << (modes.empty() ? "no modes" : modes) << "\n";
}

void writeClosedState(std::ostream& out, int panel, const std::string& vessel) {
  out << "mfd " << panel << ": closed, its vessel " << vessel << " was deleted\n";
}

// Only an "s" is added, so thing must be a noun with a regular plural; 0 takes the plural too.
std::string counted(std::size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

void writeMenu(std::ostream& out, standin::Host& host, int panel) {
  const ButtonMenuEntry* rows = nullptr;
  const int count = host.menu(panel, &rows);
  // If rows is still null after the call, nothing is written, whatever the count.
  for (int i = 0; rows && i < count; ++i) {
    const ButtonMenuEntry& row = rows[i];
    // A dash stands in for a missing shortcut, so that the second word of a row is always the key.
    out << i << " " << (row.shortcut ? row.shortcut : '-');
    if (row.firstLine) out << " " << row.firstLine;
    if (row.secondLine) out << " " << row.secondLine;
    out << "\n";
  }
}

void writeMfdRow(std::ostream& out, standin::Host& host, int panel, bool current,
                 const std::optional<MirrorView>& mirror) {
  const standin::PanelMfd* mfd = host.panel(panel);
  if (!mfd) return;
  const std::string place = cockpitName(host, *mfd);
  out << (current ? "* " : "  ") << "mfd " << panel << (place.empty() ? "" : " (cockpit " + place + ")") << ": "
      << host.nameOf(mfd->vessel) << ", " << mfd->width << "x" << mfd->height << ", " << modeName(host, mfd->mode);
  if (mirror) out << ": " << summary(*mirror);
  if (mfd->page != standin::MfdPage::Mode) out << ", " << pageName(host, panel);
  out << "\n";
}

void writeClosedMfdRow(std::ostream& out, int panel, bool current, const std::string& vessel) {
  out << (current ? "* " : "  ") << "mfd " << panel << ": closed, its vessel " << vessel << " was deleted\n";
}

}  // namespace panel
