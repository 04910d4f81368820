#include "content/SettingsPanel.h"

#include <array>
#include <memory>

#include "audio/BackGroundSound.h"
#include "audio/SongStarter.h"
#include "audio/SoundManager.h"
#include "audio/changemusic.h"
#include "content/SettingsNames.h"
#include "content/SlideIn.h"
#include "content/Style.h"
#include "content/Widgets.h"
#include "content/music/MusicTracks.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "run/GameScript.h"

namespace content {
namespace {

using sb::Vec2;
using sb::Vec4;
using widgets::at;
using widgets::call;
using widgets::kGold;
using widgets::label;

// #1E2433, nearly opaque: the start screen's title behind it would muddle the rows.
constexpr Vec4 kWindowColor = style::panelAt(0.96f);
const Vec4 kTile{0.2f, 0.23f, 0.31f, 1.0f};
const Vec4 kSoft{0.75f, 0.79f, 0.88f, 1.0f};
constexpr float kMasterGain = 4.0f;
constexpr float kWindowWidth = 620.0f;
constexpr float kFirstSwitchTop = 262.0f;
constexpr float kRowPitch = 70.0f;

// The tracks' names as the panel shows them, in track order.
constexpr const char* kTrackNames[4] = {"Sunny Road", "Night Drive", "Coastline", "Redline"};

void image(sb::GameObject& object, Vec4 color, bool touch) {
  auto& i = object.addComponent<sb::Image>();
  i.color = color;
  i.touchTarget = touch;
}

void buildTracks(sb::World& world, sb::GameObject& window, changemusic& panel) {
  label(at(world, "TracksCaption", window, {0.5f, 0.0f}, {0, 84}, {560, 30}), "MUSIC", 22.0f,
        sb::Anchor::MiddleCenter, kSoft);
  void (changemusic::*const choose[4])() = {&changemusic::SongOne, &changemusic::SongTwo,
                                            &changemusic::SongThree, &changemusic::SongFour};
  sb::Ref<sb::GameObject>* marks[4] = {&panel.Choosen1, &panel.Choosen2, &panel.Choosen3,
                                       &panel.Choosen4};
  for (int i = 0; i < 4; ++i) {
    const Vec2 place{-216.0f + 144.0f * static_cast<float>(i), 122.0f};
    // The mark is a gold frame round the chosen track's tile, drawn behind it.
    sb::GameObject& mark =
        at(world, settings::kTrackMarks[i], window, {0.5f, 0.0f}, place - Vec2(0, 6), {140, 108});
    image(mark, kGold, false);
    *marks[i] = mark;
    sb::GameObject& tile = widgets::button(
        world, window,
        {settings::kTrackButtons[i], "", {0.5f, 0.0f}, place, {128, 96}, kTile, 30.0f, {}}, {}, {},
        call(panel, choose[i]));
    label(at(world, "Number", tile, {0.5f, 0.0f}, {0, 6}, {120, 50}), std::to_string(i + 1), 40.0f);
    label(at(world, "Name", tile, {0.5f, 1.0f}, {0, -8}, {124, 28}), kTrackNames[i], 18.0f,
          sb::Anchor::MiddleCenter, kSoft);
  }
}

}  // namespace

sb::GameObject& settingsSwitchRow(sb::World& world, sb::GameObject& window, int row,
                                  const char* switchName, const char* labelName,
                                  const char* caption, std::function<void()> onClick) {
  const float top = kFirstSwitchTop + kRowPitch * static_cast<float>(row);
  sb::GameObject& line = at(world, "SwitchRow", window, {0.5f, 0.0f}, {0, top}, {540, 58});
  label(at(world, "Caption", line, {0.0f, 0.5f}, {10, 0}, {330, 50}), caption, 28.0f,
        sb::Anchor::MiddleLeft);
  sb::GameObject& toggle = widgets::button(
      world, line, {switchName, "", {1.0f, 0.5f}, {0, 0}, {150, 56}, kTile, 30.0f, {}}, {}, {},
      std::move(onClick));
  sb::GameObject& text = at(world, labelName, toggle, {0.5f, 0.5f}, {0, 0}, {150, 56});
  label(text, "on", 30.0f, sb::Anchor::MiddleCenter, kGold);
  return text;
}

void buildSoundSettings(sb::World& world, GameScript& run) {
  // The sources keep their designed volumes, which put the engine at 0.035 (-29 dB); the whole
  // mix is lifted by 12 dB so that the game is as loud as a phone game should be with the engine
  // still in it, and every clip is made to sit in balance at that level.
  if (auto* sound = world.system<sb::AudioSystem>()) sound->setMasterGain(kMasterGain);
  const std::array<std::shared_ptr<const sb::AudioClip>, 4> tracks = musicTracks(world);

  // The first copies of these two live for the launch; later loads bring copies that go.
  sb::GameObject& player = world.createObject("BackGroundSound");
  auto& music = player.addComponent<sb::AudioSource>();
  music.loop = true;
  player.addComponent<BackGroundSound>().MusicSource1 = music;
  player.addComponent<SoundManager>();
  auto& starter = world.createObject("SongStarter").addComponent<SongStarter>();
  starter.one = tracks[0];
  starter.two = tracks[1];
  starter.three = tracks[2];
  starter.four = tracks[3];

  sb::GameObject& canvas = world.createObject("SettingsCanvas");
  canvas.addComponent<sb::Canvas>().sortOrder = 30;
  sb::GameObject& pannel = world.createObject(settings::kPannel, &canvas);
  pannel.addComponent<sb::RectLayout>().stretch();
  // A dim backdrop that takes every touch while the panel is open.
  image(pannel, {0.02f, 0.03f, 0.06f, 0.55f}, true);
  auto& panel = pannel.addComponent<changemusic>();
  panel.one = tracks[0];
  panel.two = tracks[1];
  panel.three = tracks[2];
  panel.four = tracks[3];

  sb::GameObject& window =
      at(world, settings::kWindow, pannel, {0.5f, 0.5f}, {0, 0}, {kWindowWidth, 600});
  image(window, kWindowColor, true);
  window.getComponent<sb::Image>()->sprite = style::rounded({kWindowWidth, 600});
  window.addComponent<SlideIn>().from = {0.0f, 0.0f};
  label(at(world, "Title", window, {0.5f, 0.0f}, {0, 20}, {560, 56}), "SETTINGS", 44.0f,
        sb::Anchor::MiddleCenter, kGold);
  buildTracks(world, window, panel);
  panel.MusicT = settingsSwitchRow(world, window, 0, settings::kMusicSwitch, settings::kMusicLabel,
                                   "Music", call(panel, &changemusic::MuteAudio));
  panel.SfxT = settingsSwitchRow(world, window, 1, settings::kSfxSwitch, settings::kSfxLabel,
                                 "Sound effects", call(panel, &changemusic::FxVolume));
  widgets::button(world, window,
                  {settings::kCloseButton,
                   "CLOSE",
                   {0.5f, 1.0f},
                   {0, -24},
                   {240, 68},
                   {0.16f, 0.68f, 0.32f, 0.9f},
                   32.0f,
                   {}},
                  {}, {}, call(panel, &changemusic::ClosePannel));

  // The gear opens the panel as soon as it is pressed (a press on a control is never the
  // screen's starting tap, so nothing behind it starts either way).
  if (run.SettingsButton)
    if (auto* gear = run.SettingsButton->getComponent<sb::Button>())
      gear->onPress = call(panel, &changemusic::ActiveThePannel);
}

}  // namespace content
