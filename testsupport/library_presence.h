// Whether a library is still loaded in the running program, without loading
// it: to see that unloading a module really took it out of memory.
#pragma once

#include <string>

namespace testsupport {

bool libraryIsLoaded(const std::string& path);

}  // namespace testsupport
