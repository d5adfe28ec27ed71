/*
 * Turns the parsed tables of a PE image, and the text of its disassembly, into lines that each
 * tell one finding. stackInstructions picks the instructions out of the disassembly, and
 * unwindTableProblems looks each of them up in the exception table. Those addresses include the
 * image base while the tables hold RVAs, so the base is taken off before a lookup. An empty table
 * ends its check at once with a single line; otherwise a check carries on after a finding.
 */
#include "testsupport/pe_checks.h"

#include <set>
#include <sstream>

namespace testsupport {
namespace {

// Puts each digit in front of the ones before it, lowest first: 0x1a gives "a", then "1a". The
// test comes after the body so that zero still gives "0x0".
std::string hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  do {
    s.insert(s.begin(), digits[value & 0xf]);
    value >>= 4;
  } while (value != 0);
  return "0x" + s;
}

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string range(const RuntimeFunction& f) { return "[" + hex(f.begin) + ", " + hex(f.end) + ")"; }

// The entry whose range holds `rva`, or nullptr.
const RuntimeFunction* entryHolding(const PeInfo& pe, std::uint64_t rva) {
  // A scan from the front needs no sorted table, so it also works on one whose order is at fault.
  // Where ranges overlap, the first entry wins.
  for (const RuntimeFunction& f : pe.runtimeFunctions) {
    if (rva >= f.begin && rva < f.end) return &f;
  }
  return nullptr;
}

bool inExecutableSection(const PeInfo& pe, const RuntimeFunction& f) {
  for (const PeSection& s : pe.sections) {
    // The whole range must fit in one section. The sum is made in 64 bits, since rva + size could
    // wrap in 32.
    if (s.executable && f.begin >= s.rva && f.end <= std::uint64_t(s.rva) + s.size) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> exportNumberingProblems(const PeInfo& pe) {
  std::vector<std::string> problems;
  if (pe.exportAddresses.empty()) return {"no export address table"};
  if (pe.ordinalBase != 1) problems.push_back("ordinal base is " + std::to_string(pe.ordinalBase) + ", not 1");
  for (std::size_t slot = 0; slot < pe.exportAddresses.size(); ++slot) {
    if (pe.exportAddresses[slot] == 0) {
      problems.push_back("ordinal " + std::to_string(pe.ordinalBase + slot) + " is an empty slot");
    }
  }
  return problems;
}

std::vector<Instruction> stackInstructions(std::istream& disassembly, std::size_t& instructionCount) {
  static const std::set<std::string> moving = {"call", "push", "pushf", "pop", "popf", "enter", "leave"};
  std::vector<Instruction> found;
  instructionCount = 0;
  std::string line;
  while (std::getline(disassembly, line)) {
    // "   180001044:      callq   *9974(%rip)    # 0x180003740"
    std::istringstream fields(line);
    std::string address, mnemonic, operands;
    fields >> address >> mnemonic;
    std::getline(fields, operands);
    // Skips what is no instruction: the colon must be the first character that is no hex digit, so
    // "180001044:" passes while a heading such as "Disassembly of section" does not.
    if (address.size() < 2 || address.back() != ':' ||
        address.find_first_not_of("0123456789abcdef") != address.size() - 1 || mnemonic.empty()) {
      continue;
    }
    ++instructionCount;
    operands = trimmed(operands.substr(0, operands.find_first_of("#<")));
    // AT&T syntax: a size suffix ends the name, the destination comes last.
    std::string name = mnemonic;
    // "callq" becomes "call", but a plain "call" becomes "cal", which is why the test below looks
    // up the mnemonic both as written and stripped.
    if (name.size() > 1 && std::string("qlw").find(name.back()) != std::string::npos) name.pop_back();
    const std::size_t comma = operands.rfind(',');
    // "$0x28, %rsp" counts as a write, but "%rax, 8(%rsp)" does not: it stores to memory and
    // leaves the pointer alone.
    const bool writesRsp = trimmed(comma == std::string::npos ? operands : operands.substr(comma + 1)) == "%rsp";
    if (moving.count(mnemonic) || moving.count(name) || writesRsp) {
      found.push_back({std::stoull(address, nullptr, 16), trimmed(mnemonic + " " + operands)});
    }
  }
  return found;
}

std::vector<std::string> unwindTableProblems(const PeInfo& pe, const std::vector<Instruction>& stackMoves) {
  if (pe.runtimeFunctions.empty()) return {"no exception table (.pdata)"};
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < pe.runtimeFunctions.size(); ++i) {
    const RuntimeFunction& f = pe.runtimeFunctions[i];
    const std::string entry = "entry " + std::to_string(i) + " " + range(f);
    if (f.begin >= f.end) {
      problems.push_back(entry + " is empty");
    } else if (!inExecutableSection(pe, f)) {
      problems.push_back(entry + " is not inside an executable section");
    }
    // Ranges that touch are fine: after [0x1000, 0x1010) an entry may start at 0x1010, but not at
    // 0x100c. Comparing with the previous end finds both overlap and wrong order.
    if (i > 0 && f.begin < pe.runtimeFunctions[i - 1].end) {
      problems.push_back(entry + " starts before the end of entry " + std::to_string(i - 1));
    }
    if (f.unwindVersion != 1 && f.unwindVersion != 2) {
      problems.push_back(entry + ": unwind information of version " + std::to_string(f.unwindVersion));
    }
    if (f.unwindInfo % 4 != 0) {
      problems.push_back(entry + ": unwind information at " + hex(f.unwindInfo) + ", unaligned");
    }
    // The first test keeps the unsigned subtraction from wrapping on a reversed range.
    if (f.begin < f.end && f.prologSize > f.end - f.begin) {
      problems.push_back(entry + ": a prolog of " + std::to_string(f.prologSize) + " bytes, longer than the range");
    }
  }

  const std::size_t listed = 5;
  std::size_t outside = 0;
  for (const Instruction& i : stackMoves) {
    // An address below the base is in no entry; testing that first keeps the subtraction from
    // wrapping.
    if (i.address >= pe.imageBase && entryHolding(pe, i.address - pe.imageBase)) continue;
    // Counts past the limit without listing: eight strays give five lines and "and 3 more".
    if (++outside <= listed) problems.push_back(hex(i.address) + " " + i.text + " is in no entry");
  }
  if (outside > listed) {
    problems.push_back("and " + std::to_string(outside - listed) + " more instructions that move the stack pointer");
  }

  for (std::size_t n = 0; n < pe.exportNames.size(); ++n) {
    // exportNameSlots runs parallel to exportNames, and readPe has checked each slot against the
    // address table's size.
    const std::uint32_t rva = pe.exportAddresses[pe.exportNameSlots[n]];
    const RuntimeFunction* f = entryHolding(pe, rva);
    if (f && f->begin != rva) {
      problems.push_back("export " + pe.exportNames[n] + " at " + hex(rva) + " lies inside the entry " + range(*f));
    }
  }
  return problems;
}

}  // namespace testsupport
