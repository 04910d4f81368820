/*
 * Finds a resources folder in an ordered list of roots and hands its JSON files one by one to a
 * visitor. loadAll calls readFolder the first time a folder and type are asked for and keeps the
 * result. The first root that has the folder supplies all its files; roots are not merged. Files
 * are sorted before parsing, so the visitor sees a fixed order.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/World.h"

namespace sb {

namespace fs = std::filesystem;

namespace {

void report(const std::string& message) {
  std::fprintf(stderr, "switchback: %s\n", message.c_str());
}

// "Achievement_2" sorts before "Achievement_10": designers number files without padding too.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (da && db) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      // With leading zeros gone, the longer run is the larger number, so "10" follows "2" with no
      // conversion that a long run could overflow. "02" and "2" count as equal and the scan goes
      // on after them.
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  return a.size() - i < b.size() - j;
}

std::string programFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the empty result makes defaultRoots leave this root out.
  if (error) return {};
  return self.parent_path().string();
}

}  // namespace

Assets::Assets(std::vector<std::string> roots) : roots_(std::move(roots)) {}

std::vector<std::string> Assets::defaultRoots() {
  std::vector<std::string> roots;
  if (std::string folder = programFolder(); !folder.empty()) roots.push_back(folder + "/resources");
#ifdef SWITCHBACK_RESOURCES
  roots.push_back(SWITCHBACK_RESOURCES);
#endif
  return roots;
}

std::string Assets::findFolder(std::string_view folder) const {
  for (const std::string& root : roots_) {
    std::error_code error;
    const fs::path candidate = fs::path(root) / folder;
    // Given an error code, is_directory returns false on failure instead of throwing, and the next
    // root is tried.
    if (fs::is_directory(candidate, error)) return candidate.string();
  }
  return {};
}

void Assets::readFolder(std::string_view folder,
                        const std::function<void(const AssetFile&)>& visit) const {
  const std::string where = findFolder(folder);
  if (where.empty()) {
    report("no resources folder \"" + std::string(folder) + "\" in any resource root");
    return;
  }
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(where, error))
    if (entry.is_regular_file(error) && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // A directory iterator gives entries in no set order, so the paths are gathered first and then
  // sorted.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return naturalLess(a.filename().string(), b.filename().string());
  });
  for (const fs::path& path : files) {
    std::ifstream in(path);
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
      report("skipping " + path.string() + ": not valid JSON");
      continue;
    }
    try {
      // AssetFile only refers to data, which ends with this pass of the loop, so visit must copy
      // what it wants to keep.
      visit(AssetFile{path.stem().string(), path.string(), data});
    } catch (const std::exception& e) {
      report("skipping " + path.string() + ": " + e.what());
    }
  }
}

Assets& assetsOf(World& world) {
  Assets* assets = world.system<Assets>();
  // Worlds made without the engine systems still get a working layer, but never inside a
  // frame's system pass: installEngineSystems adds it before the first frame.
  if (!assets) assets = &world.addSystem<Assets>();
  return *assets;
}

}  // namespace sb
