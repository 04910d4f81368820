/*
 * Turns a parsed JSON record into an achievement and keeps its two flags. fromAsset chooses the
 * class from the type field and reads the three pictures through readPicture; a required key that
 * is absent throws. The flags are not taken from the file, so a new record starts locked and with
 * its prize uncollected.
 */
#include "achievements/main/Achievement.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "achievements/HtmlColor.h"
#include "achievements/main/ProgressAchievement.h"
#include "platform/assets/AssetFields.h"

namespace Laurelite::Main {

namespace {

Picture readPicture(const nlohmann::json& data) {
  Picture sprite;
  sprite.shape = data.at("shape").get<std::string>();
  // Without this key the picture keeps its default colour, while a malformed value throws instead
  // of falling back to that default.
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

// Returns the value just set, not the previous one.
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
  // A file with another type, or with none, gives null and not an exception, and its other fields
  // are not read.
  if (type != "Achievement" && type != "ProgressAchievement") return nullptr;
  const auto id = static_cast<std::int32_t>(
      sb::integerField(data, "id", std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max()));
  std::string header = data.at("header").get<std::string>();
  Picture lock = readPicture(data.at("icon_lock"));
  Picture unlock = readPicture(data.at("icon_unlock"));
  Picture prize = readPicture(data.at("prize"));
  if (type == "Achievement")
    return std::make_shared<Achievement>(id, std::move(header), std::move(lock), std::move(unlock),
                                         std::move(prize));
  auto record = std::make_shared<ProgressAchievement>(id, std::move(header), std::move(lock),
                                                      std::move(unlock), std::move(prize));
  // Set afterwards because the constructor call takes just the fields that both kinds share.
  record->MAX_PROGRESS_VALUE =
      static_cast<std::uint8_t>(sb::integerField(data, "MAX_PROGRESS_VALUE", 0, 255, 100));
  return record;
}

}  // namespace Laurelite::Main
