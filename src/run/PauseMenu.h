#pragma once

#include "platform/core/Component.h"

// The run's pause: freezes the game's time under the pause panel and holds the engine sound, and
// from the panel the run can go on, end, or the application quit. Escape and a controller's Start
// or Back open and close it; the window losing focus, or a phone sending the game to the
// background, pauses a run so the panel is there on return.
class PauseMenu : public sb::Component {
 public:
  static sb::Ref<PauseMenu> instance;
  static bool GameIsPaused;  // true while the pause panel is open

  sb::Ref<sb::GameObject> PauseMenuUI;  // the pause panel
  sb::Ref<sb::GameObject> OtherMenu;    // hidden by Pause, shown again by Restart
  sb::Ref<sb::GameObject> PauseButton;  // offered while a run is on and the panel is closed

  void Pause();
  void Resume();
  void Restart();
  // Time only, for panels that open over the run (the settings panel).
  void OnlyPause();
  void OnlyResume();
  void Quit();
  // Opens the sound settings over the pause panel; closing them leaves the game paused.
  void Settings();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  static bool runIsOn();
  static bool settingsOpen();
  // A pause keeps the time scale it found (0 during a tutorial freeze) and gives it back.
  void hold();
  void letGo();

  float heldScale_ = 1.0f;
  bool holding_ = false;
};
