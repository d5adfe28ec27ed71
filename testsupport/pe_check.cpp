// pe_check DLL [DISASSEMBLY]: checks a Microsoft-ABI DLL's export numbering
// and, for x64, its exception table against the instructions of
// DISASSEMBLY (llvm-objdump -d --no-show-raw-insn of the same file). Prints
// what it found and exits 0, or names each finding and exits 1; 2 for a
// wrong call or a file it cannot read.
#include <fstream>
#include <iostream>

#include "testsupport/pe_checks.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: pe_check DLL [DISASSEMBLY]\n";
    return 2;
  }
  const std::string dll = argv[1];
  testsupport::PeInfo pe;
  try {
    pe = testsupport::readPe(dll, testsupport::fileBytes(dll));
  } catch (const std::runtime_error& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }

  std::vector<std::string> problems = testsupport::exportNumberingProblems(pe);
  std::string found = "exports numbered " + std::to_string(pe.ordinalBase) + " to " +
                      std::to_string(pe.ordinalBase + pe.exportAddresses.size() - 1) + " with no empty slot";
  if (pe.machine == testsupport::machineAmd64) {
    if (argc < 3) {
      std::cerr << dll << ": an x64 DLL needs its disassembly\n";
      return 2;
    }
    std::ifstream disassembly(argv[2]);
    if (!disassembly) {
      std::cerr << argv[2] << ": cannot open\n";
      return 2;
    }
    std::size_t instructions = 0;
    const std::vector<testsupport::Instruction> moves = testsupport::stackInstructions(disassembly, instructions);
    if (instructions == 0) problems.push_back(std::string(argv[2]) + " holds no instructions");
    for (const std::string& p : testsupport::unwindTableProblems(pe, moves)) problems.push_back(p);
    std::size_t startingEntries = 0;
    for (std::uint32_t rva : pe.exportAddresses) {
      for (const testsupport::RuntimeFunction& f : pe.runtimeFunctions) startingEntries += f.begin == rva;
    }
    found += "; " + std::to_string(pe.runtimeFunctions.size()) + " .pdata entries, sorted and well-formed, hold all " +
             std::to_string(moves.size()) + " instructions that move the stack pointer (of " +
             std::to_string(instructions) + "); " + std::to_string(startingEntries) + " of " +
             std::to_string(pe.exportAddresses.size()) + " exports start an entry, the others are leaves";
  }

  if (!problems.empty()) {
    for (const std::string& p : problems) std::cerr << dll << ": " << p << "\n";
    return 1;
  }
  std::cout << found << "\n";
  return 0;
}
