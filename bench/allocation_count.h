// The heap blocks the program has taken by operator new and not given back,
// counted in the bench's programs only (natively every library's; in a
// Windows program only the program's own, as each DLL has its allocator).
#pragma once

namespace proxabench {

long long liveAllocations();

}  // namespace proxabench
