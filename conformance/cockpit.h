// The pilot's side of the host: the cockpit's MFDs 0 and 1 and what reaches
// them, as in a pilot's simulator. The glass cockpit's mouse sends a press
// with "held" on the first frame, "held" on every further frame, and no
// release; buttons 12 to 14 and some keys are the host's own. The view and
// panel switches, a change of focus and PWR off and on each close every
// cockpit MFD and open it again in its mode.
#pragma once

#include "instrument.h"

class Cockpit {
 public:
  static constexpr int kMfds = 2;
  // The glass cockpit's buttons after the mode's twelve.
  static constexpr int kModeButtons = 12;
  static constexpr int kPower = 12;
  static constexpr int kSelect = 13;
  static constexpr int kMenu = 14;
  // Keys the host keeps, as scan codes.
  static constexpr DWORD kEscape = 0x01;
  static constexpr DWORD kF1 = 0x3B;
  static constexpr DWORD kF2 = 0x3C;
  static constexpr DWORD kGrave = 0x29;

  enum class Mouse { Left, Right };

  void attach(int index, Instrument* mfd);
  Instrument& mfd(int index) { return *slots_[index].mfd; }

  // The glass cockpit: a mouse button goes down on an MFD button and stays
  // down; the events go out from the next frame on. Letting go sends nothing.
  void press(int index, int button, Mouse mouse);
  void letGo();
  // A 2D panel or virtual cockpit: the vessel's code sends the event as it
  // is, on the next frame.
  void panelEvent(int index, int button, int event);
  // A buffered key with the MFD's Shift down (left Shift: MFD 0, right: 1).
  void shiftKey(int index, DWORD key);

  // One frame: every registered display updates, then the cockpit's input
  // reaches its MFD, then each MFD fetches the labels it was asked to and
  // repaints, unless a page of the host's covers it.
  void frame();
  void frames(int count);

  // Each closes every cockpit MFD and opens it again in the same mode.
  void switchView();  // F8
  void switchPanel();
  void changeFocus(ObjHandle vessel);
  // A new vessel at the end of the list; the module hears of it.
  ObjHandle addVessel(const char* name);
  // As the host deletes a vessel: the focus moves on when it has it, the
  // module hears of it, the displays aimed at it turn to the focus, and it
  // leaves the list.
  void deleteVessel(ObjHandle vessel);

  // The mode page or the button menu covers the MFD.
  bool pageShown(int index) const { return covered(slots_[index]); }

 private:
  struct Slot {
    Instrument* mfd;
    int lastMode;  // for PWR on
    bool modePage;
    bool menu;
    int page;  // of the mode's buttons
    int opensSeen;
    int labelRequestsSeen;
  };
  struct Held {
    int mfd;
    int button;
    Mouse mouse;
    bool sent;
  };
  struct Queued {
    int mfd;
    int button;
    int event;
  };

  static bool covered(const Slot& slot) { return slot.modePage || slot.menu; }
  void hostButton(Slot& slot, int button);
  void power(Slot& slot);
  void modeButton(Slot& slot, int button, int event);
  void recreate();

  Slot slots_[kMfds]{};
  Held held_{-1, 0, Mouse::Left, false};
  static constexpr int kMaxQueued = 4;
  Queued queued_[kMaxQueued]{};
  int queuedCount_ = 0;
};
