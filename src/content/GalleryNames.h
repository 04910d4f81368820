#pragma once

// Names of the gallery's objects that code outside the scene builder looks up (scripted input
// and tests press the buttons by name).
namespace content::gallery {
inline constexpr const char* kPlatform = "GalleryPlatform";
inline constexpr const char* kLeftArrow = "GalleryLeft";
inline constexpr const char* kRightArrow = "GalleryRight";
inline constexpr const char* kBuyButton = "BuyButton";
inline constexpr const char* kSelectButton = "SelectButton";
inline constexpr const char* kBackButton = "BackButton";
inline constexpr const char* kButtonLabel = "ButtonText";
inline constexpr const char* kShortOfMoney = "ShortOfMoney";  // "not enough coins" over BUY
}  // namespace content::gallery
