// Checks the names that the built ProxaMFD.dll exports, read from the file
// itself: the host finds the module's entry points by these names only, so a
// decorated, missing or extra name is a module the host cannot use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr std::uint16_t kFileIsDll = 0x2000;

struct PeInfo {
  std::uint16_t machine = 0;
  bool is_dll = false;
  bool is_pe32_plus = false;
  // In the order the name pointer table holds them.
  std::vector<std::string> export_names;
};

// Reads just enough of a PE file to list its exported names. Every offset is
// checked against the file size, so a damaged file gives an error, not a
// crash.
class PeReader {
 public:
  PeReader(std::string name, std::vector<unsigned char> bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}

  PeInfo Read() {
    PeInfo info;
    if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') {
      Fail("not a PE file: no MZ header");
    }
    const std::uint32_t pe = U32(0x3c, "e_lfanew");
    if (std::uint64_t(pe) + 4 > bytes_.size() ||
        std::memcmp(&bytes_[pe], "PE\0\0", 4) != 0) {
      Fail("not a PE file: no PE signature at offset " + std::to_string(pe));
    }
    const std::size_t coff = std::size_t(pe) + 4;
    info.machine = U16(coff, "Machine");
    const std::uint16_t section_count = U16(coff + 2, "NumberOfSections");
    const std::uint16_t optional_size = U16(coff + 16, "SizeOfOptionalHeader");
    info.is_dll = (U16(coff + 18, "Characteristics") & kFileIsDll) != 0;

    const std::size_t optional = coff + 20;
    const std::uint16_t magic = U16(optional, "optional header magic");
    std::size_t dir_count_at = 0;
    if (magic == 0x10b) {
      dir_count_at = optional + 92;
    } else if (magic == 0x20b) {
      info.is_pe32_plus = true;
      dir_count_at = optional + 108;
    } else {
      Fail("unknown optional header magic " + std::to_string(magic));
    }
    const std::size_t export_dir_entry = dir_count_at + 4;
    if (export_dir_entry + 8 > optional + optional_size) {
      Fail("optional header too small for a data directory");
    }
    const std::uint32_t dir_count = U32(dir_count_at, "NumberOfRvaAndSizes");
    const std::uint32_t export_rva = U32(export_dir_entry, "export directory RVA");
    sections_at_ = optional + optional_size;
    section_count_ = section_count;
    if (dir_count == 0 || export_rva == 0) return info;  // exports nothing

    const std::size_t dir = RvaToOffset(export_rva, "export directory");
    const std::uint32_t name_count = U32(dir + 24, "NumberOfNames");
    if (name_count == 0) return info;
    const std::size_t names = RvaToOffset(U32(dir + 32, "AddressOfNames"), "name pointer table");
    for (std::uint32_t i = 0; i < name_count; ++i) {
      const std::uint32_t name_rva = U32(names + std::size_t(i) * 4, "name pointer");
      info.export_names.push_back(CString(RvaToOffset(name_rva, "export name")));
    }
    return info;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(name_ + ": " + why);
  }

  void Need(std::size_t off, std::size_t len, const char* what) const {
    if (off > bytes_.size() || len > bytes_.size() - off) {
      Fail(std::string("truncated PE file: ") + what + " at offset " + std::to_string(off) +
           " lies past the end");
    }
  }

  std::uint16_t U16(std::size_t off, const char* what) const {
    Need(off, 2, what);
    return std::uint16_t(bytes_[off] | bytes_[off + 1] << 8);
  }

  std::uint32_t U32(std::size_t off, const char* what) const {
    Need(off, 4, what);
    return std::uint32_t(bytes_[off]) | std::uint32_t(bytes_[off + 1]) << 8 |
           std::uint32_t(bytes_[off + 2]) << 16 | std::uint32_t(bytes_[off + 3]) << 24;
  }

  // An RVA is an address in the loaded image; the section table says where
  // each section's bytes sit in the file.
  std::size_t RvaToOffset(std::uint32_t rva, const char* what) const {
    for (std::uint16_t i = 0; i < section_count_; ++i) {
      const std::size_t s = sections_at_ + std::size_t(i) * 40;
      const std::uint32_t virtual_size = U32(s + 8, "section VirtualSize");
      const std::uint32_t virtual_address = U32(s + 12, "section VirtualAddress");
      const std::uint32_t raw_size = U32(s + 16, "section SizeOfRawData");
      const std::uint32_t raw_at = U32(s + 20, "section PointerToRawData");
      const std::uint32_t span = virtual_size != 0 ? virtual_size : raw_size;
      if (rva >= virtual_address && rva - virtual_address < span) {
        const std::uint32_t into = rva - virtual_address;
        if (into >= raw_size) Fail(std::string(what) + " has no bytes in the file");
        return std::size_t(raw_at) + into;
      }
    }
    Fail(std::string(what) + " RVA " + std::to_string(rva) + " is in no section");
  }

  std::string CString(std::size_t off) const {
    Need(off, 1, "export name");
    std::string s;
    for (std::size_t i = off; i < bytes_.size(); ++i) {
      if (bytes_[i] == 0) return s;
      s.push_back(char(bytes_[i]));
    }
    Fail("export name at offset " + std::to_string(off) + " runs past the end");
  }

  std::string name_;
  std::vector<unsigned char> bytes_;
  std::size_t sections_at_ = 0;
  std::uint16_t section_count_ = 0;
};

PeInfo ReadPe(const std::string& name, std::vector<unsigned char> bytes) {
  return PeReader(name, std::move(bytes)).Read();
}

std::string ReadError(const std::string& name, std::vector<unsigned char> bytes) {
  try {
    ReadPe(name, std::move(bytes));
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(PeReader, TextFileIsNotAPeFile) {
  const std::string text = "InitModule ExitModule GetModuleVersion ModuleDate\n";
  EXPECT_EQ(ReadError("notes.txt", {text.begin(), text.end()}),
            "notes.txt: not a PE file: no MZ header");
}

TEST(PeReader, DosStubWithoutPeHeaderIsNotAPeFile) {
  std::vector<unsigned char> dos(0x80, 0);
  dos[0] = 'M';
  dos[1] = 'Z';
  dos[0x3c] = 0x40;  // points at zeros, not at "PE\0\0"
  EXPECT_EQ(ReadError("stub.exe", dos), "stub.exe: not a PE file: no PE signature at offset 64");
}

TEST(PeReader, HeaderCutShortIsReportedAsTruncated) {
  std::vector<unsigned char> cut(0x40 + 4 + 10, 0);
  cut[0] = 'M';
  cut[1] = 'Z';
  cut[0x3c] = 0x40;
  std::memcpy(&cut[0x40], "PE\0\0", 4);
  EXPECT_NE(ReadError("cut.dll", cut).find("cut.dll: truncated PE file"), std::string::npos)
      << ReadError("cut.dll", cut);
}

#ifdef _WIN32

constexpr std::uint16_t kMachineI386 = 0x014c;

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

std::string ExeFolder() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
    if (n == 0) throw std::runtime_error("GetModuleFileNameA failed");
    if (n < path.size()) {
      std::string p(path.data(), n);
      return p.substr(0, p.find_last_of("\\/") + 1);
    }
    path.resize(path.size() * 2);
  }
}

TEST(ModuleFile, ExportsExactlyTheFourHostEntryPoints) {
  const std::string dll = ExeFolder() + "ProxaMFD.dll";
  const PeInfo pe = ReadPe(dll, FileBytes(dll));
  // The table is in this order when sorted, as the loader's lookup expects.
  const std::vector<std::string> expected = {"ExitModule", "GetModuleVersion", "InitModule",
                                             "ModuleDate"};
  EXPECT_EQ(pe.export_names, expected);
}

TEST(ModuleFile, IsA32BitWindowsDll) {
  const std::string dll = ExeFolder() + "ProxaMFD.dll";
  const PeInfo pe = ReadPe(dll, FileBytes(dll));
  EXPECT_TRUE(pe.is_dll);
  EXPECT_EQ(pe.machine, kMachineI386);
  EXPECT_FALSE(pe.is_pe32_plus);
}

#endif

}  // namespace
