#pragma once

// Names of the sound settings panel's objects, for scripted input and tests (and for a panel
// that adds a switch row of its own, which finds the window by name).
namespace content::settings {
inline constexpr const char* kSettingsButton = "SettingsButton";  // the start screen's gear
inline constexpr const char* kPannel = "SettingsPannel";          // carries changemusic
inline constexpr const char* kWindow = "SettingsWindow";
inline constexpr const char* kTrackButtons[4] = {"Track1Button", "Track2Button", "Track3Button",
                                                 "Track4Button"};
inline constexpr const char* kTrackMarks[4] = {"Choosen1", "Choosen2", "Choosen3", "Choosen4"};
inline constexpr const char* kMusicSwitch = "MusicSwitch";
inline constexpr const char* kMusicLabel = "MusicT";
inline constexpr const char* kSfxSwitch = "SfxSwitch";
inline constexpr const char* kSfxLabel = "SfxT";
inline constexpr const char* kCloseButton = "CloseSettingsButton";
// Switch rows are numbered from the top: the music is row 0, the effects row 1; row 2 is free
// for one more switch.
inline constexpr int kFreeSwitchRow = 2;
}  // namespace content::settings
