// Checks the names that the built ProxaMFD.dll exports, read from the file
// itself: the host finds the module's entry points by these names only, so a
// decorated, missing or extra name is a module the host cannot use. Only the
// Windows build has the DLL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loader.h"
#include "testsupport/pe_checks.h"
#include "testsupport/pe_reader.h"

namespace {

testsupport::PeInfo moduleFile() {
  const std::string dll = platform::moduleBesideExecutable();
  return testsupport::readPe(dll, testsupport::fileBytes(dll));
}

TEST(ModuleFile, ExportsExactlyTheFourHostEntryPoints) {
  // The table is in this order when sorted, as the loader's lookup expects.
  const std::vector<std::string> expected = {"ExitModule", "GetModuleVersion", "InitModule", "ModuleDate"};
  EXPECT_EQ(moduleFile().exportNames, expected);
}

TEST(ModuleFile, NumbersItsExportsFromOneWithNoEmptySlot) {
  const testsupport::PeInfo pe = moduleFile();
  EXPECT_EQ(testsupport::exportNumberingProblems(pe), std::vector<std::string>{});
  // The ordinals of exports.def: ExitModule 1, GetModuleVersion 2, ...
  EXPECT_EQ(pe.exportNameSlots, (std::vector<std::uint16_t>{0, 1, 2, 3}));
}

TEST(ModuleFile, IsA32BitWindowsDll) {
  const testsupport::PeInfo pe = moduleFile();
  EXPECT_TRUE(pe.isDll);
  EXPECT_EQ(pe.machine, testsupport::machineI386);
  EXPECT_FALSE(pe.isPe32Plus);
}

}  // namespace
