/*
 * Checks the sound settings from the stored values through the settings panel to the audio
 * sources. Launch builds the run scene on a store, drives the panel by pressing its widgets, and
 * can hand a copy of the store to a second Launch that acts as a restart. The track and the
 * effects switch are stored and survive a restart. The music switch is held only by the player,
 * which lives on across scene loads but not across launches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "achievements/FinishTutorial.h"
#include "audio/BackGroundSound.h"
#include "audio/DrfitSound.h"
#include "audio/EngineSounds.h"
#include "audio/SongStarter.h"
#include "audio/changemusic.h"
#include "content/HudNames.h"
#include "content/SettingsNames.h"
#include "economy/Audio.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Text.h"
#include "run/BallController.h"
#include "run/GameScript.h"
#include "tutorial/TutorialPedals.h"

namespace {

namespace names = content::settings;

// Scene 0 as a launch builds it, on a store that may carry what an earlier launch saved.
struct Launch {
  // The tutorial argument applies only when the store has no value yet, so a store saved by an
  // earlier launch keeps its own. It is written before the load because the scene is built
  // according to it.
  explicit Launch(std::unique_ptr<sb::MemoryStore> saved = std::make_unique<sb::MemoryStore>(),
                  int tutorial = keys::kTutorialFinished)
      : t(std::move(saved), 1, 1.0f / 60.0f) {
    if (!t.store().hasKey(keys::Tutorial)) t.store().setInt(keys::Tutorial, tutorial);
    t.loadScene(content::kRunScene);
    t.stepFrames(2);
  }
  // What this launch leaves in the store, for the next one.
  std::unique_ptr<sb::MemoryStore> saved() {
    // Copies the store, because the world owns the original and takes it along when the Launch
    // ends. The cast to a reference throws if the world was given another kind of store.
    return std::make_unique<sb::MemoryStore>(dynamic_cast<sb::MemoryStore&>(t.store()));
  }
  // Press and release each get a frame so that the interface can react to both. A closed panel's
  // widgets are not found by name, so the settings button has to be clicked first. A failed
  // assertion here leaves only this helper, and the calling test goes on.
  void click(const char* name) {
    sb::GameObject* widget = t.world.find(name);
    ASSERT_NE(widget, nullptr) << name;
    t.press(*widget, 5);
    t.stepFrames(1);
    t.release(*widget, 5);
    t.stepFrames(1);
  }
  sb::AudioSource& music() { return *BackGroundSound::instance->MusicSource1; }
  std::string track() { return music().clip ? music().clip->name : ""; }
  std::string label(const sb::Ref<sb::GameObject>& object) {
    return object->getComponent<sb::Text>()->text;
  }
  // Returns 0 when no mark is active, 1 to 4 for a single mark, and -1 as soon as a second one is
  // found. With marks 2 and 4 active, shown goes from 2 to -1, so a doubled mark cannot pass for a
  // valid track.
  int markShown() {
    const changemusic& panel = *changemusic::instance;
    const sb::Ref<sb::GameObject>* marks[] = {&panel.Choosen1, &panel.Choosen2, &panel.Choosen3,
                                              &panel.Choosen4};
    int shown = 0;
    for (int i = 0; i < 4; ++i)
      if ((*marks[i])->activeSelf()) shown = shown == 0 ? i + 1 : -1;
    return shown;
  }
  // These go through the static instances on each call, so after a scene load they read the new
  // scene's sources.
  float engineVolume() { return EngineSounds::instance->MusicSource2->volume; }
  float driftVolume() { return DrfitSound::instance->MusicSource->volume; }
  float coinVolume() { return Audio::instance->MusicSource->volume; }
  // Counts components of type T in the world, leaving out those already marked for destruction, so
  // a duplicate on its way out is not counted.
  template <class T>
  int live() {
    int n = 0;
    t.world.forEachComponent([&n](sb::Component& c) {
      if (dynamic_cast<T*>(&c) && !c.isDestroying()) ++n;
    });
    return n;
  }
  sbtest::TestWorld t;
};

TEST(SoundSettings, ALaunchPlaysTheStoredTrackAndThePanelShowsItWithTheEffectsOn) {
  Launch l;
  EXPECT_EQ(l.t.store().getInt(keys::choosensong), 3);  // seeded
  EXPECT_EQ(l.t.store().getInt(keys::sfx), 1);
  EXPECT_TRUE(l.music().isPlaying());
  EXPECT_TRUE(l.music().loop);
  EXPECT_EQ(l.track(), "Coastline");
  EXPECT_EQ(l.markShown(), 3);
  EXPECT_EQ(l.label(changemusic::instance->SfxT), "on");
  EXPECT_EQ(l.label(changemusic::instance->MusicT), "on");
  EXPECT_FLOAT_EQ(l.engineVolume(), 0.035f);
  EXPECT_FLOAT_EQ(l.driftVolume(), 0.4f);
  EXPECT_FLOAT_EQ(l.coinVolume(), 0.1f);
  EXPECT_FALSE(changemusic::instance->isOpen());
  EXPECT_EQ(l.t.world.find(names::kPannel), nullptr) << "the panel waits closed";
}

TEST(SoundSettings, EveryStoredTrackStartsItsOwnClipAndAnUnknownOneStartsNone) {
  // This array hides the namespace alias of the same name within the test. It is indexed by track
  // number, with slot 0 for no track.
  const char* names[] = {"", "Sunny Road", "Night Drive", "Coastline", "Redline", ""};
  for (int stored : {1, 2, 3, 4, 0, 7}) {
    auto store = std::make_unique<sb::MemoryStore>();
    store->setInt(keys::choosensong, stored);
    Launch l(std::move(store));
    // Values outside 1 to 4, here 0 and 7, map to slot 0: no clip, no playback and no mark. The
    // store must keep the odd value and not be corrected.
    const int index = stored >= 1 && stored <= 4 ? stored : 0;
    EXPECT_EQ(l.track(), names[index]) << stored;
    EXPECT_EQ(l.music().isPlaying(), index != 0) << stored;
    EXPECT_EQ(l.markShown(), index) << stored;
    EXPECT_EQ(l.t.store().getInt(keys::choosensong), stored) << "left as it was";
  }
}

TEST(SoundSettings, EffectsStoredOffStartEverySourceSilentAndTheChimeDoesNotSound) {
  auto store = std::make_unique<sb::MemoryStore>();
  store->setInt(keys::sfx, 0);
  Launch l(std::move(store));
  EXPECT_EQ(l.engineVolume(), 0.0f);
  EXPECT_EQ(l.driftVolume(), 0.0f);
  EXPECT_EQ(l.coinVolume(), 0.0f);
  EXPECT_EQ(l.label(changemusic::instance->SfxT), "off");
  EXPECT_TRUE(l.music().isPlaying()) << "the music is not an effect";
  // The chime's source sits on the object tagged Super, and an award is what would sound it.
  sb::GameObject* banner = l.t.world.findWithTag("Super");
  ASSERT_NE(banner, nullptr);
  FinishTutorial::GetAchievementss(5);
  EXPECT_FALSE(banner->getComponent<sb::AudioSource>()->isPlaying());
}

TEST(SoundSettings, TheEffectsSwitchReadsTheStoreAndSilencesAndRestoresEveryEffect) {
  Launch l;
  // The tutorial mutes the engine while it holds the game; the switch must not take that for
  // the effects being off.
  EngineSounds::instance->MusicSource2->volume = 0.0f;
  // The switch is inside the panel, which must be open before it can be clicked. With the engine
  // already at volume 0, a switch that judged by volume would turn the effects on here, while one
  // that reads the stored 1 turns them off.
  l.click(names::kSettingsButton);
  l.click(names::kSfxSwitch);
  EXPECT_EQ(l.t.store().getInt(keys::sfx), 0);
  EXPECT_EQ(l.label(changemusic::instance->SfxT), "off");
  EXPECT_EQ(l.engineVolume(), 0.0f);
  EXPECT_EQ(l.driftVolume(), 0.0f);
  EXPECT_EQ(l.coinVolume(), 0.0f);
  sb::AudioSource& chime = *l.t.world.findWithTag("Super")->getComponent<sb::AudioSource>();
  FinishTutorial::GetAchievementss(5);
  EXPECT_FALSE(chime.isPlaying());

  l.click(names::kSfxSwitch);
  EXPECT_EQ(l.t.store().getInt(keys::sfx), 1);
  EXPECT_EQ(l.label(changemusic::instance->SfxT), "on");
  EXPECT_FLOAT_EQ(l.engineVolume(), 0.035f);
  EXPECT_FLOAT_EQ(l.driftVolume(), 0.4f);
  EXPECT_FLOAT_EQ(l.coinVolume(), 0.1f);
  // A different id from the one above, since 5 was already awarded while the effects were off.
  FinishTutorial::GetAchievementss(6);
  EXPECT_TRUE(chime.isPlaying());
}

TEST(SoundSettings, TheOnlyOperationsLeaveTheStoreAloneAndDoNotWakeEffectsSwitchedOff) {
  Launch l;
  changemusic& panel = *changemusic::instance;
  // This pair covers the engine and the coin sounds but not the drift sound, which keeps its 0.4.
  panel.OnlyMuteFxVolume();
  EXPECT_EQ(l.engineVolume(), 0.0f);
  EXPECT_EQ(l.coinVolume(), 0.0f);
  EXPECT_FLOAT_EQ(l.driftVolume(), 0.4f);
  panel.OnlyOnFxVolume();
  EXPECT_FLOAT_EQ(l.engineVolume(), 0.035f);
  EXPECT_FLOAT_EQ(l.coinVolume(), 0.1f);
  EXPECT_EQ(l.t.store().getInt(keys::sfx), 1);
  // Turns the stored switch off, after which the call that restores the volumes must leave them at
  // 0.
  panel.FxVolume();
  panel.OnlyOnFxVolume();
  EXPECT_EQ(l.engineVolume(), 0.0f);
  EXPECT_EQ(l.coinVolume(), 0.0f);
}

TEST(SoundSettings, ATrackChosenPlaysAtOnceAndIsTheOneThatPlaysAfterARestart) {
  std::unique_ptr<sb::MemoryStore> saved;
  {
    Launch l;
    l.click(names::kSettingsButton);
    // The buttons are indexed from 0 and the tracks from 1, so button 1 selects track 2.
    l.click(names::kTrackButtons[1]);
    EXPECT_EQ(l.track(), "Night Drive");
    EXPECT_TRUE(l.music().isPlaying());
    EXPECT_EQ(l.markShown(), 2);
    EXPECT_EQ(l.t.store().getInt(keys::choosensong), 2);
    saved = l.saved();
  }
  Launch next(std::move(saved));
  EXPECT_EQ(next.track(), "Night Drive");
  EXPECT_TRUE(next.music().isPlaying());
  EXPECT_EQ(next.markShown(), 2);
}

TEST(SoundSettings, ReloadingSceneZeroKeepsTheOnePlayerAndItsTrackGoingOn) {
  Launch l;
  // Held across the loads to show that the instances are still the same objects and not equivalent
  // new ones.
  sb::Ref<BackGroundSound> player = BackGroundSound::instance;
  sb::Ref<SongStarter> starter = SongStarter::instance;
  l.t.stepSeconds(0.5);
  const float before = l.music().playbackTime();
  ASSERT_GT(before, 0.0f);
  for (int load = 0; load < 2; ++load) {
    l.t.world.loadScene(content::kRunScene);
    l.t.stepFrames(3);
  }
  EXPECT_TRUE(player);
  EXPECT_TRUE(BackGroundSound::instance == player);
  EXPECT_TRUE(SongStarter::instance == starter);
  // A second player left behind by a reload would make this 2, even with the instance pointer
  // unchanged.
  EXPECT_EQ(l.live<BackGroundSound>(), 1);
  EXPECT_EQ(l.live<SongStarter>(), 1);
  EXPECT_GT(l.music().playbackTime(), before) << "not started again from the top";
  EXPECT_FALSE(BackGroundSound::instance->first_time) << "the launch's restore is done";
  EXPECT_EQ(l.markShown(), 3) << "the new scene's panel marks the playing track";
}

TEST(SoundSettings, MusicSwitchedOffStaysOffAcrossScenesAndPlaysAgainAfterARestart) {
  std::unique_ptr<sb::MemoryStore> saved;
  {
    Launch l;
    l.click(names::kSettingsButton);
    l.click(names::kMusicSwitch);
    EXPECT_EQ(l.music().volume, 0.0f);
    EXPECT_TRUE(l.music().isPlaying()) << "muted, not stopped";
    EXPECT_EQ(l.label(changemusic::instance->MusicT), "off");
    l.click(names::kSfxSwitch);
    // Leaving for another scene and returning rebuilds the panel, so its music label has to be
    // taken from the surviving player.
    l.t.world.loadScene(content::kGalleryScene);
    l.t.stepFrames(2);
    l.t.world.loadScene(content::kRunScene);
    l.t.stepFrames(2);
    EXPECT_EQ(l.label(changemusic::instance->MusicT), "off");
    EXPECT_EQ(l.engineVolume(), 0.0f) << "the stored effects switch holds in the new scene";
    saved = l.saved();
  }
  Launch next(std::move(saved));
  // The mute is not in the store, so a new launch starts at full volume, while the effects,
  // switched off in the same session, stay off.
  EXPECT_FLOAT_EQ(next.music().volume, 1.0f);
  EXPECT_TRUE(next.music().isPlaying());
  EXPECT_EQ(next.label(changemusic::instance->MusicT), "on");
  EXPECT_EQ(next.label(changemusic::instance->SfxT), "off");
  EXPECT_EQ(next.engineVolume(), 0.0f);
  EXPECT_EQ(next.driftVolume(), 0.0f);
  EXPECT_EQ(next.coinVolume(), 0.0f);
}

TEST(SoundSettings, ThePanelHoldsTheGameAndClosingGivesBackTheTimeScaleItHad) {
  Launch l;
  l.click(names::kSettingsButton);
  EXPECT_TRUE(changemusic::instance->isOpen());
  // The panel stops time by setting the scale to 0; frames still step, so its buttons go on
  // working.
  EXPECT_EQ(l.t.world.time().timeScale, 0.0f);
  EXPECT_FALSE(GameScript::instance->gameStart) << "the gear's press does not start the run";
  l.click(names::kTrackButtons[0]);
  EXPECT_FALSE(GameScript::instance->gameStart);
  l.click(names::kCloseButton);
  EXPECT_FALSE(changemusic::instance->isOpen());
  EXPECT_EQ(l.t.world.time().timeScale, 1.0f);
  EXPECT_FALSE(GameScript::instance->gameStart);
  l.t.tap();
  l.t.stepFrames(1);
  EXPECT_TRUE(GameScript::instance->gameStart) << "the next tap starts the run";

  // Opened from a game already held still (the pause menu), it closes back into the stillness.
  l.t.world.setTimeScale(0.0f);
  changemusic::instance->ActiveThePannel();
  changemusic::instance->ActiveThePannel();
  changemusic::instance->ClosePannel();
  EXPECT_EQ(l.t.world.time().timeScale, 0.0f);
  // With 0.5 a wrong restore is visible: closing to a fixed scale would give 1, and a second open
  // that saved the current scale would give back 0.
  l.t.world.setTimeScale(0.5f);
  changemusic::instance->ActiveThePannel();
  changemusic::instance->ActiveThePannel();  // a second open keeps the scale from the first
  changemusic::instance->ClosePannel();
  EXPECT_EQ(l.t.world.time().timeScale, 0.5f);
}

TEST(SoundSettings, TheAdvertHoldsTheMusicAndLetsItGoOnWhereItWas) {
  Launch l;
  l.t.stepSeconds(0.5);
  BackGroundSound::instance->SoundOff();
  EXPECT_FALSE(l.music().isPlaying());
  // Half a second passes while the music is held. A source that had kept running would be about
  // 0.5 further on, and one started afresh would be back near 0; the tolerance of 0.02 excludes
  // both.
  const float held = l.music().playbackTime();
  l.t.stepSeconds(0.5);
  BackGroundSound::instance->SoundOn();
  EXPECT_TRUE(l.music().isPlaying());
  EXPECT_NEAR(l.music().playbackTime(), held, 0.02f) << "resumed, not started again";
  // Called again while the music is already playing, it must not move the position.
  BackGroundSound::instance->SoundOn();
  EXPECT_NEAR(l.music().playbackTime(), held, 0.02f);
}

TEST(SoundSettings, TheTutorialBringsTheEngineBackOnlyWhenTheEffectsAreOn) {
  for (int sfx : {1, 0}) {
    auto store = std::make_unique<sb::MemoryStore>();
    store->setInt(keys::sfx, sfx);
    // A tutorial value of 1 in place of the finished one makes the scene come up with its tutorial
    // pedals, which the next line relies on.
    Launch l(std::move(store), 1);
    ASSERT_TRUE(TutorialPedals::instance);
    // Releasing mutes the engine in either case. Pressing brings back 0.035 with the stored switch
    // at 1 and leaves 0 with it at 0, so the tutorial cannot override the player's setting.
    TutorialPedals::instance->ButtonRelased();
    EXPECT_EQ(l.engineVolume(), 0.0f);
    TutorialPedals::instance->ButtonPressed();
    EXPECT_FLOAT_EQ(l.engineVolume(), sfx ? 0.035f : 0.0f) << sfx;
  }
}

}  // namespace
