// The host's own MFD modes, numbered from 1 before any module registers one.
#pragma once

#include "host/api_export.h"

namespace standin {

class Host;

// Registers the built-in modes; returns how many there are.
int registerBuiltinModes(Host& host);

// Whether the built-in modes write their test line (page, presses, last
// key) along their bottom edge; on unless switched off. Tests read it; a
// picture for people leaves it out. It holds for every host of the program.
HOST_API void showBuiltinTestLine(bool shown);

}  // namespace standin
