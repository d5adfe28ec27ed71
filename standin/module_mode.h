// The name the ProxaMFD module registers its mode by, as the host's users
// find it: the bench, the test support and the fuzz targets. The module
// names it on its own side (module/proxa_module.cpp), which sees only the
// host's interface; the bench and the tests' scene refuse a host with no
// mode of this name, so the two cannot part unnoticed.
#pragma once

namespace standin {

inline constexpr const char* moduleModeName = "ProxaMFD";

}  // namespace standin
