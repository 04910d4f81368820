/*
 * Maps the control names of input scripts to the widgets on screen, and back again. Pressing looks
 * up the name's row, finds its object in the world and queues a pointer event at the centre of its
 * rectangle, so the action enters through the input queue as a touch does. The reverse lookup
 * gives the name for an object, and whether it is a pedal. Both directions read the same two
 * tables, so a new button needs just one new row.
 */
#include "autopilot/PedalFingers.h"

#include "content/AdvertNames.h"
#include "content/GalleryNames.h"
#include "content/HudNames.h"
#include "content/SettingsNames.h"
#include "content/WheelNames.h"
#include "platform/ui/CanvasSystem.h"

namespace {

// Pedals have a finger each, 1 to 4, so gas can stay held while steering. The buttons share finger
// 5, so one click should end before the next begins.
struct Widget {
  const char* control;
  const char* object;
  int finger;
  const char* tutorialObject = nullptr;  // the tutorial run's pedal, pressed while it is shown
};

// The game-over panel's and start screen's buttons, the gallery's, the sound settings', then
// the pause panel's and the stalled car's restart offer; one a line.
// clang-format off
constexpr Widget kButtons[] = {
    {"retry", content::hud::kResetButton, 5},
    {"cars", content::hud::kShopButton, 5},
    {"replay", content::hud::kReplayButton, 5},
    {"achievements", "AchievementsButton", 5},
    {"daily", "DailyButton", 5},
    {"left", content::gallery::kLeftArrow, 5},
    {"right", content::gallery::kRightArrow, 5},
    {"buy", content::gallery::kBuyButton, 5},
    {"select", content::gallery::kSelectButton, 5},
    {"back", content::gallery::kBackButton, 5},
    {"wheel", content::wheel::kOpenButton, 5},
    {"spin", content::wheel::kSpinButton, 5},
    {"collect", content::wheel::kCollectButton, 5},
    {"next-level", content::wheel::kNextLevelButton, 5},
    {"wheel-back", content::wheel::kBackButton, 5},
    {"free-spin", content::wheel::kFreeSpinOffer, 5},
    {"video", content::advert::kGameOverOffer, 5},
    {"test-drive", content::advert::kTestDrive, 5},
    {"skip", content::advert::kSkipButton, 5},
    {"settings", content::settings::kSettingsButton, 5},
    {"track1", content::settings::kTrackButtons[0], 5},
    {"track2", content::settings::kTrackButtons[1], 5},
    {"track3", content::settings::kTrackButtons[2], 5},
    {"track4", content::settings::kTrackButtons[3], 5},
    {"music", content::settings::kMusicSwitch, 5},
    {"sfx", content::settings::kSfxSwitch, 5},
    {"close-settings", content::settings::kCloseButton, 5},
    {"pause", content::hud::kPauseButton, 5},
    {"resume", content::hud::kResumeButton, 5},
    {"restart", content::hud::kRestartButton, 5},
    {"gallery", content::hud::kGalleryButton, 5},
    {"pause-settings", content::hud::kPauseSettingsButton, 5},
    {"quit", content::hud::kQuitButton, 5},
    {"fps", content::hud::kFrameRateSwitch, 5},
    {"offer", content::hud::kRestartOffer, 5},
    {"facebook", content::hud::kFacebookButton, 5},
    {"instagram", content::hud::kInstagramButton, 5},
    {"linkedin", content::hud::kLinkedInButton, 5},
    {"twitter", content::hud::kTwitterButton, 5},
    {"youtube", content::hud::kYoutubeButton, 5},
};
// clang-format on

constexpr Widget kPedals[] = {
    {"gas", content::hud::kGasPedal, 1, content::hud::kTutorialGasPedal},
    {"brake", content::hud::kBrakePedal, 2, content::hud::kTutorialBrakePedal},
    {"left", content::hud::kLeftPedal, 3, content::hud::kTutorialLeftPedal},
    {"right", content::hud::kRightPedal, 4, content::hud::kTutorialRightPedal}};

// Acts on the first row with this name; an unknown name queues nothing. The place is worked out
// anew at each call, so a release lands where the widget is then, not where it was pressed.
template <std::size_t N>
void touch(sb::World& world, const Widget (&widgets)[N], const std::string& control, bool down) {
  for (const Widget& pedal : widgets) {
    if (control != pedal.control) continue;
    // Stays the point when the widget or the canvas is not found. The event is queued even so, so
    // a finger put down earlier still gets its release after its widget has gone.
    sb::Vec2 at(-1.0f);
    auto* canvas = world.system<sb::CanvasSystem>();
    sb::GameObject* widget = world.find(pedal.object);
    // The tutorial's pedal takes over only while it is active in the hierarchy; otherwise the
    // normal one is pressed.
    if (pedal.tutorialObject)
      if (sb::GameObject* tutorial = world.find(pedal.tutorialObject);
          tutorial && tutorial->activeInHierarchy())
        widget = tutorial;
    if (widget && canvas) at = canvas->rectOf(*widget).center();
    if (down)
      world.input().queuePointerDown(pedal.finger, at);
    else
      world.input().queuePointerUp(pedal.finger, at);
    return;
  }
}

}  // namespace

void touchPedal(sb::World& world, const std::string& control, bool down) {
  touch(world, kPedals, control, down);
}

// Queues half a click: the caller must call once with `down` true and again with false.
void touchButton(sb::World& world, const std::string& button, bool down) {
  touch(world, kButtons, button, down);
}

// `pedal` tells apart the names both tables hold: "left" may be the steering pedal or the
// gallery's arrow. It is not written when the result is null. Only the first loop compares
// tutorial objects, which every pedal row sets and the button rows leave null.
const char* controlOf(const sb::GameObject& object, bool& pedal) {
  for (const Widget& w : kPedals)
    if (object.name() == w.object || object.name() == w.tutorialObject) {
      pedal = true;
      return w.control;
    }
  for (const Widget& w : kButtons)
    if (object.name() == w.object) {
      pedal = false;
      return w.control;
    }
  return nullptr;
}

// Takes exact, case-sensitive names from the button table only, so "gas" is refused, while "left"
// passes as the gallery's arrow.
bool knownButton(std::string_view button) {
  for (const Widget& widget : kButtons)
    if (button == widget.control) return true;
  return false;
}
