// Reads just enough of a PE file (a Windows DLL or program) to list its
// exported names. Every offset is checked against the file's size, so a
// damaged file gives an error, not a crash.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct PeInfo {
  std::uint16_t machine = 0;
  bool isDll = false;
  bool isPe32Plus = false;
  std::vector<std::string> exportNames;  // in the order of the name pointer table
};

constexpr std::uint16_t machineI386 = 0x014c;

// Throws std::runtime_error with "NAME: why" when the bytes are no PE file
// or it is cut short.
PeInfo readPe(const std::string& name, const std::vector<unsigned char>& bytes);

// The whole file; throws std::runtime_error when it cannot be read.
std::vector<unsigned char> fileBytes(const std::string& path);

}  // namespace testsupport
