// The file operations of file_io.cpp on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_io_platform.h"

namespace platform::os {
namespace {

// Hops through links before giving up, as the system does.
constexpr int mostLinks = 40;

// The result is false in every case, so that a caller can set the reason and return in one
// expression. The code is a parameter because flushAndClose reports an errno it saved earlier.
bool failed(std::string& why, int code) {
  why = std::strerror(code);
  return false;
}

Target::Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return Target::Kind::Regular;
  if (S_ISDIR(mode)) return Target::Kind::Folder;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Target::Kind::Device;
  if (S_ISFIFO(mode)) return Target::Kind::Fifo;
  if (S_ISSOCK(mode)) return Target::Kind::Socket;
  return Target::Kind::Other;
}

// readlink neither ends the text with a zero nor says that it was cut short. A result that fills
// the buffer may therefore be incomplete: 256 bytes in the first buffer lead to another try with
// 512.
bool readLink(const std::string& path, std::string& content, std::string& why) {
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return failed(why, errno);
    if (static_cast<std::size_t>(length) < buffer.size()) {
      content.assign(buffer.data(), static_cast<std::size_t>(length));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

int openForReading(const std::string& path, std::string& why) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) failed(why, errno);
  return descriptor;
}

// POSIX lets a folder be opened read-only, so openForReading succeeds on one and this check has to
// refuse it.
bool isNoFolder(int descriptor, std::string& why) {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return failed(why, errno);
  return S_ISDIR(info.st_mode) ? failed(why, EISDIR) : true;
}

long readSome(int descriptor, char* buffer, std::size_t size, std::string& why) {
  while (true) {
    const ssize_t got = ::read(descriptor, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    // A signal that arrives before any data is no failure, and the read is tried again. The comma
    // sets the reason, then yields -1.
    if (errno != EINTR) return failed(why, errno), -1;
  }
}

void closeDescriptor(int descriptor) { ::close(descriptor); }

bool inspect(const std::string& path, Target& target, std::string& why) {
  std::string current = path;
  // Up to 41 names are looked at, so a chain of 40 links still reaches its file and a 41st link
  // ends in ELOOP.
  for (int hops = 0; hops <= mostLinks; ++hops) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT) return failed(why, errno);
      // A link to a file that does not exist ends here too, with the name it points to, so
      // replaceFile creates that file and leaves the link alone.
      target = {Target::Kind::Missing, current, 0};
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      // The mask 07777 keeps the set-user, set-group and sticky bits along with the nine access
      // bits.
      target = {kindOf(info.st_mode), current, static_cast<unsigned>(info.st_mode & 07777)};
      return true;
    }
    std::string link;
    if (!readLink(current, link, why)) return false;
    // A relative link is relative to the folder the link is in.
    const std::size_t slash = current.find_last_of('/');
    // For the link "a/b/l" holding "../f" the next name is "a/b/../f". A link named without any
    // slash lies in the current folder, so its content serves as it is.
    if (!link.empty() && link.front() != '/' && slash != std::string::npos) link = current.substr(0, slash + 1) + link;
    current = link;
  }
  return failed(why, ELOOP);
}

int createExclusive(const std::string& path, unsigned permissions, bool& taken, std::string& why) {
  // O_EXCL: never an existing file, nor through a link of that name.
  const mode_t mode = permissions != 0 ? static_cast<mode_t>(permissions) : 0666;
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (descriptor < 0) {
    // EEXIST alone makes replaceFile try another name; any other error ends its attempts at once.
    taken = errno == EEXIST;
    failed(why, errno);
    return -1;
  }
  // The umask applied to the mode given: a file replaced keeps what it had.
  if (permissions != 0 && fchmod(descriptor, static_cast<mode_t>(permissions)) != 0) {
    // The reason is taken before close and unlink, which may change errno. The file is removed
    // here because the caller gets only -1.
    failed(why, errno);
    ::close(descriptor);
    ::unlink(path.c_str());
    return -1;
  }
  return descriptor;
}

bool writeAll(int descriptor, const char* data, std::size_t size, std::string& why) {
  while (size > 0) {
    const ssize_t wrote = ::write(descriptor, data, size);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return failed(why, errno);
    }
    // write may accept less than it was given: after 60 of 100 bytes the loop goes on with the
    // remaining 40.
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool flushAndClose(int descriptor, std::string& why) {
  // The result is kept until after close, which must run even if the flush failed and could
  // overwrite errno. Of two failures the flush is reported.
  const int flushed = fsync(descriptor) == 0 ? 0 : errno;
  const int closed = ::close(descriptor) == 0 ? 0 : errno;
  if (flushed != 0) return failed(why, flushed);
  if (closed != 0) return failed(why, closed);
  return true;
}

bool renameOver(const std::string& from, const std::string& to, std::string& why) {
  return ::rename(from.c_str(), to.c_str()) == 0 || failed(why, errno);
}

void removeFile(const std::string& path) { ::unlink(path.c_str()); }

void flushFolder(const std::string& folder) {
  // An empty folder stands for a bare file name, hence ".". Failures are ignored, since the rename
  // has already taken place.
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  ::close(descriptor);
}

unsigned long processNumber() { return static_cast<unsigned long>(getpid()); }

}  // namespace platform::os
