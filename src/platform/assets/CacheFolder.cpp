/*
 * Works the folder out from the environment and creates it, answering an empty string when neither
 * variable is set or the folder cannot be made.
 */
#include "platform/assets/CacheFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sb {

std::string userCacheFolder() {
  std::filesystem::path root;
  // A variable set to nothing counts as unset.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    root = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    root = std::filesystem::path(home) / ".cache";
  else
    return {};
  const std::filesystem::path folder = root / "switchback";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  return folder.string();
}

}  // namespace sb
