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
inline constexpr const char* kReplayButton = "ReplayButton";
// The pause button, the pause panel's buttons and the stalled car's restart offer.
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kPauseMenuUI = "PauseMenuUI";
inline constexpr const char* kResumeButton = "ResumeButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kGalleryButton = "GalleryButton";
inline constexpr const char* kPauseSettingsButton = "PauseSettingsButton";
inline constexpr const char* kQuitButton = "QuitButton";
inline constexpr const char* kFrameRateSwitch = "FrameRateSwitch";
inline constexpr const char* kRestartOffer = "RestartOffer";
inline constexpr const char* kFacebookButton = "FacebookButton";
inline constexpr const char* kInstagramButton = "InstagramButton";
inline constexpr const char* kLinkedInButton = "LinkedInButton";
inline constexpr const char* kTwitterButton = "TwitterButton";
inline constexpr const char* kYoutubeButton = "YoutubeButton";
}  // namespace content::hud
