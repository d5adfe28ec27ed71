// The cockpit's views and the events of a click in each.
#include "standin/cockpit.h"

namespace standin {
namespace {

// The right button's events have the left one's bits shifted by one.
int asRightButton(int event) {
  return ((event & button_event::LeftDown) ? button_event::RightDown : 0) |
         ((event & button_event::LeftUp) ? button_event::RightUp : 0) |
         ((event & button_event::LeftHeld) ? button_event::RightHeld : 0);
}

}  // namespace

void Cockpit::nextView() {
  switch (view_) {
    case CockpitView::Glass: view_ = CockpitView::Panel2D; break;
    case CockpitView::Panel2D: view_ = CockpitView::Virtual; break;
    case CockpitView::Virtual: view_ = CockpitView::Glass; break;
  }
}

PanelInput Cockpit::panelInput(ObjectHandle vessel) const {
  const auto found = panelInputs_.find(vessel);
  return found == panelInputs_.end() ? PanelInput{} : found->second;
}

int Cockpit::buttonsOn(ObjectHandle vessel) const {
  return view_ == CockpitView::Glass ? cockpit::modeButtons : panelInput(vessel).buttons;
}

ClickEvents Cockpit::clickEvents(ObjectHandle vessel, bool rightButton) const {
  ClickEvents events;
  if (view_ == CockpitView::Glass) {
    // Down and held together on the first frame, held on every further
    // one, and no release at all.
    events = {button_event::LeftDown | button_event::LeftHeld, button_event::LeftHeld, 0};
  } else {
    const PanelInput input = panelInput(vessel);
    events = {input.press, input.held, input.release};
  }
  if (rightButton) events = {asRightButton(events.press), asRightButton(events.held), asRightButton(events.release)};
  return events;
}

}  // namespace standin
