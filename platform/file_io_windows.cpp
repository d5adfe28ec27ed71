// The file operations of file_io.cpp on Windows: the C runtime's
// descriptors for reading and writing, the system's calls for what a name
// is and for replacing a file.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/file_io_platform.h"

namespace platform::os {
namespace {

bool failed(std::string& why, int code) {
  why = std::strerror(code);
  return false;
}

// The system's text for an error code, without its line break and full stop.
bool failedWith(std::string& why, DWORD code) {
  char text[512] = {};
  // System messages may contain placeholders such as %1; no arguments are passed for them, so they
  // must be left as they are.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  why.assign(text, length);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.' || why.back() == ' ')) {
    why.pop_back();
  }
  // A code without a text leaves length 0, and the message then falls back to the number, as in
  // "error 1234".
  if (why.empty()) why = "error " + std::to_string(code);
  return false;
}

// Owns a system handle and closes it on every way out of inspect. It cannot be copied, since two
// owners would close the same handle twice.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The path the system gives a file opened through links, without the
// prefix that marks it as such.
std::string finalPathOf(HANDLE file, const std::string& fallback) {
  char path[MAX_PATH * 4] = {};
  const DWORD length = GetFinalPathNameByHandleA(file, path, sizeof path, FILE_NAME_NORMALIZED);
  // 0 means failure, and a buffer that is too small gives the size needed instead; in both cases
  // the caller's path is used.
  if (length == 0 || length >= sizeof path) return fallback;
  std::string final(path, length);
  // The longer prefix must be tested first, because the shorter one matches it too.
  // "\\?\UNC\server\share\f" becomes "\\server\share\f", while "\\?\C:\f" loses only four
  // characters.
  if (final.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + final.substr(8);
  if (final.rfind("\\\\?\\", 0) == 0) return final.substr(4);
  return final;
}

}  // namespace

int openForReading(const std::string& path, std::string& why) {
  // Opening a folder fails as "permission denied", which says nothing.
  struct _stat64 info {};
  if (_stat64(path.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR) return failed(why, EISDIR), -1;
  // Without _O_BINARY the C runtime would turn CR LF into LF and take a Ctrl-Z for the end of the
  // file. _O_NOINHERIT keeps the descriptor from child processes.
  const int descriptor = _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (descriptor < 0) failed(why, errno);
  return descriptor;
}

// Works on the open descriptor, so it also covers standard input, which does not pass through the
// check by name in openForReading.
bool isNoFolder(int descriptor, std::string& why) {
  struct _stat64 info {};
  if (_fstat64(descriptor, &info) != 0) return failed(why, errno);
  return (info.st_mode & _S_IFMT) == _S_IFDIR ? failed(why, EISDIR) : true;
}

long readSome(int descriptor, char* buffer, std::size_t size, std::string& why) {
  // _read returns an int, so one call asks for at most INT_MAX bytes. A short read is within the
  // contract, and callers ask again until they get 0.
  const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  const int got = _read(descriptor, buffer, count);
  if (got < 0) return failed(why, errno), -1;
  return got;
}

void closeDescriptor(int descriptor) { _close(descriptor); }

bool inspect(const std::string& path, Target& target, std::string& why) {
  // Opened through any links, to see what they lead to.
  const Handle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Only a missing last name counts as Missing. A missing folder on the way gives
    // ERROR_PATH_NOT_FOUND and is reported as a failure.
    if (code != ERROR_FILE_NOT_FOUND) return failedWith(why, code);
    target = {Target::Kind::Missing, path, 0};
    return true;
  }
  // Pipes and character devices are sorted out first, since the file information asked for below
  // is meant for files on a disk.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    target = {GetFileType(file.get()) == FILE_TYPE_PIPE ? Target::Kind::Fifo : Target::Kind::Device, path, 0};
    return true;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.get(), &information)) return failedWith(why, GetLastError());
  // A folder gets this far only because FILE_FLAG_BACKUP_SEMANTICS lets CreateFileA open one.
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    target = {Target::Kind::Folder, path, 0};
    return true;
  }
  // The resolved path makes replaceFile put its temporary file beside the real file and rename
  // over that, not over the link. Permissions are given as 0, unknown.
  target = {Target::Kind::Regular, finalPathOf(file.get(), path), 0};
  return true;
}

// The permissions are not used here: the new file is created readable and writable.
int createExclusive(const std::string& path, unsigned, bool& taken, std::string& why) {
  // _O_EXCL: never an existing file, nor through a link of that name.
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) {
    // Set from errno before anything else can change it; it tells replaceFile to try again under
    // another name.
    taken = errno == EEXIST;
    failed(why, errno);
  }
  return descriptor;
}

bool writeAll(int descriptor, const char* data, std::size_t size, std::string& why) {
  while (size > 0) {
    // _write also counts in int, so larger content goes out in pieces of at most INT_MAX bytes,
    // and a short write continues where it stopped.
    const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int wrote = _write(descriptor, data, count);
    if (wrote < 0) return failed(why, errno);
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool flushAndClose(int descriptor, std::string& why) {
  // The flush result is saved first, because _close runs in either case and may set errno itself.
  const int flushed = _commit(descriptor) == 0 ? 0 : errno;
  const int closed = _close(descriptor) == 0 ? 0 : errno;
  if (flushed != 0) return failed(why, flushed);
  if (closed != 0) return failed(why, closed);
  return true;
}

bool renameOver(const std::string& from, const std::string& to, std::string& why) {
  // Without MOVEFILE_REPLACE_EXISTING an existing target would make the move fail.
  // MOVEFILE_WRITE_THROUGH holds the return back until the move is on the disk.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  return failedWith(why, GetLastError());
}

void removeFile(const std::string& path) { _unlink(path.c_str()); }

// Nothing is left to do for the folder, as renameOver already asks for a write-through move.
void flushFolder(const std::string&) {}

unsigned long processNumber() { return GetCurrentProcessId(); }

}  // namespace platform::os
