#pragma once

// Names of the advert controls and screen that scripted input and tests press and look for.
namespace content::advert {
inline constexpr const char* kBridge = "AddManager";
inline constexpr const char* kScreen = "HouseAdvert";
inline constexpr const char* kSkipButton = "AdvertSkip";
inline constexpr const char* kGameOverOffer = "AddOffer";
inline constexpr const char* kTestDrive = "TestDriveButton";
}  // namespace content::advert
