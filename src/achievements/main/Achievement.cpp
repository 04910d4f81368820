#include "achievements/main/Achievement.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "achievements/HtmlColor.h"
#include "achievements/main/ProgressAchievement.h"

namespace Laurelite::Main {

namespace {

Picture readPicture(const nlohmann::json& data) {
  Picture sprite;
  sprite.shape = data.at("shape").get<std::string>();
  if (data.contains("color")) {
    const std::string text = data.at("color").get<std::string>();
    auto color = parseHtmlColor(text);
    if (!color) throw std::invalid_argument("\"" + text + "\" is not an HTML colour");
    sprite.color = *color;
  }
  sprite.label = data.value("label", "");
  return sprite;
}

}  // namespace

Achievement::Achievement(std::int32_t id_, std::string header_, Picture iconLock,
                         Picture iconUnlock, Picture prize_)
    : id(id_),
      header(std::move(header_)),
      icon_lock(std::move(iconLock)),
      icon_unlock(std::move(iconUnlock)),
      prize(std::move(prize_)) {}

bool Achievement::SetState(bool state) {
  isUnlocked = state;
  return state;
}

bool Achievement::SetPrizeCOllected(bool state) {
  prizeCollected = state;
  return state;
}

void Achievement::Reset() {
  prizeCollected = false;
  isUnlocked = false;
}

std::shared_ptr<Achievement> Achievement::fromAsset(const sb::AssetFile& file) {
  const nlohmann::json& data = file.data;
  const std::string type = data.value("type", "");
  if (type != "Achievement" && type != "ProgressAchievement") return nullptr;
  const auto id = data.at("id").get<std::int32_t>();
  std::string header = data.at("header").get<std::string>();
  Picture lock = readPicture(data.at("icon_lock"));
  Picture unlock = readPicture(data.at("icon_unlock"));
  Picture prize = readPicture(data.at("prize"));
  if (type == "Achievement")
    return std::make_shared<Achievement>(id, std::move(header), std::move(lock), std::move(unlock),
                                         std::move(prize));
  auto record = std::make_shared<ProgressAchievement>(id, std::move(header), std::move(lock),
                                                      std::move(unlock), std::move(prize));
  const int maximum = data.value("MAX_PROGRESS_VALUE", 100);
  if (maximum < 0 || maximum > 255) throw std::out_of_range("MAX_PROGRESS_VALUE must be 0 to 255");
  record->MAX_PROGRESS_VALUE = static_cast<std::uint8_t>(maximum);
  return record;
}

}  // namespace Laurelite::Main
