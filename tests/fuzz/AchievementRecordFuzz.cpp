// Any bytes as an achievement record file: it loads or is refused with an exception the asset
// loader reports; nothing is read past its range.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "achievements/main/Achievement.h"
#include "platform/assets/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  try {
    Laurelite::Main::Achievement::fromAsset(sb::AssetFile{"Fuzzed", "Fuzzed.json", json});
  } catch (const std::exception&) {
    // Reported and skipped by the loader.
  }
  return 0;
}
