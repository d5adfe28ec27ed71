// Reading files and replacing them; the system calls are in
// file_io_posix.cpp and file_io_windows.cpp.
#include "platform/file_io.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "platform/file_io_platform.h"

namespace platform {
namespace {

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Everything up to and including the last separator; empty for a bare name.
std::string folderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t end = path.find_last_of("/\\:");
#else
  const std::size_t end = path.find_last_of('/');
#endif
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

// A name no file in the folder is likely to have, beside the target, hidden
// where a leading dot hides it. Part of the target's name is kept to tell
// whose it is; all of it could make the name too long.
std::string temporaryName(const std::string& target) {
  thread_local std::mt19937_64 random = [] {
    std::random_device device;
    std::seed_seq seed{static_cast<unsigned long>(device()), static_cast<unsigned long>(device()), os::processNumber(),
                       static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed);
  }();
  const std::string folder = folderOf(target);
  std::string name = target.substr(folder.size());
  if (name.size() > 80) {
    std::size_t cut = 80;
    // Not inside a character of UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  static const char digits[] = "0123456789abcdef";
  std::string unique;
  for (std::uint64_t bits = random(); unique.size() < 12; bits >>= 4) unique += digits[bits & 15];
  return folder + "." + name + "." + unique + ".tmp";
}

const char* whatItIs(os::Target::Kind kind) {
  using Kind = os::Target::Kind;
  switch (kind) {
    case Kind::Folder: return "it is a folder";
    case Kind::Device: return "it is a device";
    case Kind::Fifo: return "it is a FIFO";
    case Kind::Socket: return "it is a socket";
    default: return "it is something else";
  }
}

}  // namespace

InputFile::InputFile(int descriptor, bool owned, std::string name)
    : descriptor_(descriptor), owned_(owned), name_(std::move(name)) {}

InputFile::~InputFile() {
  if (owned_) os::closeDescriptor(descriptor_);
}

std::unique_ptr<InputFile> InputFile::open(const std::string& path, std::string* error) {
  std::string why;
  const int descriptor = os::openForReading(path, why);
  if (descriptor < 0) {
    fail(error, "cannot read " + path + ": " + why);
    return nullptr;
  }
  std::unique_ptr<InputFile> file(new InputFile(descriptor, true, path));
  if (!os::isNoFolder(descriptor, why)) {
    fail(error, "cannot read " + path + ": " + why);
    return nullptr;
  }
  return file;
}

std::unique_ptr<InputFile> InputFile::standardInput(const std::string& name, std::string* error) {
  std::string why;
  if (!os::isNoFolder(os::standardInputDescriptor, why)) {
    fail(error, "cannot read " + name + ": " + why);
    return nullptr;
  }
  return std::unique_ptr<InputFile>(new InputFile(os::standardInputDescriptor, false, name));
}

std::size_t InputFile::read(char* buffer, std::size_t size) {
  if (!failure_.empty() || size == 0) return 0;
  std::string why;
  const long got = os::readSome(descriptor_, buffer, size, why);
  if (got < 0) {
    failure_ = "cannot read " + name_ + ": " + why;
    return 0;
  }
  return static_cast<std::size_t>(got);
}

bool readWholeFile(const std::string& path, std::string& content, std::string* error) {
  const std::unique_ptr<InputFile> file = InputFile::open(path, error);
  if (!file) return false;
  std::string read;
  char buffer[16384];
  while (const std::size_t got = file->read(buffer, sizeof buffer)) {
    // Checked before it grows: a device such as /dev/zero never ends.
    if (read.size() + got > largestFileRead) {
      return fail(error,
                  "cannot read " + path + ": it is larger than " + std::to_string(largestFileRead >> 20) + " MiB");
    }
    read.append(buffer, got);
  }
  if (!file->failure().empty()) return fail(error, file->failure());
  content = std::move(read);
  return true;
}

bool replaceFile(const std::string& path, std::string_view content, std::string* error) {
  const std::string cannot = "cannot write " + path + ": ";
  std::string why;
  os::Target target;
  if (!os::inspect(path, target, why)) return fail(error, cannot + why);
  using Kind = os::Target::Kind;
  if (target.kind != Kind::Missing && target.kind != Kind::Regular) {
    return fail(error, cannot + whatItIs(target.kind) + ", not a regular file");
  }

  // Beside the file itself, so that the rename stays in one file system, and
  // never an existing name: a link planted there is not followed.
  std::string temporary;
  int descriptor = -1;
  for (int tries = 0; descriptor < 0; ++tries) {
    temporary = temporaryName(target.path);
    bool taken = false;
    descriptor = os::createExclusive(temporary, target.permissions, taken, why);
    if (descriptor < 0 && (!taken || tries == 99)) return fail(error, cannot + why);
  }
  if (!os::writeAll(descriptor, content.data(), content.size(), why)) {
    os::closeDescriptor(descriptor);
    os::removeFile(temporary);
    return fail(error, cannot + why);
  }
  if (!os::flushAndClose(descriptor, why) || !os::renameOver(temporary, target.path, why)) {
    os::removeFile(temporary);
    return fail(error, cannot + why);
  }
  os::flushFolder(folderOf(target.path));
  return true;
}

}  // namespace platform
