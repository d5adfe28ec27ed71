// Fuzz target: any text run as a script of the panel tool. Besides crashes
// and sanitizer reports, it stops on a run that ends neither in success nor
// in a fault reported as NAME:LINE: message.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "testsupport/temp_folder.h"
#include "tools/panel_session.h"
#include "tools/script_runner.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("panel_script", why); }

// The files a script writes go to a folder of the run's own. Lines that name
// another folder are dropped, so that nothing outside it is ever written; so
// are long runs of frames (also clicks held long), contact sheets and all but
// the first two pictures,
// which only cost time (PNG files are written by a library of their own).
std::string confined(const std::uint8_t* data, std::size_t size) {
  std::string kept;
  std::string line;
  int pictures = 0;
  auto finish = [&] {
    const bool otherFolder = line.find_first_of("/\\:") != std::string::npos || line.find("..") != std::string::npos;
    const bool manyFrames = (line.find("frames") != std::string::npos && line.size() > 10) ||
                            (line.find("click") != std::string::npos &&
                             std::count_if(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }) > 3);
    const bool slow =
        line.find("sheet") != std::string::npos || (line.find("picture") != std::string::npos && ++pictures > 2);
    if (!otherFolder && !manyFrames && !slow) kept += line + "\n";
    line.clear();
  };
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') finish();
    else line.push_back(static_cast<char>(data[i]));
  }
  finish();
  return kept;
}

// Made once; the program's exit removes it with what the scripts wrote.
const std::string& folder() {
  static const testsupport::TempFolder made("panel-fuzz");
  return made.path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream script(confined(data, size));
  std::ostringstream out;
  std::ostringstream err;
  int result = 0;
  {
    panel::Session session(out, folder());
    std::string error;
    if (!session.start(&error)) stop(error.c_str());
    result = panel::runScript({script, "fuzz.pnl", false}, session, out, err);
  }
  if (result == 0 && !err.str().empty()) stop("a run that succeeded reported a fault");
  if (result == 1 && err.str().rfind("fuzz.pnl:", 0) != 0) stop("a fault is not reported as NAME:LINE: message");
  if (result != 0 && result != 1) stop("a run ended with neither 0 nor 1");
  return 0;
}
