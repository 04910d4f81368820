/*
 * Puts a wrapper around the default SQLite VFS so that a test can refuse writes at will while the
 * other calls still reach the system's files. SQLite sets aside one block per open file: the File
 * header sits at its front and the system's own file right behind it. open() builds that pair and
 * points the header at a shared method table, whose entries find the system's file through realOf.
 * An instance must be made before the connections it is to affect are opened, and must outlive
 * them, because they keep using its VFS.
 */
#pragma once

// An SQLite VFS of the tests' own, over the system's: while `full` is set, every write and
// every growth of a file fails as a full disk fails (SQLITE_FULL), so the full-disk case runs
// where no small disk can be mounted. Installed as the default for its lifetime.

#include <sqlite3.h>

#include <atomic>

namespace sbtest {

class FullDiskVfs {
 public:
  FullDiskVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    // The copy inherits the entries not replaced below, such as xDelete and xAccess, so those
    // still act on the system's files.
    vfs_ = *real_;
    vfs_.zName = "switchback-full-disk";
    // SQLite allocates this many bytes for each file it opens. On a 64-bit system the header takes
    // 16, and the rest is what the system's VFS asks for.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = open;
    // open() is static and has no instance to look at, so the system's VFS travels to it here.
    vfs_.pAppData = real_;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FullDiskVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Unregistering the default leaves SQLite to pick another, so the system's VFS is made the
    // default again by name.
    sqlite3_vfs_register(real_, 1);
  }
  FullDiskVfs(const FullDiskVfs&) = delete;
  FullDiskVfs& operator=(const FullDiskVfs&) = delete;

  static inline std::atomic<bool> full{false};

 private:
  // Our file header, followed by the system VFS's own file.
  struct File {
    // This must stay the first member: SQLite passes back a pointer to it, which realOf casts to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int openFlags,
                  int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // A null table tells SQLite that there is nothing to close if the open below fails.
    ours->base.pMethods = nullptr;
    auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int code = real->xOpen(real, name, ours->real, openFlags, outFlags);
    if (code == SQLITE_OK && ours->real->pMethods) {
      methods_ = *ours->real->pMethods;
      methods_.xClose = [](sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); };
      methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
        return realOf(f)->pMethods->xRead(realOf(f), b, n, at);
      };
      methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        // The refusal comes before the system's write, so no part of the block reaches the file.
        return full ? SQLITE_FULL : realOf(f)->pMethods->xWrite(realOf(f), b, n, at);
      };
      methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return realOf(f)->pMethods->xTruncate(realOf(f), size);
      };
      methods_.xSync = [](sqlite3_file* f, int flags) {
        return realOf(f)->pMethods->xSync(realOf(f), flags);
      };
      methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return realOf(f)->pMethods->xFileSize(realOf(f), size);
      };
      methods_.xLock = [](sqlite3_file* f, int l) {
        return realOf(f)->pMethods->xLock(realOf(f), l);
      };
      methods_.xUnlock = [](sqlite3_file* f, int l) {
        return realOf(f)->pMethods->xUnlock(realOf(f), l);
      };
      methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
      };
      methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
      };
      methods_.xSectorSize = [](sqlite3_file* f) {
        return realOf(f)->pMethods->xSectorSize(realOf(f));
      };
      methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
      };
      methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** p) {
        return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, p);
      };
      methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
      };
      methods_.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
      methods_.xShmUnmap = [](sqlite3_file* f, int drop) {
        return realOf(f)->pMethods->xShmUnmap(realOf(f), drop);
      };
      methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
        return realOf(f)->pMethods->xFetch(realOf(f), at, n, p);
      };
      methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return realOf(f)->pMethods->xUnfetch(realOf(f), at, p);
      };
      ours->base.pMethods = &methods_;
    }
    return code;
  }

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  static inline sqlite3_io_methods methods_{};
};

}  // namespace sbtest
