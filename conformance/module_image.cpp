/*
 * Walks the headers of a PE image already mapped in memory, using offsets from its load address
 * instead of reading the file. The constructor finds the image's bounds and collects its export
 * names; the type lookup then tests the addresses it follows against those bounds. The names
 * handed out are pointers into the image itself, so they last only while the module stays loaded.
 */
#include "module_image.h"

namespace {

uint32_t read32(uintptr_t at) { return *reinterpret_cast<const uint32_t*>(at); }
uint16_t read16(uintptr_t at) { return *reinterpret_cast<const uint16_t*>(at); }

}  // namespace

ModuleImage::ModuleImage(HMODULE module) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(module);
  // A null handle or a failed signature test leaves both bounds at zero, so contains() is false
  // for every address.
  if (!module || read16(base) != 0x5A4D) return;  // "MZ"
  const uintptr_t pe = base + read32(base + 0x3C);
  if (read32(pe) != 0x00004550) return;  // "PE\0\0"
  // The optional header follows the 4-byte signature and the 20-byte file header.
  const uintptr_t optional = pe + 4 + 20;
  const bool pe32Plus = read16(optional) == 0x20B;
  begin_ = base;
  end_ = base + read32(optional + 56);  // SizeOfImage
  // PE32+ has wider fields ahead of the data directories, hence 112 instead of 96. The export
  // directory is the first entry.
  const uintptr_t directories = optional + (pe32Plus ? 112 : 96);
  const uint32_t exportRva = read32(directories);
  if (exportRva == 0) return;
  const uintptr_t directory = base + exportRva;
  const uint32_t names = read32(directory + 24);
  const uintptr_t nameTable = base + read32(directory + 32);
  // Names past kMaxNames are left out, so exportCount() can be lower than the module's real count.
  for (uint32_t i = 0; i < names && exportCount_ < kMaxNames; ++i) {
    exports_[exportCount_++] = reinterpret_cast<const char*>(base + read32(nameTable + 4 * i));
  }
}

const char* ModuleImage::typeNameOf(const void* object) const {
  const void* const* table = *static_cast<const void* const* const*>(object);
  // The slot before the table is tested too, because the locator pointer is read from there.
  if (!contains(table) || !contains(table - 1)) return nullptr;
  const uintptr_t locator = reinterpret_cast<uintptr_t>(table[-1]);
  if (!contains(reinterpret_cast<const void*>(locator))) return nullptr;
  // Locator: signature, two offsets, then the type descriptor, as an
  // address in 32-bit images (signature 0) and an offset from the image's
  // base in 64-bit ones (signature 1).
  const uint32_t signature = read32(locator);
  const uint32_t descriptorField = read32(locator + 12);
  uintptr_t descriptor = 0;
  if (sizeof(void*) == 4 && signature == 0) descriptor = descriptorField;
  if (sizeof(void*) == 8 && signature == 1) descriptor = begin_ + descriptorField;
  if (descriptor == 0 || !contains(reinterpret_cast<const void*>(descriptor))) return nullptr;
  // Descriptor: the type_info table, a spare pointer, the decorated name.
  const char* name = reinterpret_cast<const char*>(descriptor + 2 * sizeof(void*));
  // Microsoft's decorated type names begin with ".?A", as in ".?AVMFD@@" for a class MFD.
  if (!contains(name) || name[0] != '.' || name[1] != '?' || name[2] != 'A') return nullptr;
  return name;
}

bool ModuleImage::contains(const void* address) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(address);
  return at >= begin_ && at < end_;
}
