// Reads just enough of a PE file (a Windows DLL or program) to check what
// the host and the system see of it: its sections, its export directory and
// its exception table. Every offset is checked against the file's size, so a
// damaged file gives an error, not a crash.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct PeSection {
  std::string name;
  std::uint32_t rva = 0;
  std::uint32_t size = 0;  // in the loaded image
  bool executable = false;
};

// An entry of the x64 exception table (.pdata) with the header of the
// unwind information (.xdata) it points at.
struct RuntimeFunction {
  std::uint32_t begin = 0;  // RVA of the function's first byte
  std::uint32_t end = 0;    // RVA just past its last
  std::uint32_t unwindInfo = 0;
  std::uint8_t unwindVersion = 0;
  std::uint8_t unwindFlags = 0;
  std::uint8_t prologSize = 0;
  std::uint8_t unwindCodeCount = 0;
};

struct PeInfo {
  std::uint16_t machine = 0;
  bool isDll = false;
  bool isPe32Plus = false;
  std::uint64_t imageBase = 0;
  std::vector<PeSection> sections;
  std::vector<std::string> exportNames;           // in the order of the name pointer table
  std::vector<std::uint16_t> exportNameSlots;     // for each name, its index in exportAddresses
  std::uint32_t ordinalBase = 0;                  // the ordinal of exportAddresses[0]
  std::vector<std::uint32_t> exportAddresses;     // the address table: RVAs, 0 for an empty slot
  std::vector<RuntimeFunction> runtimeFunctions;  // x64 only, in the table's order
};

constexpr std::uint16_t machineI386 = 0x014c;
constexpr std::uint16_t machineAmd64 = 0x8664;

// Throws std::runtime_error with "NAME: why" when the bytes are no PE file
// or it is cut short.
PeInfo readPe(const std::string& name, const std::vector<unsigned char>& bytes);

// The whole file; throws std::runtime_error when it cannot be read.
std::vector<unsigned char> fileBytes(const std::string& path);

}  // namespace testsupport
