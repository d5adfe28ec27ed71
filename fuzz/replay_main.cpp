// Runs each input file once through a fuzz target, for builds without
// libFuzzer: replay_<target> FOLDER-OR-FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  // Called once, before the first input: targets set up here what their inputs share.
  LLVMFuzzerInitialize(&argc, &argv);
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path given(argv[i]);
    std::error_code failure;
    // Given an error code, this does not throw: a missing path counts as a file and fails at the
    // open below.
    if (!fs::is_directory(given, failure)) {
      inputs.push_back(given);
      continue;
    }
    // Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(given)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
  }
  // Folder iteration order is unspecified; sorting keeps runs repeatable, since targets hold state
  // between inputs.
  std::sort(inputs.begin(), inputs.end());

  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << input.string() << "\n";
      return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A finding aborts the process inside this call, so the result is ignored.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::cout << inputs.size() << " inputs run\n";
  // No input at all would prove nothing.
  return inputs.empty() ? 1 : 0;
}
