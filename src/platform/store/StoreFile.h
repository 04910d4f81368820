#pragma once

#include <string>

namespace sb {

// What sits at a store's path before SQLite is let near it. Only a regular file (or nothing) is
// ever opened, renamed or written: a folder, a device or a pipe at that path belongs to someone
// else, and a file we may not read is not ours to replace.
struct StoreFile {
  bool usable = true;   // nothing there, or a regular file we can read
  bool exists = false;  // a regular file is there
  bool wal = false;     // its header says WAL journal
  std::string problem;  // why it is not usable, naming the path
};

StoreFile inspectStoreFile(const std::string& path);

// `path` made into an SQLite URI that reads the file as it lies, without the WAL index.
std::string immutableUri(const std::string& path);

// `path` + suffix + a timestamp that names no file yet.
std::string freeSidePath(const std::string& path, const char* suffix);

bool fileExists(const std::string& path);
long long fileSize(const std::string& path);  // -1 when absent

}  // namespace sb
