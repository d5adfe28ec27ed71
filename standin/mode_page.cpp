// The mode page's lists and pages.
#include "standin/mode_page.h"

#include "standin/mode_table.h"

namespace standin {

std::vector<int> listedModes(const ModeTable& modes, ObjectHandle vessel) {
  std::vector<int> listed;
  for (const ModeRecord& record : modes.all()) {
    if (!record.withdrawn && !modes.isDisabled(record.id)) listed.push_back(record.id);
  }
  // A vessel's own modes are numbered from 1000 without gaps.
  for (int id = mfd_mode::FirstVesselMode; modes.find(id, vessel); ++id) {
    if (!modes.isDisabled(id)) listed.push_back(id);
  }
  return listed;
}

int modePageCount(std::size_t listed, int buttons) {
  if (buttons <= 0 || listed == 0) return 1;
  return static_cast<int>((listed + static_cast<std::size_t>(buttons) - 1) / static_cast<std::size_t>(buttons));
}

ModePageView modePageView(const ModeTable& modes, ObjectHandle vessel, int page, int buttons, bool keysShown) {
  const std::vector<int> listed = listedModes(modes, vessel);
  ModePageView view;
  view.page = page;
  view.pages = modePageCount(listed.size(), buttons);
  if (buttons <= 0) return view;
  const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(buttons);
  for (std::size_t i = first; i < listed.size() && i < first + static_cast<std::size_t>(buttons); ++i) {
    const ModeRecord* record = modes.find(listed[i], vessel);
    view.entries.push_back({static_cast<int>(i - first), record->id, record->name, keysShown ? record->key : DWORD{0}});
  }
  return view;
}

}  // namespace standin
