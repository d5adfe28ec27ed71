#include "testsupport/pe_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

constexpr std::uint16_t fileIsDll = 0x2000;
constexpr std::uint16_t pe32Magic = 0x10b;
constexpr std::uint16_t pe32PlusMagic = 0x20b;

class PeReader {
 public:
  PeReader(const std::string& name, const std::vector<unsigned char>& bytes) : name_(name), bytes_(bytes) {}

  PeInfo read() {
    PeInfo info;
    if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') fail("not a PE file: no MZ header");
    const std::uint32_t pe = u32(0x3c, "e_lfanew");
    if (std::uint64_t(pe) + 4 > bytes_.size() || std::memcmp(&bytes_[pe], "PE\0\0", 4) != 0) {
      fail("not a PE file: no PE signature at offset " + std::to_string(pe));
    }
    const std::size_t coff = std::size_t(pe) + 4;
    info.machine = u16(coff, "Machine");
    const std::uint16_t sectionCount = u16(coff + 2, "NumberOfSections");
    const std::uint16_t optionalSize = u16(coff + 16, "SizeOfOptionalHeader");
    info.isDll = (u16(coff + 18, "Characteristics") & fileIsDll) != 0;

    const std::size_t optional = coff + 20;
    const std::uint16_t magic = u16(optional, "optional header magic");
    std::size_t directoryCountAt = 0;
    if (magic == pe32Magic) {
      directoryCountAt = optional + 92;
    } else if (magic == pe32PlusMagic) {
      info.isPe32Plus = true;
      directoryCountAt = optional + 108;
    } else {
      fail("unknown optional header magic " + std::to_string(magic));
    }
    const std::size_t exportEntry = directoryCountAt + 4;
    if (exportEntry + 8 > optional + optionalSize) fail("optional header too small for a data directory");
    const std::uint32_t directoryCount = u32(directoryCountAt, "NumberOfRvaAndSizes");
    const std::uint32_t exportRva = u32(exportEntry, "export directory RVA");
    sectionsAt_ = optional + optionalSize;
    sectionCount_ = sectionCount;
    if (directoryCount == 0 || exportRva == 0) return info;  // exports nothing

    const std::size_t directory = offsetOf(exportRva, "export directory");
    const std::uint32_t nameCount = u32(directory + 24, "NumberOfNames");
    if (nameCount == 0) return info;
    const std::size_t names = offsetOf(u32(directory + 32, "AddressOfNames"), "name pointer table");
    for (std::uint32_t i = 0; i < nameCount; ++i) {
      const std::uint32_t nameRva = u32(names + std::size_t(i) * 4, "name pointer");
      info.exportNames.push_back(text(offsetOf(nameRva, "export name")));
    }
    return info;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const { throw std::runtime_error(name_ + ": " + why); }

  void need(std::size_t at, std::size_t length, const char* what) const {
    if (at > bytes_.size() || length > bytes_.size() - at) {
      fail(std::string("truncated PE file: ") + what + " at offset " + std::to_string(at) + " lies past the end");
    }
  }

  std::uint16_t u16(std::size_t at, const char* what) const {
    need(at, 2, what);
    return std::uint16_t(bytes_[at] | bytes_[at + 1] << 8);
  }

  std::uint32_t u32(std::size_t at, const char* what) const {
    need(at, 4, what);
    return std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 | std::uint32_t(bytes_[at + 2]) << 16 |
           std::uint32_t(bytes_[at + 3]) << 24;
  }

  // An RVA is an address in the loaded image; the section table says where
  // each section's bytes sit in the file.
  std::size_t offsetOf(std::uint32_t rva, const char* what) const {
    for (std::uint16_t i = 0; i < sectionCount_; ++i) {
      const std::size_t section = sectionsAt_ + std::size_t(i) * 40;
      const std::uint32_t virtualSize = u32(section + 8, "section VirtualSize");
      const std::uint32_t virtualAddress = u32(section + 12, "section VirtualAddress");
      const std::uint32_t rawSize = u32(section + 16, "section SizeOfRawData");
      const std::uint32_t rawAt = u32(section + 20, "section PointerToRawData");
      const std::uint32_t span = virtualSize != 0 ? virtualSize : rawSize;
      if (rva >= virtualAddress && rva - virtualAddress < span) {
        const std::uint32_t into = rva - virtualAddress;
        if (into >= rawSize) fail(std::string(what) + " has no bytes in the file");
        return std::size_t(rawAt) + into;
      }
    }
    fail(std::string(what) + " RVA " + std::to_string(rva) + " is in no section");
  }

  std::string text(std::size_t at) const {
    need(at, 1, "export name");
    std::string s;
    for (std::size_t i = at; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return s;
      s.push_back(char(bytes_[i]));
    }
    fail("export name at offset " + std::to_string(at) + " runs past the end");
  }

  const std::string& name_;
  const std::vector<unsigned char>& bytes_;
  std::size_t sectionsAt_ = 0;
  std::uint16_t sectionCount_ = 0;
};

}  // namespace

PeInfo readPe(const std::string& name, const std::vector<unsigned char>& bytes) { return PeReader(name, bytes).read(); }

std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
