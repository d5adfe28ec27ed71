/*
 * Reads a PE image held in memory into a PeInfo. PeReader::read goes through the headers first and
 * keeps in its members where the data directories and the section table lie; directory and
 * offsetOf depend on these, so sections, exports and exceptions are read after that. The tables
 * refer to each other by RVA, which offsetOf turns into a file offset. Multi-byte numbers come
 * through u16 and u32, which check their bounds with need, and a failed check ends the whole read
 * by an exception from fail.
 */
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
  // Both arguments are kept by reference and must outlive the reader.
  PeReader(const std::string& name, const std::vector<unsigned char>& bytes) : name_(name), bytes_(bytes) {}

  PeInfo read() {
    PeInfo info;
    // 0x40 bytes is the size of the DOS header, whose last four bytes, at 0x3c, hold the offset of
    // the PE signature.
    if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') fail("not a PE file: no MZ header");
    const std::uint32_t pe = u32(0x3c, "e_lfanew");
    // The offset comes from the file and may be close to the 32-bit limit, so the sum is made in
    // 64 bits. The size test must stand before memcmp, which reads the bytes directly.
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
    // The two formats part ways here: PE32 has a 4-byte ImageBase at 28, PE32+ an 8-byte one at
    // 24. Wider fields after it also move the directory count from 92 to 108.
    if (magic == pe32Magic) {
      info.imageBase = u32(optional + 28, "ImageBase");
      directoryCountAt = optional + 92;
    } else if (magic == pe32PlusMagic) {
      info.isPe32Plus = true;
      // Low half first: a base of 0x180000000 is stored as 0x80000000, then 1.
      info.imageBase = u32(optional + 24, "ImageBase") | std::uint64_t(u32(optional + 28, "ImageBase")) << 32;
      directoryCountAt = optional + 108;
    } else {
      fail("unknown optional header magic " + std::to_string(magic));
    }
    directoriesEnd_ = optional + optionalSize;
    directoryCount_ = u32(directoryCountAt, "NumberOfRvaAndSizes");
    directoriesAt_ = directoryCountAt + 4;
    // Room for at least one directory is required, so a PE32+ optional header must have 120 bytes
    // or more (108 + 4 + 8).
    if (directoriesAt_ + 8 > directoriesEnd_) fail("optional header too small for a data directory");
    sectionsAt_ = optional + optionalSize;
    sectionCount_ = sectionCount;
    readSections(info);
    readExports(info);
    readExceptions(info);
    return info;
  }

 private:
  static constexpr std::uint32_t sectionExecutes = 0x20000000;
  static constexpr std::uint8_t unwindHasHandler = 0x3;  // exception or termination handler
  static constexpr std::uint8_t unwindIsChained = 0x4;

  struct Directory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
  };

  // Entry `index` of the data directories; a table the header does not
  // count is absent.
  Directory directory(std::uint32_t index) const {
    // The RVA of 0 in this default is what the callers take for an absent table.
    if (index >= directoryCount_) return {};
    const std::size_t at = directoriesAt_ + std::size_t(index) * 8;
    // The count and the header's size are separate fields of the file and may disagree, so an
    // index within the count can still lie past the header.
    if (at + 8 > directoriesEnd_) fail("optional header too small for data directory " + std::to_string(index));
    return {u32(at, "data directory RVA"), u32(at + 4, "data directory size")};
  }

  void readSections(PeInfo& info) const {
    // Covers the whole table at once, which lets the name loop below index bytes_ directly.
    need(sectionsAt_, std::size_t(sectionCount_) * 40, "section table");
    for (std::uint16_t i = 0; i < sectionCount_; ++i) {
      const std::size_t at = sectionsAt_ + std::size_t(i) * 40;
      PeSection section;
      // A name shorter than eight bytes is padded with zeros, while one of exactly eight has no
      // terminator, hence both conditions.
      for (std::size_t c = 0; c < 8 && bytes_[at + c] != 0; ++c) section.name.push_back(char(bytes_[at + c]));
      section.size = u32(at + 8, "section VirtualSize");
      section.rva = u32(at + 12, "section VirtualAddress");
      section.executable = (u32(at + 36, "section Characteristics") & sectionExecutes) != 0;
      info.sections.push_back(section);
    }
  }

  void readExports(PeInfo& info) const {
    const Directory exports = directory(0);
    if (exports.rva == 0) return;  // exports nothing
    const std::size_t at = offsetOf(exports.rva, "export directory");
    info.ordinalBase = u32(at + 16, "OrdinalBase");
    const std::uint32_t slotCount = u32(at + 20, "NumberOfFunctions");
    const std::uint32_t nameCount = u32(at + 24, "NumberOfNames");
    if (slotCount != 0) {
      const std::size_t addresses = offsetOf(u32(at + 28, "AddressOfFunctions"), "export address table");
      // Checked before the loop, so that an absurd count fails here instead of filling the vector
      // first.
      need(addresses, std::size_t(slotCount) * 4, "export address table");
      for (std::uint32_t i = 0; i < slotCount; ++i) info.exportAddresses.push_back(u32(addresses + i * 4, "export"));
    }
    // A DLL may export by ordinal alone. Its name tables are then not looked up, as their RVAs
    // need not point anywhere.
    if (nameCount == 0) return;
    const std::size_t names = offsetOf(u32(at + 32, "AddressOfNames"), "name pointer table");
    const std::size_t slots = offsetOf(u32(at + 36, "AddressOfNameOrdinals"), "name ordinal table");
    need(names, std::size_t(nameCount) * 4, "name pointer table");
    need(slots, std::size_t(nameCount) * 2, "name ordinal table");
    for (std::uint32_t i = 0; i < nameCount; ++i) {
      const std::uint32_t nameRva = u32(names + std::size_t(i) * 4, "name pointer");
      info.exportNames.push_back(text(offsetOf(nameRva, "export name")));
      const std::uint16_t slot = u16(slots + std::size_t(i) * 2, "name ordinal");
      // Name ordinals are indexes into the address table, without the ordinal base added. This
      // check lets users of exportNameSlots index exportAddresses without one of their own; names
      // without an address table fail here too.
      if (slot >= slotCount) {
        fail("export " + info.exportNames.back() + " names slot " + std::to_string(slot) + " of " +
             std::to_string(slotCount));
      }
      info.exportNameSlots.push_back(slot);
    }
  }

  void readExceptions(PeInfo& info) const {
    // Other machines lay out their entries differently, or have none.
    if (info.machine != machineAmd64) return;
    const Directory table = directory(3);
    if (table.rva == 0) return;
    // An entry is three 32-bit RVAs, 12 bytes. A remainder would make the loop below read past the
    // table's end.
    if (table.size % 12 != 0) fail("exception table of " + std::to_string(table.size) + " bytes, not whole entries");
    const std::size_t at = offsetOf(table.rva, "exception table");
    need(at, table.size, "exception table");
    for (std::size_t entry = at; entry < at + table.size; entry += 12) {
      RuntimeFunction function;
      function.begin = u32(entry, "function start");
      function.end = u32(entry + 4, "function end");
      function.unwindInfo = u32(entry + 8, "unwind information RVA");
      // The header: version and flags, prolog size, count of 2-byte codes
      // (padded to an even count), then a handler's RVA and its data or the
      // entry this one continues.
      const std::size_t unwind = offsetOf(function.unwindInfo, "unwind information");
      need(unwind, 4, "unwind information");
      // The low three bits are the version, the upper five the flags: 0x21 gives version 1 and
      // flags 4, a chained entry.
      function.unwindVersion = bytes_[unwind] & 0x7;
      function.unwindFlags = bytes_[unwind] >> 3;
      function.prologSize = bytes_[unwind + 1];
      function.unwindCodeCount = bytes_[unwind + 2];
      // Three codes are padded to four, 8 bytes, so with the 4-byte header the tail starts 12
      // bytes in.
      const std::size_t tail = unwind + 4 + ((std::size_t(function.unwindCodeCount) + 1) & ~std::size_t(1)) * 2;
      // What follows the codes depends on the flags: a whole 12-byte entry when chained, else a
      // handler's 4-byte RVA, else nothing. Checking the tail also covers the codes before it.
      if (function.unwindFlags & unwindIsChained) {
        need(tail, 12, "chained unwind entry");
      } else if (function.unwindFlags & unwindHasHandler) {
        need(tail, 4, "unwind handler");
      } else {
        need(unwind, tail - unwind, "unwind codes");
      }
      info.runtimeFunctions.push_back(function);
    }
  }

  // Being noreturn, it can stand at the end of a function that returns a value.
  [[noreturn]] void fail(const std::string& why) const { throw std::runtime_error(name_ + ": " + why); }

  void need(std::size_t at, std::size_t length, const char* what) const {
    // Compares with the bytes left instead of adding at and length, which could wrap. The first
    // test keeps the subtraction from wrapping in turn.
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
    // PE numbers are little-endian. Each byte is widened before its shift, because a byte of 0x80
    // or more shifted by 24 as an int would reach the sign bit.
    return std::uint32_t(bytes_[at]) | std::uint32_t(bytes_[at + 1]) << 8 | std::uint32_t(bytes_[at + 2]) << 16 |
           std::uint32_t(bytes_[at + 3]) << 24;
  }

  // An RVA is an address in the loaded image; the section table says where
  // each section's bytes sit in the file.
  std::size_t offsetOf(std::uint32_t rva, const char* what) const {
    // Reads the section table from the bytes again, since PeSection does not keep the raw size and
    // position needed here. With a section at RVA 0x1000 whose bytes start at 0x400, RVA 0x1010
    // gives 0x410.
    for (std::uint16_t i = 0; i < sectionCount_; ++i) {
      const std::size_t section = sectionsAt_ + std::size_t(i) * 40;
      const std::uint32_t virtualSize = u32(section + 8, "section VirtualSize");
      const std::uint32_t virtualAddress = u32(section + 12, "section VirtualAddress");
      const std::uint32_t rawSize = u32(section + 16, "section SizeOfRawData");
      const std::uint32_t rawAt = u32(section + 20, "section PointerToRawData");
      // A VirtualSize of zero falls back to the size in the file.
      const std::uint32_t span = virtualSize != 0 ? virtualSize : rawSize;
      if (rva >= virtualAddress && rva - virtualAddress < span) {
        const std::uint32_t into = rva - virtualAddress;
        // A section can be larger in memory than in the file, the rest being filled with zeros on
        // loading. With 0x200 raw bytes, an RVA 0x300 into the section has nothing to read.
        if (into >= rawSize) fail(std::string(what) + " has no bytes in the file");
        return std::size_t(rawAt) + into;
      }
    }
    fail(std::string(what) + " RVA " + std::to_string(rva) + " is in no section");
  }

  std::string text(std::size_t at) const {
    need(at, 1, "export name");
    std::string s;
    // Stops at the terminator or at the end of the file, so a name that is never closed is an
    // error and not an overrun.
    for (std::size_t i = at; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return s;
      s.push_back(char(bytes_[i]));
    }
    fail("export name at offset " + std::to_string(at) + " runs past the end");
  }

  const std::string& name_;
  const std::vector<unsigned char>& bytes_;
  std::size_t directoriesAt_ = 0;
  std::size_t directoriesEnd_ = 0;
  std::uint32_t directoryCount_ = 0;
  std::size_t sectionsAt_ = 0;
  std::uint16_t sectionCount_ = 0;
};

}  // namespace

// The reader lives for this one call, and the PeInfo returned holds no reference to name or bytes.
PeInfo readPe(const std::string& name, const std::vector<unsigned char>& bytes) { return PeReader(name, bytes).read(); }

std::vector<unsigned char> fileBytes(const std::string& path) {
  // Binary mode keeps Windows from changing line ends, which would shift the offsets.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
