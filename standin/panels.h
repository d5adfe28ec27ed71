// The panel MFDs the host shows: the cockpit's, numbered as the host numbers
// them, and others on vessels' panels; with what the host holds of each,
// the labels it was handed and the button the pilot holds down.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "standin/audience.h"
#include "standin/cockpit_controls.h"
#include "standin/display_link.h"
#include "standin/frame_clock.h"
#include "standin/panel_mfd.h"
#include "standin/surface_book.h"

namespace standin {

// A label as the host was handed it: the pointer it holds and the text that
// was there.
struct HeldLabel {
  int button = 0;
  const char* text = nullptr;
  std::string copy;
};

// A panel MFD with the host's own state for it.
class PanelSlot {
 public:
  PanelMfd panel;
  MfdHostLink link;  // of whichever display object it shows
  RedrawTimer redraw;

  int heldButton() const { return heldButton_; }
  int heldEvent() const { return heldEvent_; }
  // The display closed: the old label pointers may go.
  void dropLabels() { labels_.clear(); }
  // The display's requests, counted for tests; labels are fetched anew, so
  // the old pointers may go.
  void displayInvalidated() {
    ++panel.displayInvalidations;
    redraw.invalidate();
  }
  void buttonsInvalidated() {
    ++panel.buttonInvalidations;
    labels_.clear();
  }

 private:
  friend class Panels;
  SurfaceRecord* handle_ = nullptr;
  std::vector<HeldLabel> labels_;  // fetched since the display last asked for a new fetch
  int heldButton_ = -1;            // a cockpit button the pilot holds down
  int heldEvent_ = 0;              // and what the cockpit sends for it every frame
};

class Panels {
 public:
  Panels(Audience& audience, SurfaceBook& surfaces) : audience_(audience), surfaces_(surfaces) {}

  // A panel with no mode yet, numbered mfdId, or the first free number when
  // that is -1; its surface is given a handle.
  PanelSlot& open(ObjectHandle vessel, int width, int height, int mfdId);
  // The panel goes with its surface's handle; its mode must be closed first.
  void close(int id);
  PanelSlot* find(int id);
  // In the order they were opened.
  std::vector<int> ids() const;
  bool empty() const { return slots_.empty(); }
  int last() const { return slots_.back().panel.id; }
  // The panel whose host number is mfdId, or 0.
  int ofMfd(int mfdId) const;

  // The text is the display's; the host holds the pointer until the display
  // asks for a new fetch or closes.
  // A null text holds nothing, and lets go of the button's earlier label.
  void holdLabel(PanelSlot& slot, int button, const char* text);
  // A misuse for each label the host holds whose text is gone or changed,
  // and it stops holding it.
  void checkHeldLabels();

  // The cockpit sends `event` for the button every frame while it is held.
  void holdButton(PanelSlot& slot, int number, int event);
  void letGo(PanelSlot& slot);
  bool anyButtonHeld() const { return holdingButtons_ > 0; }

 private:
  Audience& audience_;
  SurfaceBook& surfaces_;
  std::list<PanelSlot> slots_;                        // in the order they were opened
  std::vector<std::list<PanelSlot>::iterator> byId_;  // by id; slots_.end() once closed
  int nextId_ = 1;
  std::vector<int> holdingLabels_;  // ascending; may name panels that hold none now, never misses one
  int holdingButtons_ = 0;          // panels whose heldButton is set; may count closed ones, never too few
};

}  // namespace standin
