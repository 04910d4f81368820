// Any bytes as a save file: the store opens it, sets it aside or runs on memory, and a commit
// after that never fails quietly or crashes. Each input gets a fresh folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/SqliteStore.h"

namespace {
std::filesystem::path folder() {
  static const std::filesystem::path path = [] {
    char pattern[] = "/tmp/sbstorefuzzXXXXXX";
    return std::filesystem::path(mkdtemp(pattern));
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = folder();
  const std::string file = (dir / "s.sqlite").string();
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  {
    sb::SqliteStore store(file, {.startMs = 0, .frameMs = 0});
    const std::int32_t coins = store.getInt("Paracik");
    store.setInt("Paracik", coins == 0 ? 1 : coins);
    store.setInt("Tutorial", 2);
    // Nothing else holds the file: a store that took it writes by the third frame at the latest
    // (one commit may find damage or a refusing table, the next writes the rebuilt file).
    for (int frame = 0; frame < 3; ++frame) store.commit();
    if (store.persistent() && store.pending()) std::abort();
  }
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
    std::filesystem::remove(entry.path(), ignored);
  return 0;
}
