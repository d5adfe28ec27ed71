// What a user reads off an MFD, as stable lines of text: its state (target,
// remote mode, browsing or committed, labels) and its button menu.
#pragma once

#include <ostream>

#include "standin/host.h"
#include "tools/panel_picture.h"

namespace panel {

Labels labelsOf(standin::Host& host, int panel);

// "key: value" lines; remote is the mirror's remote display, or null when
// the MFD shows another mode.
void writeState(std::ostream& out, standin::Host& host, int panel, const ExternMFD* remote);

// One row per menu entry: "0 S Next ship".
void writeMenu(std::ostream& out, standin::Host& host, int panel);

}  // namespace panel
