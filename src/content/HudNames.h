#pragma once

// Names of the run scene's HUD objects that code outside the scene builder looks up (scripted
// input and tests press the pedals by name).
namespace content::hud {
inline constexpr const char* kGasPedal = "GasPedal";
inline constexpr const char* kBrakePedal = "BrakePedal";
inline constexpr const char* kLeftPedal = "LeftPedal";
inline constexpr const char* kRightPedal = "RightPedal";
// The tutorial run's own pedals, in the same places.
inline constexpr const char* kTutorialGasPedal = "TutorialGasPedal";
inline constexpr const char* kTutorialBrakePedal = "TutorialBrakePedal";
inline constexpr const char* kTutorialLeftPedal = "TutorialLeftPedal";
inline constexpr const char* kTutorialRightPedal = "TutorialRightPedal";
inline constexpr const char* kTutorialPannel = "TutorialPannel";
inline constexpr const char* kResetButton = "ResetButton";
inline constexpr const char* kShopButton = "ShopButton";
}  // namespace content::hud
