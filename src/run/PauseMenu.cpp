#include "run/PauseMenu.h"

#include "audio/EngineSounds.h"
#include "audio/changemusic.h"
#include "platform/app/AppServices.h"
#include "platform/core/World.h"
#include "run/GameScript.h"

sb::Ref<PauseMenu> PauseMenu::instance;
bool PauseMenu::GameIsPaused = false;

namespace {
void show(const sb::Ref<sb::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

void PauseMenu::onCreate() {
  if (!instance) instance = this;
}

// A scene that loads is never paused, whichever way the last one was left.
void PauseMenu::onStart() { GameIsPaused = false; }

bool PauseMenu::runIsOn() {
  return GameScript::instance && GameScript::instance->gameStart && !GameScript::instance->gameOver;
}

// The settings panel, while open, already holds the game still and keeps the scale to give back:
// a pause under it would be undone when it closes, so the keys close it first.
bool PauseMenu::settingsOpen() { return changemusic::instance && changemusic::instance->isOpen(); }

void PauseMenu::onUpdate() {
  const sb::Input& in = input();
  const bool back = in.keyPressed(sb::Key::Escape) || in.keyPressed(sb::Key::ControllerStart) ||
                    in.keyPressed(sb::Key::ControllerBack);
  if (back && settingsOpen())
    changemusic::instance->ClosePannel();
  else if (back && GameIsPaused)
    Resume();
  else if ((back || in.focusLost()) && runIsOn() && !GameIsPaused && !settingsOpen())
    Pause();
  show(PauseButton, runIsOn() && !GameIsPaused);
}

void PauseMenu::Settings() {
  if (changemusic::instance) changemusic::instance->ActiveThePannel();
}

void PauseMenu::hold() {
  if (!holding_) heldScale_ = time().timeScale;
  holding_ = true;
  world().setTimeScale(0.0f);
}

void PauseMenu::letGo() {
  world().setTimeScale(holding_ ? heldScale_ : 1.0f);
  holding_ = false;
}

void PauseMenu::Pause() {
  show(OtherMenu, false);
  show(PauseMenuUI, true);
  hold();
  GameIsPaused = true;
  if (EngineSounds::instance) EngineSounds::instance->StopSound();
  show(PauseButton, false);
}

// The engine comes back from the start of its clip, and only into a run that is still on: before
// the first tap it has not started, and after game over it stays quiet.
void PauseMenu::Resume() {
  show(PauseMenuUI, false);
  letGo();
  GameIsPaused = false;
  if (runIsOn() && EngineSounds::instance && EngineSounds::instance->MusicSource2)
    EngineSounds::instance->MusicSource2->play();
}

// Ends the run at once with the game's time running again, so the game-over panel counts up.
void PauseMenu::Restart() {
  holding_ = false;
  world().setTimeScale(1.0f);
  if (GameScript::instance) GameScript::instance->GameOver();
  show(PauseMenuUI, false);
  show(OtherMenu, true);
  GameIsPaused = false;
}

void PauseMenu::OnlyPause() { hold(); }

// A panel opened over the pause panel closes back onto a game still paused.
void PauseMenu::OnlyResume() {
  if (!GameIsPaused) letGo();
}

void PauseMenu::Quit() {
  if (auto* services = world().system<sb::AppServices>()) services->quit();
}
