/*
 * Examines a store's path with plain system calls and builds the names SqliteStore uses around it.
 * inspectStoreFile comes first, before SQLite opens the path, and its answer decides whether
 * SQLite is used at all. The name helpers create nothing on disk, so a side path is free only as
 * of the check.
 */
#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace sb {

namespace {
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}
}  // namespace

StoreFile inspectStoreFile(const std::string& path) {
  StoreFile file;
  // An SQLite URI (used by tools and tests) names its file its own way.
  if (path.rfind("file:", 0) == 0) return file;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return file;
    file.usable = false;
    file.problem = "cannot look at the store at " + path + " (" + std::strerror(errno) + ")";
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    file.usable = false;
    file.problem = "the store at " + path + " is " + kindOf(info.st_mode) + ", not a save file";
    return file;
  }
  file.exists = true;
  // stat succeeds on a file without read permission, so it takes a real open to learn whether it
  // can be read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.usable = false;
    file.problem = "cannot read the store at " + path + " (" + std::strerror(errno) + ")";
    return file;
  }
  // Bytes 18 and 19 of an SQLite header are 2 for a WAL database.
  unsigned char header[20] = {};
  // A file shorter than 20 bytes, even an empty one, stays usable with wal false.
  if (::read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header))
    file.wal = header[18] == 2 && header[19] == 2;
  ::close(fd);
  return file;
}

std::string immutableUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      // Other bytes become two hex digits: '?' is 0x3F and gives %3F, so it cannot start the query
      // part early.
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

std::string freeSidePath(const std::string& path, const char* suffix) {
  const std::string base = path + suffix + timestamp();
  std::string candidate = base;
  // The -wal name must be free too, since setAside moves the log beside the file. A second call
  // within the same second gets "-2".
  for (int n = 2; fileExists(candidate) || fileExists(candidate + "-wal"); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling symlink still counts as a taken name.
  return ::lstat(path.c_str(), &info) == 0;
}

long long fileSize(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

}  // namespace sb
