// What a user reads off an MFD, as stable lines of text: its state (target,
// remote mode, browsing or committed, labels), its button menu, and the
// list of MFDs.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "standin/host.h"
#include "tools/mirror_view.h"
#include "tools/panel_picture.h"

namespace panel {

// The labels beside the buttons: the mode's, or on the mode page the modes'.
Labels labelsOf(standin::Host& host, int panel);

// What the MFD shows, in the pilot's guide's words: "the mode's display",
// or one of the host's own pages over it, "the mode page up" (with "(page 2
// of 3)" when it has more than one) or "the button menu up".
std::string pageName(standin::Host& host, int panel);

// "Left", "Right", "3" ...: the name of a cockpit MFD of the focus vessel,
// as the simulator's scenarios have it; empty for an MFD outside it.
std::string cockpitName(standin::Host& host, const standin::PanelMfd& mfd);

// At most four lines: "mfd 1 on Borealis: ProxaMFD, the mode's display, cockpit
// Left, keys with left Shift" (the host's page, and where the MFD is in the
// focus vessel's cockpit), the mirror's summary when it shows ProxaMFD, and
// the buttons that have labels: "labels: 0 SH+, 1 SH-, ..."; on the mode
// page the modes beside the buttons are the labels, and a last line lists
// them with their keys: "mode page 1 of 2: 0 Orbit [O], ...".
void writeState(std::ostream& out, standin::Host& host, int panel, const std::optional<MirrorView>& mirror);

// The line for an MFD that went with its vessel.
void writeClosedState(std::ostream& out, int panel, const std::string& vessel);

// "1 vessel", "3 vessels": a count of things as the lines of confirmation
// tell it.
std::string counted(std::size_t count, const char* thing);

// One row per menu entry: "0 S Next ship".
void writeMenu(std::ostream& out, standin::Host& host, int panel);

// "mfd 1 (cockpit Left): Borealis, 256x256, ProxaMFD: target Cygnus, remote
// 1 Orbit, browsing" (the name only for a cockpit MFD), with "* " before
// the current MFD and "  " before the others; ", the button menu up" after it while
// the host shows a page of its own.
void writeMfdRow(std::ostream& out, standin::Host& host, int panel, bool current,
                 const std::optional<MirrorView>& mirror);
void writeClosedMfdRow(std::ostream& out, int panel, bool current, const std::string& vessel);

}  // namespace panel
