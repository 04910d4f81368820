#pragma once

// Names of the fortune wheel's and the advert's objects that code outside the scene builders
// looks up (scripted input and tests press the buttons by name).
namespace content::wheel {
inline constexpr const char* kOpenButton = "WheelButton";
inline constexpr const char* kWindow = "FortuneWheelWindow";
inline constexpr const char* kWheel = "FortuneWheel";
inline constexpr const char* kSpinButton = "SpinButton";
inline constexpr const char* kFreeSpins = "FreeSpins";
inline constexpr const char* kFreeSpinOffer = "FreeSpinOffer";  // a rewarded video for one spin
inline constexpr const char* kCollectButton = "CollectButton";
inline constexpr const char* kNextLevelButton = "NextLevelButton";
inline constexpr const char* kBackButton = "WheelBackButton";
inline constexpr const char* kGetPanel = "GetPannel";
inline constexpr const char* kBustedPanel = "BustedPannel";
// The spin badge over the wheel button and its number.
inline constexpr const char* kAlert = "Alert";
inline constexpr const char* kAlertText = "AlertText";
}  // namespace content::wheel
