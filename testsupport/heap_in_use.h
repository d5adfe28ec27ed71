// How much of the heap the process holds: what a part that should keep
// nothing can be checked against, before and after.
#pragma once

namespace testsupport {

// Bytes the program's heaps hold in blocks in use, or -1 where that is not
// told. Under a sanitizer the figure means nothing.
long long heapInUse();

}  // namespace testsupport
