// Our own timing of the mode, for both builds: under Wine it times the real
// module library with the real GDI, where Google Benchmark is not available.
//   proxa_timing [ROUNDS] [--million]
// The million-block scene is left out unless asked for: neither a 32-bit
// process nor Windows' GDI, with its 10,000 objects a process, has room for it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/measurements.h"

int main(int argc, char** argv) {
  proxabench::Options options;
  options.millionBlocks = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--million") == 0) options.millionBlocks = true;
    else options.rounds = std::max(1, std::atoi(argv[i]));
  }
  return proxabench::runComparisons(options, stdout);
}
