/*
 * Reads and replaces whole files through POSIX calls. A write goes to a uniquely named temporary
 * file, which is flushed and closed before being renamed over the target; the folder is flushed
 * last. Failures before or at the rename remove the temporary file.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace qm {
namespace {

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Reports the result because close can reveal a late write error. The descriptor is forgotten
  // even on failure, so the destructor never closes it twice.
  bool Close() {
    if (fd_ < 0) return true;
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

std::string ErrnoText() {
  return std::strerror(errno);
}

// write may take only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. An interrupted call is retried.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Unique within the process and across processes sharing the folder.
std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool SyncFolder(const std::string& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() && ::fsync(dir.get()) == 0;
}

bool WriteAndSync(const std::string& tempPath, std::string_view bytes) {
  // O_EXCL makes the open fail if the name already exists.
  FileDescriptor file(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (!file.valid()) return false;
  return WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.Close();
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  struct stat info {};
  // Opening a folder read-only succeeds, so the type is checked here, on the descriptor that will
  // be read.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    // End of file; an empty file yields an empty string, not nullopt.
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  std::string tempPath = TemporaryNameFor(path);
  if (!WriteAndSync(tempPath, bytes)) {
    Log::Error("Files: cannot write " + tempPath + ": " + ErrnoText());
    ::unlink(tempPath.c_str());
    return false;
  }
  // Needs both names on one file system, which the shared folder provides.
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    Log::Error("Files: cannot replace " + path + ": " + ErrnoText());
    ::unlink(tempPath.c_str());
    return false;
  }
  // The rename is only durable once the folder entry itself is on disk.
  if (!SyncFolder(FolderOf(path))) Log::Warn("Files: cannot flush the folder of " + path);
  return true;
}

bool FileExists(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RemoveFile(const std::string& path) {
  // errno is consulted only after unlink has failed.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace qm
