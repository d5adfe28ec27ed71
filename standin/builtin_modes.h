// The host's own MFD modes, numbered from 1 before any module registers one.
#pragma once

namespace standin {

class Host;

// Registers the built-in modes; returns how many there are.
int registerBuiltinModes(Host& host);

}  // namespace standin
