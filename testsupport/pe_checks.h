// What the shipped DLL's tables must hold, checked on what readPe found.
// Each check gives its findings as lines for a person; none means it holds.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "testsupport/pe_reader.h"

namespace testsupport {

// Microsoft's linker numbers exports from ordinal 1 and leaves no slot of
// the address table empty; a host or tool that imports by ordinal, or walks
// the table, expects that.
std::vector<std::string> exportNumberingProblems(const PeInfo& pe);

struct Instruction {
  std::uint64_t address = 0;  // as the disassembly gives it, in the image at its base
  std::string text;
};

// The instructions of an x86-64 disassembly (llvm-objdump -d, AT&T syntax)
// that only a function that is not a leaf has: those that move the stack
// pointer (call, push, pop, enter, leave, a write to %rsp). `instructionCount`
// gets the number of instructions read at all.
std::vector<Instruction> stackInstructions(std::istream& disassembly, std::size_t& instructionCount);

// On x64 the system unwinds a frame only through the exception table, so
// every function that is not a leaf needs an entry there. Holds when the
// table is there, its entries are well-formed (a range of code, sorted, not
// overlapping, unwind information of version 1 or 2, 4-byte aligned, with a
// prolog inside the range), every one of `stackMoves` lies inside an entry,
// and each export either starts an entry or lies in none (a leaf).
std::vector<std::string> unwindTableProblems(const PeInfo& pe, const std::vector<Instruction>& stackMoves);

}  // namespace testsupport
