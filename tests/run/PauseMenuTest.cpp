/*
 * Drives the pause menu through buttons, keys, focus loss and direct calls, and checks the paused
 * flag, the visible panel and the time scale together. Most tests build a PauseRig, which loads
 * the run scene with the tutorial done, and call start() first, because pausing by button or focus
 * loss needs a run under way. Others use a whole application or the tutorial's rig, where the
 * signals or an earlier freeze come from elsewhere. The later tests cover panels that overlap the
 * pause and scenes that are left or reloaded while paused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "audio/changemusic.h"
#include "platform/app/AppServices.h"
#include "platform/app/Application.h"
#include "platform/input/Key.h"
#include "platform/input/SdlInput.h"
#include "run/PauseRig.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"
#include "tutorial/TutorialRig.h"

namespace {

using pausetest::PauseRig;
namespace hud = content::hud;

TEST(PauseMenu, TheButtonIsOfferedOnlyWhileARunIsOn) {
  PauseRig r;
  EXPECT_FALSE(r.shown(hud::kPauseButton)) << "before the first tap";
  r.start();
  EXPECT_TRUE(r.shown(hud::kPauseButton));
  r.run().GameOver();
  // The button follows the state of the run on the next frame, not inside GameOver itself.
  r.t.stepFrames(1);
  EXPECT_FALSE(r.shown(hud::kPauseButton)) << "after game over";
}

TEST(PauseMenu, TheButtonAndEveryPauseKeyOpenThePanelAndTheKeysOrResumeCloseIt) {
  PauseRig r;
  r.start();
  r.t.stepSeconds(1.0);
  r.click(hud::kPauseButton);
  EXPECT_TRUE(r.paused());
  EXPECT_TRUE(r.shown(hud::kPauseMenuUI));
  EXPECT_FALSE(r.shown(hud::kPauseButton));
  EXPECT_EQ(r.timeScale(), 0.0f);
  const sb::Vec3 at = r.car().transform().position();
  // Frames go on running while the time scale is 0, so an unchanged position shows that the car's
  // movement obeys the scale.
  r.t.stepSeconds(2.0);
  EXPECT_EQ(r.car().transform().position(), at) << "the car stands still under the panel";

  r.click(hud::kResumeButton);
  EXPECT_FALSE(r.paused());
  EXPECT_FALSE(r.shown(hud::kPauseMenuUI));
  EXPECT_EQ(r.timeScale(), 1.0f);
  r.t.stepFrames(1);
  EXPECT_TRUE(r.shown(hud::kPauseButton));

  for (sb::Key k : {sb::Key::Escape, sb::Key::ControllerStart, sb::Key::ControllerBack}) {
    // One call sends a press and a release with a frame after each, so the second call is a new
    // press that toggles the menu back and not the first one held down.
    r.key(k);
    EXPECT_TRUE(r.paused()) << static_cast<int>(k);
    EXPECT_TRUE(r.shown(hud::kPauseMenuUI));
    r.key(k);
    EXPECT_FALSE(r.paused()) << static_cast<int>(k);
    EXPECT_FALSE(r.shown(hud::kPauseMenuUI));
    EXPECT_EQ(r.timeScale(), 1.0f);
  }
}

TEST(PauseMenu, LosingFocusPausesARunAndThePanelIsThereOnReturn) {
  PauseRig r;
  // The loss is only queued here; the frame that follows handles it.
  r.t.world.input().queueFocusLost();
  r.t.stepFrames(1);
  EXPECT_FALSE(r.paused()) << "nothing to pause before the first tap";
  r.start();
  r.t.stepSeconds(1.0);
  r.t.world.input().queueFocusLost();
  r.t.stepFrames(1);
  EXPECT_TRUE(r.paused());
  r.t.stepSeconds(1.0);
  EXPECT_TRUE(r.shown(hud::kPauseMenuUI));
  EXPECT_EQ(r.timeScale(), 0.0f);
}

// The application's own focus signals, as a desktop window or a phone sends them.
TEST(PauseMenu, TheApplicationGoingAwayPausesTheRunUnderThePanel) {
  // The first pass only loses focus, as a window does; the second also goes to the background.
  for (bool background : {false, true}) {
    // mkdtemp writes the unique name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/sbpauseXXXXXX";
    const std::string dir = mkdtemp(pattern);
    sb::AppOptions options;
    options.headless = true;
    options.storePath = dir + "/s.sqlite";
    {
      // The application lives in an inner scope so that it is destroyed before the directory
      // holding its store is removed.
      sb::Application app(options);
      sb::World& world = app.world();
      content::registerScenes(world);
      world.store().setInt(keys::Tutorial, keys::kTutorialFinished);
      world.loadSceneNow(content::kRunScene);
      for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
      world.input().queueTap();
      for (int i = 0; i < 3; ++i) world.frame(1.0f / 60.0f);
      ASSERT_TRUE(GameScript::instance->gameStart);

      sb::WindowSignals away;
      away.focusLost = true;
      away.toBackground = background;
      // No frame runs between this call and the check, so handling the signal must itself pause
      // the run.
      app.handle(away);
      EXPECT_TRUE(PauseMenu::GameIsPaused) << background;
      sb::WindowSignals back;
      back.focusGained = true;
      // Regaining focus must not resume the run: half a second of frames later it is still paused,
      // until the player chooses.
      app.handle(back);
      for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
      EXPECT_TRUE(PauseMenu::GameIsPaused);
      EXPECT_NE(world.find(hud::kPauseMenuUI), nullptr) << "the panel waits for the player";
      EXPECT_EQ(world.time().timeScale, 0.0f);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(PauseMenu, ResumeStartsTheEngineClipAgainFromItsStart) {
  PauseRig r;
  r.start();
  r.t.stepSeconds(2.0);
  ASSERT_TRUE(r.engine().isPlaying());
  // The clip has to be past 0.1 s first; otherwise a position under 0.02 s after Resume would not
  // tell a restart from a clip that simply carried on.
  ASSERT_GT(r.engine().playbackTime(), 0.1f) << "the looping clip is under way";
  r.menu().Pause();
  r.t.stepFrames(1);
  EXPECT_FALSE(r.engine().isPlaying()) << "the engine is silent while paused";
  r.menu().Resume();
  EXPECT_TRUE(r.engine().isPlaying());
  EXPECT_LT(r.engine().playbackTime(), 0.02f);
}

TEST(PauseMenu, ResumeLeavesTheEngineQuietBeforeTheTapAndAfterGameOver) {
  PauseRig r;
  // Resume restarts the engine only for a run that is on, so this pair of calls must leave it
  // silent here and again after game over.
  r.menu().Pause();
  r.menu().Resume();
  r.t.stepFrames(1);
  EXPECT_FALSE(r.engine().isPlaying()) << "before the first tap";
  r.start();
  r.t.stepSeconds(1.0);
  r.run().GameOver();
  r.menu().Pause();
  r.menu().Resume();
  r.t.stepFrames(1);
  EXPECT_FALSE(r.engine().isPlaying()) << "after game over";
}

TEST(PauseMenu, RestartEndsTheRunWithTimeRunningAndThePanelClosed) {
  PauseRig r;
  r.start();
  r.t.stepSeconds(1.0);
  r.click(hud::kPauseButton);
  // Restart has to undo the pause as well as end the run; with the scale left at 0 the game over
  // screen's timed steps would stand still.
  r.click(hud::kRestartButton);
  EXPECT_TRUE(r.run().gameOver);
  EXPECT_FALSE(r.paused());
  EXPECT_EQ(r.timeScale(), 1.0f);
  EXPECT_FALSE(r.shown(hud::kPauseMenuUI));
  EXPECT_TRUE(r.run().OtherPannel->activeSelf()) << "the other menu comes back";
  EXPECT_TRUE(UIScript::instance->gameOverPanel->activeSelf());
  EXPECT_TRUE(r.t.store().hasKey(keys::highScore)) << "the run's results are stored";
}

// A run over already (the car fell under a shown restart offer): the second GameOver opens the
// panel and its count-up again, and stores nothing that would set a balance back.
TEST(PauseMenu, RestartAfterTheRunIsOverStoresNoBalanceTwice) {
  PauseRig r;
  r.start();
  ScoreManager::instance->coin_score = 40;
  ScoreManager::instance->score = 12;
  r.run().GameOver();
  EXPECT_EQ(r.t.store().getInt(keys::Paracik), 40);
  EXPECT_EQ(r.t.store().getInt(keys::highScore), 12);
  // Two seconds let the first count-up finish, so the flag and the pending call checked below come
  // from the second GameOver.
  r.t.stepSeconds(2.0);
  // 55 differs from the 40 that the score manager still holds, so storing its balance a second
  // time would show as a drop.
  r.t.store().setInt(keys::Paracik, 55);  // an achievement prize, paid after the fall
  r.t.store().setInt(keys::Driftcik, 9);
  // A score of 30 would beat the stored 12 if the second ending stored results, so the best
  // staying at 12 proves that it does not.
  ScoreManager::instance->score = 30;

  r.menu().Restart();
  EXPECT_TRUE(r.run().gameOver);
  EXPECT_FALSE(r.run().gameStart);
  EXPECT_TRUE(UIScript::instance->IsGameOver) << "the count-up runs again";
  EXPECT_TRUE(UIScript::instance->isInvoking("CoinCountMEthod"));
  EXPECT_EQ(r.t.store().getInt(keys::Paracik), 55);
  EXPECT_EQ(r.t.store().getInt(keys::Driftcik), 9);
  EXPECT_EQ(r.t.store().getInt(keys::highScore), 12);
  EXPECT_EQ(UIScript::instance->highScoreGlobal->text, "12");
}

TEST(PauseMenu, TheGalleryButtonStoresTheRunAndOpensTheGallery) {
  PauseRig r;
  r.start();
  ScoreManager::instance->coin_score = 25;
  r.click(hud::kPauseButton);
  r.click(hud::kGalleryButton);
  // The click has already stepped the frames in which the scene changes, and the gallery must
  // start at normal speed although it was opened from a paused game.
  EXPECT_EQ(r.t.world.sceneIndex(), content::kGalleryScene);
  EXPECT_EQ(r.t.store().getInt(keys::Paracik), 25);
  EXPECT_EQ(r.t.world.time().timeScale, 1.0f);
}

TEST(PauseMenu, QuitAsksTheApplicationToQuit) {
  PauseRig r;
  r.start();
  r.click(hud::kPauseButton);
  auto* services = r.t.world.system<sb::AppServices>();
  // Checked before the click too, so that the request can only have come from the quit button.
  EXPECT_FALSE(services->quitRequested());
  r.click(hud::kQuitButton);
  EXPECT_TRUE(services->quitRequested());
}

// Only the scale the pause found comes back: a tutorial freeze outlives a pause, and a pedal key
// under the panel does not end it.
TEST(PauseMenu, APauseDuringATutorialFreezeGivesTheFreezeBack) {
  tutorialtest::TutorialRig r;
  r.load();
  r.start();
  r.t.stepSeconds(5.0);
  r.enter("TurnRight");
  ASSERT_TRUE(r.frozen());
  r.t.world.input().queueKey(sb::Key::Escape, true);
  r.t.stepFrames(1);
  r.t.world.input().queueKey(sb::Key::Escape, false);
  r.t.stepFrames(1);
  ASSERT_TRUE(PauseMenu::GameIsPaused);
  // Gas and right are the pedals this freeze waits for. Held for two frames under the panel they
  // must not count, and they are let go before Resume so that they cannot count afterwards either.
  r.t.world.input().queueKey(sb::Key::W, true);
  r.t.world.input().queueKey(sb::Key::Right, true);
  r.t.stepFrames(2);
  r.t.world.input().queueKey(sb::Key::W, false);
  r.t.world.input().queueKey(sb::Key::Right, false);
  r.t.stepFrames(1);
  EXPECT_TRUE(r.frozen());
  PauseMenu::instance->Resume();
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_TRUE(r.frozen()) << "the tutorial still waits for its pedals";
  // With the pause gone the same two inputs now end the freeze, which shows that it was kept whole
  // and not merely stuck.
  r.press(tutorialtest::kGas);
  r.press(tutorialtest::kRight);
  r.t.stepFrames(2);
  EXPECT_FALSE(r.frozen());
}

// The settings open over the pause panel; the keys close them first and the game stays paused.
TEST(PauseMenu, SettingsFromThePausePanelCloseBackIntoThePause) {
  PauseRig r;
  r.start();
  r.click(hud::kPauseButton);
  r.click(hud::kPauseSettingsButton);
  ASSERT_TRUE(changemusic::instance->isOpen());
  // The first Escape goes to the settings alone; a second press is needed to reach the pause
  // beneath them.
  r.key(sb::Key::Escape);
  EXPECT_FALSE(changemusic::instance->isOpen());
  EXPECT_TRUE(r.paused());
  EXPECT_EQ(r.timeScale(), 0.0f);
  r.key(sb::Key::Escape);
  EXPECT_FALSE(r.paused());
  EXPECT_EQ(r.timeScale(), 1.0f);
}

// The gear's panel already holds the run: a pause key or focus loss under it would be undone as
// it closes, so the key closes it and focus loss leaves it as it is.
TEST(PauseMenu, UnderTheGearsSettingsPanelThePauseKeepsOutOfTheWay) {
  PauseRig r;
  r.start();
  // This opens the settings without a pause under them, unlike the test above, so the paused flag
  // must stay false throughout.
  changemusic::instance->ActiveThePannel();
  r.t.world.input().queueFocusLost();
  r.t.stepFrames(1);
  EXPECT_FALSE(r.paused());
  r.key(sb::Key::ControllerStart);
  EXPECT_FALSE(changemusic::instance->isOpen());
  EXPECT_FALSE(r.paused());
  EXPECT_EQ(r.timeScale(), 1.0f);
}

TEST(PauseMenu, OnlyPauseAndOnlyResumeMoveTimeAloneAndKeepAPauseClosedOver) {
  PauseRig r;
  r.start();
  // OnlyPause stops time without setting the paused flag, so the flag alone does not tell whether
  // time is running.
  r.menu().OnlyPause();
  EXPECT_EQ(r.timeScale(), 0.0f);
  EXPECT_FALSE(r.paused());
  r.menu().OnlyResume();
  EXPECT_EQ(r.timeScale(), 1.0f);
  // A panel opened over the pause panel closes back onto a game still paused.
  r.menu().Pause();
  // Pause has already set the scale to 0, so OnlyResume must leave it at 0; putting back 1 would
  // let the car drive under the open pause panel.
  r.menu().OnlyPause();
  r.menu().OnlyResume();
  EXPECT_EQ(r.timeScale(), 0.0f);
  r.menu().Resume();
  EXPECT_EQ(r.timeScale(), 1.0f);
}

TEST(PauseMenu, ASceneLoadedAfterAPauseIsNotPaused) {
  PauseRig r;
  r.start();
  // The paused flag is a static member and does not go away with the scene's objects, so it has to
  // be cleared for the new scene or the next run would begin paused.
  r.menu().Pause();
  r.t.world.loadScene(content::kRunScene);
  r.t.stepFrames(2);
  EXPECT_FALSE(r.paused());
  EXPECT_FALSE(r.shown(hud::kPauseMenuUI));
}

}  // namespace
