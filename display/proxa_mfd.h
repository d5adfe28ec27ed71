// The mirror: the display object of an MFD showing ProxaMFD. It creates a
// remote display aimed at a vessel of the host's list, paints that display's
// picture with the vessel's name, and steers it with its buttons until it is
// committed, after which it hands every button and key on.
#pragma once

#include "display/virtual_mfd.h"
#include "host/oapi.h"

namespace proxa {

// The remote display's layout for a mirror of the given size.
MFDSPEC remoteDisplaySpec(DWORD width, DWORD height);
// The interface of the vessel the display is aimed at, or null.
VESSEL* targetInterface(const ExternMFD& display);
// The vessel's place in the host's vessel list, or -1 when it is not there.
int indexOfVessel(ObjectHandle vessel);

class ProxaMFD : public MFD {
 public:
  ProxaMFD(DWORD width, DWORD height, VESSEL* vessel);
  // Withdraws the remote display; the host deletes it.
  ~ProxaMFD() override;

  void DrawDisplay(HDC target) override;
  bool HandleKeyPress(DWORD key) override;
  bool HandleButton(int button, int event) override;
  char* LabelForButton(int button) override;
  int DescribeButtons(const ButtonMenuEntry** menu) const override;
  void SaveState(ScenarioHandle scenario) const override;
  void LoadState(ScenarioHandle scenario) override;

  // What the host tells the remote display, for the mirror.
  void remoteRedrew();
  void remoteLabelsChanged();

 private:
  friend struct MirrorLayout;

  bool stepVessel(int step);
  // Takes the index from where the remote display's vessel stands now.
  void syncVesselIndex();
  bool stepMode(int step);
  bool commit(int event);
  bool passButton(int button, int event);
  void labelsMayHaveChanged();
  void applyVesselLine(char* name);
  void applyModeLine(const char* value);
  void setMode(int mode);

  // Created here and handed to the host at registration; the host deletes
  // it when it is withdrawn.
  VirtualMFD* remoteDisplay = nullptr;
  bool committed = false;
  // The click on GO is still held: its held events and release are the
  // mirror's, not the remote display's. Sits in the padding after committed.
  bool commitClickHeld = false;
  // An input is being passed on to the remote display, which fetches the
  // labels once after it. In the same padding.
  bool passingInput = false;
  int vesselIndex = 0;
};

}  // namespace proxa
