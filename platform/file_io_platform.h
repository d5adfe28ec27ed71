// The file operations of platform/file_io.cpp that differ between POSIX and
// Windows. Each failing call gives the system's reason in why.
#pragma once

#include <cstddef>
#include <string>

namespace platform::os {

// Descriptors open for reading.
constexpr int standardInputDescriptor = 0;
int openForReading(const std::string& path, std::string& why);
// False with the reason when the descriptor is a folder.
bool isNoFolder(int descriptor, std::string& why);
// Bytes read, 0 at the end, -1 on failure.
long readSome(int descriptor, char* buffer, std::size_t size, std::string& why);
void closeDescriptor(int descriptor);

struct Target {
  enum class Kind { Missing, Regular, Folder, Device, Fifo, Socket, Other } kind = Kind::Missing;
  std::string path;          // where the file is, any links followed
  unsigned permissions = 0;  // of a regular file; 0 when unknown
};

// What path names: links are followed to the file they point to (which
// need not exist yet).
bool inspect(const std::string& path, Target& target, std::string& why);

// A file that did not exist before, open for writing; -1 on failure, with
// taken set when the name is in use.
int createExclusive(const std::string& path, unsigned permissions, bool& taken, std::string& why);
bool writeAll(int descriptor, const char* data, std::size_t size, std::string& why);
// Flushes the file to the disk and closes it; the descriptor is gone either way.
bool flushAndClose(int descriptor, std::string& why);
// Renames from over to, which may exist.
bool renameOver(const std::string& from, const std::string& to, std::string& why);
void removeFile(const std::string& path);
// Makes a rename in the folder durable, where the system allows it.
void flushFolder(const std::string& folder);

// Something that makes temporary names of this process differ from those
// of others.
unsigned long processNumber();

}  // namespace platform::os
