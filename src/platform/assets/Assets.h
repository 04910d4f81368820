#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace sb {

class World;

// The engine's loadable data-asset type: a record the designers write as a JSON file in a
// resources folder. The file name (without ".json") is the asset's name.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  const std::string& assetName() const { return assetName_; }

 private:
  friend class Assets;
  std::string assetName_;
};

// One file of a resources folder while it is being read.
struct AssetFile {
  std::string name;
  std::string path;
  const nlohmann::json& data;
};

// Resource folders, read once per launch. One world is one launch: whatever loadAll hands out
// is the same objects on every later call, with whatever state the game gave them, until the
// world ends. Folders are looked for in each root in turn (next to the program first, then the
// source tree the program was built from).
class Assets : public WorldSystem {
 public:
  explicit Assets(std::vector<std::string> roots = defaultRoots());

  // Every asset of type T in `folder`, in file-name order with digit runs compared as numbers
  // ("2" before "10"). T provides `static std::shared_ptr<T> fromAsset(const AssetFile&)`, which
  // returns null for a file that is not a T. A file that is not valid JSON, or that T cannot
  // read, is skipped with one line on standard error.
  template <class T>
  std::vector<std::shared_ptr<T>> loadAll(std::string_view folder);

  // The first root that holds `folder`, or an empty text.
  std::string findFolder(std::string_view folder) const;
  const std::vector<std::string>& roots() const { return roots_; }

  static std::vector<std::string> defaultRoots();

 private:
  void readFolder(std::string_view folder,
                  const std::function<void(const AssetFile&)>& visit) const;

  std::vector<std::string> roots_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> loaded_;
};

// The world's assets layer (installed with the engine systems).
Assets& assetsOf(World& world);

template <class T>
std::vector<std::shared_ptr<T>> Assets::loadAll(std::string_view folder) {
  const auto key = std::make_pair(std::string(folder), std::type_index(typeid(T)));
  auto it = loaded_.find(key);
  if (it == loaded_.end()) {
    auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
    readFolder(folder, [&](const AssetFile& file) {
      if (std::shared_ptr<T> asset = T::fromAsset(file)) {
        static_cast<DataAsset&>(*asset).assetName_ = file.name;
        list->push_back(std::move(asset));
      }
    });
    it = loaded_.emplace(key, std::move(list)).first;
  }
  return *std::static_pointer_cast<std::vector<std::shared_ptr<T>>>(it->second);
}

}  // namespace sb
