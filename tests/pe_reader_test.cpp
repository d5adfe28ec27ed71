// The PE reader that the module file's checks rely on: a damaged or foreign
// file gives a clear error, never a crash, and the tables it reads from a
// file laid out by hand tell apart the DLLs that are right from those that
// are not. It runs in every build.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/pe_checks.h"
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

// A PE32+ DLL laid out by hand, each section at the same offset in the file
// as in the image (based at 0x180000000): .text at 0x1000 with a function
// that has a frame ("Framed", at 0x1000) and a leaf ("Leaf", at 0x1040);
// .rdata at 0x2000 with the export directory and, at 0x2800, the unwind
// information; .pdata at 0x3000, with no exception table when there are no
// entries.
struct Dll {
  std::uint32_t ordinalBase = 1;
  std::vector<std::uint32_t> slots = {0x1000, 0x1040};
  std::vector<testsupport::RuntimeFunction> entries = {{0x1000, 0x1020, 0x2800}};
  std::uint8_t unwindVersion = 1;

  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> b = signedHeader(0x4000);
    put(b, 0x44, 0x8664, 2);  // machine
    put(b, 0x46, 3, 2);       // sections
    put(b, 0x54, 240, 2);     // optional header size
    put(b, 0x56, 0x2022, 2);  // a DLL
    const std::size_t optional = 0x58;
    put(b, optional, 0x20b, 2);
    put(b, optional + 24, 0x180000000, 8);
    put(b, optional + 108, 16, 4);  // data directories
    put(b, optional + 112, 0x2000, 4);
    put(b, optional + 116, 0x100, 4);
    if (!entries.empty()) {
      put(b, optional + 136, 0x3000, 4);
      put(b, optional + 140, 12 * entries.size(), 4);
    }
    const char* names[] = {".text", ".rdata", ".pdata"};
    const std::uint32_t characteristics[] = {0x60000020, 0x40000040, 0x40000040};
    for (std::size_t i = 0; i < 3; ++i) {
      const std::size_t at = optional + 240 + i * 40;
      std::memcpy(&b[at], names[i], std::strlen(names[i]));
      put(b, at + 8, 0x1000, 4);
      put(b, at + 12, 0x1000 * (i + 1), 4);
      put(b, at + 16, 0x1000, 4);
      put(b, at + 20, 0x1000 * (i + 1), 4);
      put(b, at + 36, characteristics[i], 4);
    }

    put(b, 0x2010, ordinalBase, 4);
    put(b, 0x2014, slots.size(), 4);
    put(b, 0x2018, 2, 4);
    put(b, 0x201c, 0x2040, 4);
    put(b, 0x2020, 0x2080, 4);
    put(b, 0x2024, 0x20c0, 4);
    for (std::size_t i = 0; i < slots.size(); ++i) put(b, 0x2040 + 4 * i, slots[i], 4);
    const std::pair<const char*, std::uint32_t> exports[] = {{"Framed", 0x1000}, {"Leaf", 0x1040}};
    for (std::size_t n = 0; n < 2; ++n) {
      std::size_t slot = 0;
      while (slots[slot] != exports[n].second) ++slot;
      put(b, 0x2080 + 4 * n, 0x2100 + 0x20 * n, 4);
      put(b, 0x20c0 + 2 * n, slot, 2);
      std::memcpy(&b[0x2100 + 0x20 * n], exports[n].first, std::strlen(exports[n].first));
    }

    // subq $40, %rsp: prolog of 4 bytes, one code (UWOP_ALLOC_SMALL).
    b[0x2800] = unwindVersion;
    b[0x2801] = 4;
    b[0x2802] = 1;
    b[0x2804] = 4;
    b[0x2805] = 0x42;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      put(b, 0x3000 + 12 * i, entries[i].begin, 4);
      put(b, 0x3004 + 12 * i, entries[i].end, 4);
      put(b, 0x3008 + 12 * i, entries[i].unwindInfo, 4);
    }
    return b;
  }

  static void put(std::vector<unsigned char>& b, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) b[at + i] = static_cast<unsigned char>(value >> (8 * i));
  }
};

// The code of Dll's .text as llvm-objdump -d --no-show-raw-insn shows it.
constexpr char dllCode[] = R"(
fixture.dll:  file format coff-x86-64

Disassembly of section .text:

0000000180001000 <.text>:
180001000:       subq  $40, %rsp
180001004:       callq  *4090(%rip)             # 0x180002004
18000100a:       addq  $40, %rsp
18000100e:       retq
18000100f:       int3
180001040:       leaq  8(%rcx), %rax
180001044:       retq
)";

testsupport::PeInfo read(const Dll& dll) { return testsupport::readPe("fixture.dll", dll.bytes()); }

std::vector<testsupport::Instruction> stackMoves(const std::string& code) {
  std::istringstream in(code);
  std::size_t count = 0;
  return testsupport::stackInstructions(in, count);
}

TEST(PeReader, ReadsTheExportDirectoryAndTheExceptionTable) {
  const testsupport::PeInfo pe = read(Dll{});
  EXPECT_EQ(pe.machine, testsupport::machineAmd64);
  EXPECT_TRUE(pe.isPe32Plus);
  EXPECT_EQ(pe.imageBase, 0x180000000u);
  EXPECT_EQ(pe.exportNames, (std::vector<std::string>{"Framed", "Leaf"}));
  EXPECT_EQ(pe.exportNameSlots, (std::vector<std::uint16_t>{0, 1}));
  EXPECT_EQ(pe.ordinalBase, 1u);
  EXPECT_EQ(pe.exportAddresses, (std::vector<std::uint32_t>{0x1000, 0x1040}));
  ASSERT_EQ(pe.runtimeFunctions.size(), 1u);
  const testsupport::RuntimeFunction& f = pe.runtimeFunctions[0];
  EXPECT_EQ(f.begin, 0x1000u);
  EXPECT_EQ(f.end, 0x1020u);
  EXPECT_EQ(f.unwindInfo, 0x2800u);
  EXPECT_EQ(f.unwindVersion, 1);
  EXPECT_EQ(f.prologSize, 4);
  EXPECT_EQ(f.unwindCodeCount, 1);
}

TEST(PeReader, UnwindInformationOutsideTheFileIsReported) {
  Dll dll;
  dll.entries = {{0x1000, 0x1020, 0x5000}};
  EXPECT_EQ(readError("fixture.dll", dll.bytes()), "fixture.dll: unwind information RVA 20480 is in no section");
}

TEST(PeChecks, ExportsAreNumberedFromOneWithNoEmptySlot) {
  struct Case {
    const char* what;
    std::uint32_t base;
    std::vector<std::uint32_t> slots;
    std::vector<std::string> problems;
  };
  // clang-format off
  const Case cases[] = {
      // what,                              base, slots,                problems
      {"as Microsoft's linker numbers them", 1,    {0x1000, 0x1040},    {}},
      {"as lld-link 14 numbers them",        0,    {0, 0x1000, 0x1040}, {"ordinal base is 0, not 1", "ordinal 0 is an empty slot"}},
      {"with a gap",                         1,    {0x1000, 0, 0x1040}, {"ordinal 2 is an empty slot"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Dll dll;
    dll.ordinalBase = c.base;
    dll.slots = c.slots;
    EXPECT_EQ(testsupport::exportNumberingProblems(read(dll)), c.problems) << c.what;
  }
}

TEST(PeChecks, EveryFunctionThatIsNoLeafHasAnEntryInTheExceptionTable) {
  struct Case {
    const char* what;
    std::vector<testsupport::RuntimeFunction> entries;
    std::vector<std::string> problems;
    std::uint8_t unwindVersion = 1;
  };
  // clang-format off
  const Case cases[] = {
      // what, entries, problems[, unwindVersion]
      {"an entry around the function with a frame",      {{0x1000, 0x1020, 0x2800}},                           {}},
      {"no exception table",                             {},                                                   {"no exception table (.pdata)"}},
      {"an entry that ends inside the prolog",           {{0x1000, 0x1002, 0x2800}},                           {"entry 0 [0x1000, 0x1002): a prolog of 4 bytes, longer than the range", "0x180001004 callq *4090(%rip) is in no entry", "0x18000100a addq $40, %rsp is in no entry"}},
      {"entries out of order",                           {{0x1040, 0x1048, 0x2800}, {0x1000, 0x1020, 0x2800}}, {"entry 1 [0x1000, 0x1020) starts before the end of entry 0"}},
      {"an entry outside the code",                      {{0x1000, 0x1020, 0x2800}, {0x2000, 0x2010, 0x2800}}, {"entry 1 [0x2000, 0x2010) is not inside an executable section"}},
      {"an empty entry",                                 {{0x1000, 0x1020, 0x2800}, {0x1040, 0x1040, 0x2800}}, {"entry 1 [0x1040, 0x1040) is empty"}},
      {"unwind information of an unknown version",       {{0x1000, 0x1020, 0x2800}},                           {"entry 0 [0x1000, 0x1020): unwind information of version 3"},                                                                                                         3},
      {"unaligned unwind information",                   {{0x1000, 0x1020, 0x2802}},                           {"entry 0 [0x1000, 0x1020): unwind information at 0x2802, unaligned"}},
      {"an export inside the entry of another function", {{0x1000, 0x1048, 0x2800}},                           {"export Leaf at 0x1040 lies inside the entry [0x1000, 0x1048)"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Dll dll;
    dll.entries = c.entries;
    dll.unwindVersion = c.unwindVersion;
    EXPECT_EQ(testsupport::unwindTableProblems(read(dll), stackMoves(dllCode)), c.problems) << c.what;
  }
}

TEST(PeChecks, InstructionsThatMoveTheStackPointerAreFoundInTheDisassembly) {
  struct Case {
    const char* line;
    std::size_t instructions;
    const char* found;  // empty: not one that moves the stack pointer
  };
  const Case cases[] = {
      {"180001044:     \tcallq\t*9974(%rip)             # 0x180003740", 1, "callq *9974(%rip)"},
      {"180001070:     \tpushq\t%r14", 1, "pushq %r14"},
      {"180001075:     \tsubq\t$72, %rsp", 1, "subq $72, %rsp"},
      {"18000105f:     \taddq\t$40, %rsp", 1, "addq $40, %rsp"},
      {"1800010a0:     \tpopq\t%rbx", 1, "popq %rbx"},
      {"1800025b0:     \tretq", 1, ""},
      {"180001056:     \tjmpq\t*10163(%rip)            # 0x180003810", 1, ""},
      {"18000104d:     \tje\t0x18000105d <.text+0x5d>", 1, ""},
      {"180001010:     \tmovq\t%rcx, 8(%rsp)", 1, ""},  // the caller's home space, which a leaf may use
      {"180001014:     \tmovq\t%rsp, %rbp", 1, ""},
      {"180001020:     \tpopcntl\t%ecx, %eax", 1, ""},
      {"0000000180001000 <.text>:", 0, ""},
      {"Disassembly of section .text:", 0, ""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.line);
    std::size_t count = 0;
    const std::vector<testsupport::Instruction> found = testsupport::stackInstructions(in, count);
    EXPECT_EQ(count, c.instructions) << c.line;
    EXPECT_EQ(found.empty() ? std::string() : found[0].text, c.found) << c.line;
  }
  const std::vector<testsupport::Instruction> code = stackMoves(dllCode);
  ASSERT_EQ(code.size(), 3u);
  EXPECT_EQ(code[0].address, 0x180001000u);
}

}  // namespace
