// The mirror: the display object of an MFD showing ProxaMFD. It owns a remote
// display aimed at a vessel of the host's list, paints that display's picture
// with the vessel's name, and steers it with its buttons until it is
// committed, after which it hands every button and key on.
#pragma once

#include <memory>
#include <string_view>

#include "display/virtual_mfd.h"
#include "host/oapi.h"

namespace proxa {

// The remote display's layout for a mirror of the given size.
MFDSPEC remoteDisplaySpec(DWORD width, DWORD height);

class ProxaMFD : public MFD {
 public:
  ProxaMFD(DWORD width, DWORD height, VESSEL* vessel);
  // Withdraws the remote display from the host and releases it.
  ~ProxaMFD() override;

  void DrawDisplay(HDC target) override;
  bool HandleKeyPress(DWORD key) override;
  bool HandleButton(int button, int event) override;
  const char* LabelForButton(int button) override;
  int DescribeButtons(const ButtonMenuEntry** menu) override;
  void SaveState(ScenarioHandle scenario) override;
  void LoadState(ScenarioHandle scenario) override;

 private:
  bool stepVessel(int step);
  bool stepMode(int step);
  bool commit();
  void applyVesselLine(std::string_view name);
  void applyModeLine(std::string_view value);
  void setMode(int mode);

  std::unique_ptr<VirtualMFD> remoteDisplay;
  bool committed = false;
  int vesselIndex = 0;
};

}  // namespace proxa
