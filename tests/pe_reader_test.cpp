// The PE reader that the module file's tests rely on: a damaged or foreign
// file gives a clear error, never a crash. It runs in every build.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testsupport/pe_reader.h"

namespace {

std::string readError(const std::string& name, const std::vector<unsigned char>& bytes) {
  try {
    testsupport::readPe(name, bytes);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

// The smallest header that gets past both signatures: MZ, and PE at 0x40.
std::vector<unsigned char> signedHeader(std::size_t size) {
  std::vector<unsigned char> bytes(size, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  bytes[0x3c] = 0x40;
  std::memcpy(&bytes[0x40], "PE\0\0", 4);
  return bytes;
}

TEST(PeReader, TextFileIsNotAPeFile) {
  const std::string text = "InitModule ExitModule GetModuleVersion ModuleDate\n";
  EXPECT_EQ(readError("notes.txt", {text.begin(), text.end()}), "notes.txt: not a PE file: no MZ header");
}

TEST(PeReader, DosStubWithoutPeHeaderIsNotAPeFile) {
  std::vector<unsigned char> dos(0x80, 0);
  dos[0] = 'M';
  dos[1] = 'Z';
  dos[0x3c] = 0x40;  // points at zeros, not at "PE\0\0"
  EXPECT_EQ(readError("stub.exe", dos), "stub.exe: not a PE file: no PE signature at offset 64");
}

TEST(PeReader, HeaderCutShortIsReportedAsTruncated) {
  const std::vector<unsigned char> cut = signedHeader(0x40 + 4 + 10);
  EXPECT_EQ(readError("cut.dll", cut).rfind("cut.dll: truncated PE file", 0), 0u) << readError("cut.dll", cut);
}

TEST(PeReader, UnknownOptionalHeaderIsReported) {
  std::vector<unsigned char> odd = signedHeader(0x200);
  odd[0x40 + 24] = 0x07;  // the optional header's magic
  EXPECT_EQ(readError("odd.dll", odd), "odd.dll: unknown optional header magic 7");
}

}  // namespace
