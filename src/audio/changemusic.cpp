/*
 * Drives the sound settings: the track choice, the music and effects switches, and the halt of
 * game time while the panel is open. Sources are looked up through other components' static
 * instances at the moment of use, so an absent one is skipped. The track and the effects switch go
 * to the store, while the music switch lives only in the player's volume. Opening and closing
 * share open_ and timeScaleBefore_, so repeated calls do not lose the time scale to restore.
 */
#include "audio/changemusic.h"

#include "audio/BackGroundSound.h"
#include "audio/DrfitSound.h"
#include "audio/EngineSounds.h"
#include "audio/SoundEffects.h"
#include "economy/Audio.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

sb::Ref<changemusic> changemusic::instance;

namespace {

void setLabel(const sb::Ref<sb::GameObject>& object, bool on) {
  if (!object) return;
  if (auto* text = object->getComponent<sb::Text>()) text->text = on ? "on" : "off";
}

void show(const sb::Ref<sb::GameObject>& object) {
  if (object) object->setActive(true);
}

sb::AudioSource* music() {
  return BackGroundSound::instance ? BackGroundSound::instance->MusicSource1.get() : nullptr;
}

void setVolume(sb::AudioSource* source, float volume) {
  if (source) source->volume = volume;
}

sb::AudioSource* engine() {
  return EngineSounds::instance ? EngineSounds::instance->MusicSource2.get() : nullptr;
}
sb::AudioSource* drift() {
  return DrfitSound::instance ? DrfitSound::instance->MusicSource.get() : nullptr;
}
sb::AudioSource* coins() { return Audio::instance ? Audio::instance->MusicSource.get() : nullptr; }

}  // namespace

void changemusic::onCreate() {
  if (!instance) instance = this;
}

void changemusic::onStart() {
  DisSelectAll();
  mark(store().getInt(keys::choosensong));
  setLabel(SfxT, soundEffectsOn(store()));
  const sb::AudioSource* player = music();
  // The music player outlives scene loads and its switch is not stored, so the current volume is
  // the only record of it. With no player the label reads "off".
  setLabel(MusicT, player && player->volume != 0.0f);
  // Built open so that its slot is claimed with the scene; it waits closed for the gear.
  if (!open_) gameObject().setActive(false);
}

void changemusic::DisSelectAll() {
  for (const auto* mark : {&Choosen1, &Choosen2, &Choosen3, &Choosen4})
    if (*mark) (*mark)->setActive(false);
}

// Tracks outside 1 to 4 are marked nowhere.
void changemusic::mark(int track) {
  const sb::Ref<sb::GameObject>* marks[] = {&Choosen1, &Choosen2, &Choosen3, &Choosen4};
  // Tracks count from 1 and the array from 0: track 3 shows marks[2], which is Choosen3.
  if (track >= 1 && track <= 4) show(*marks[track - 1]);
}

void changemusic::SongOne() { choose(one, 1); }
void changemusic::SongTwo() { choose(two, 2); }
void changemusic::SongThree() { choose(three, 3); }
void changemusic::SongFour() { choose(four, 4); }

void changemusic::choose(const std::shared_ptr<const sb::AudioClip>& clip, int track) {
  if (sb::AudioSource* player = music()) {
    player->clip = clip;
    player->play();
  }
  DisSelectAll();
  mark(track);
  store().setInt(keys::choosensong, track);
}

void changemusic::MuteAudio() {
  sb::AudioSource* player = music();
  if (!player) return;
  const bool wasOff = player->volume == 0.0f;
  // Muted by volume, the track runs on in silence. BackGroundSound::SoundOff pauses it instead, so
  // neither undoes the other.
  player->volume = wasOff ? 1.0f : 0.0f;
  setLabel(MusicT, wasOff);
}

// The stored "sfx" says whether the effects are on: the engine's volume cannot, since the
// tutorial mutes the engine whenever it holds the game still.
void changemusic::FxVolume() {
  const bool turnOn = !soundEffectsOn(store());
  store().setInt(keys::sfx, turnOn ? 1 : 0);
  setEffects(turnOn);
  setLabel(SfxT, turnOn);
}

// Leaves the stored switch alone, so that OnlyOnFxVolume can tell a passing mute from the player's
// own choice. Neither of the two touches the drift source.
void changemusic::OnlyMuteFxVolume() {
  setVolume(engine(), 0.0f);
  setVolume(coins(), 0.0f);
}

// Brings the effects back after something that muted them for a while, unless the player has
// switched them off.
void changemusic::OnlyOnFxVolume() {
  if (!soundEffectsOn(store())) return;
  setVolume(engine(), kEngineOnVolume);
  setVolume(coins(), kCoinOnVolume);
}

void changemusic::setEffects(bool on) {
  setVolume(engine(), on ? kEngineOnVolume : 0.0f);
  setVolume(drift(), on ? kDriftOnVolume : 0.0f);
  setVolume(coins(), on ? kCoinOnVolume : 0.0f);
}

void changemusic::ActiveThePannel() {
  // Saved only when the panel was closed: a second call would read the 0 set below, and closing
  // would then leave the game frozen.
  if (!open_) timeScaleBefore_ = world().time().timeScale;
  // Set before the object is activated, because onStart closes the panel while open_ is false.
  open_ = true;
  gameObject().setActive(true);
  world().setTimeScale(0.0f);
}

void changemusic::ClosePannel() {
  // A close with no opening before it must not write a time scale, or it could set time running
  // under a pause.
  if (!open_) return;
  open_ = false;
  gameObject().setActive(false);
  world().setTimeScale(timeScaleBefore_);
}

bool changemusic::isOpen() const { return open_; }
