// The module's heap in the mingw build. That build carries the C++ runtime
// inside the DLL, and the runtime's operator new would bring its exception
// machinery along, whose emergency pool is taken from the heap when the DLL
// loads and never given back: every unload and load from the Launchpad
// would leave it behind. The module throws nothing, so it takes its memory
// from msvcrt.dll as the shipped build does.
#include <cstddef>
#include <cstdlib>

void* operator new(std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void* operator new[](std::size_t bytes) { return std::malloc(bytes ? bytes : 1); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
