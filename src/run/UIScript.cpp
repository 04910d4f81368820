/*
 * Drives the run scene's panels and texts from the calls that start and end a run. Starting one
 * shows either the pedals or the timed tutorial steps. Ending one fills the game-over panel and
 * starts a repeating tick that counts the pickups up, then reveals the reset button and the video
 * offer. The tick, the tap handler and the end of the run share IsGameOver and temp_coin_count.
 * Every widget is optional: a missing one is skipped and the rest carries on.
 */
#include "run/UIScript.h"

#include <string>

#include "content/Scenes.h"
#include "economy/AddManager.h"
#include "economy/PersistentKeys.h"
#include "platform/animation/Animator.h"
#include "run/DailyRoad.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "track/Spawner.h"
#include "tutorial/TutorialPedals.h"

sb::Ref<UIScript> UIScript::instance;

namespace {
constexpr float kCountTick = 0.05f;
constexpr float kFastCountTick = 0.005f;
constexpr int kAdvertCoinFloor = 20;
constexpr int kAdvertPickupFloor = 2;

void show(const sb::Ref<sb::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

// The timers here name their methods by text, so a name passed to invoke, invokeRepeating or
// cancelInvoke has to match its entry in this table.
const sb::Operations& UIScript::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<UIScript>({{"CoinCountMEthod", &UIScript::CoinCountMEthod},
                                    {"VisibleResetButton", &UIScript::VisibleResetButton},
                                    {"TutorialPannelMethodGas", &UIScript::TutorialPannelMethodGas},
                                    {"ActiveGas", &UIScript::ActiveGas},
                                    {"ActiveBrake", &UIScript::ActiveBrake}});
  return ops;
}

void UIScript::onCreate() {
  if (!instance) instance = this;
}

void UIScript::onStart() {
  IsGameOver = false;
  const int best = dailyroad::best(world());
  if (highScoreCurrent) highScoreCurrent->text = std::to_string(best);
  if (Coin_count) Coin_count->text = std::to_string(store().getInt(keys::Paracik));
  if (highScoreGlobal) highScoreGlobal->text = "High Score: " + std::to_string(best);
}

// In a tutorial the general controls stay as they are and the first panel shows at once. The gas
// step follows after 3 s, and its ActiveGas 2 s later, so 5 s into the run.
void UIScript::GameStart() {
  if (Spawner::instance && Spawner::instance->isTutorial) {
    if (auto& pedals = TutorialPedals::instance) {
      pedals->ActiveAllButtons();
      pedals->DeActiveAll();
    }
    TutorialPannelMethod();
    invoke("TutorialPannelMethodGas", 3.0f);
  } else {
    show(controls, true);
  }
  show(tapToStartText, false);
  // The score's plate takes the title's place at the top once the run is under way.
  if (inGameScore) inGameScore->gameObject().setActive(true);
  if (zigzagPanel)
    if (auto* animator = zigzagPanel->getComponent<sb::Animator>()) animator->play("MoveUp");
}

// The score is read from the live keeper and shows 0 without one. The count-up starts last, once
// the panel it writes to is visible.
void UIScript::GameOver() {
  if (score)
    score->text = std::to_string(ScoreManager::instance ? ScoreManager::instance->score : 0);
  if (highScoreGlobal) highScoreGlobal->text = std::to_string(dailyroad::best(world()));
  show(gameOverPanel, true);
  if (GameScript::instance) show(GameScript::instance->Level, false);
  show(controls, false);
  // A tutorial run's panel and pedals would show through the plate.
  show(TutorialPannel, false);
  if (auto& pedals = TutorialPedals::instance) pedals->HideAll();
  IsGameOver = true;
  invokeRepeating("CoinCountMEthod", 0.0f, kCountTick);
}

// One tick either adds a coin to the display or finishes. With 3 pickups, three ticks show 1, 2
// and 3 and the fourth finishes; with none, the first tick finishes and the text is left as it
// was.
void UIScript::CoinCountMEthod() {
  const int pickups = ScoreManager::instance ? ScoreManager::instance->temp_coin_score : 0;
  if (temp_coin_count >= pickups) {
    // From here a tap must not restart the count, and onLateUpdate checks this flag for that.
    IsGameOver = false;
    cancelInvoke("CoinCountMEthod");
    VisibleResetButton();
    offerVideo(pickups);
    // Besides the random draw, the stored balance must be above 20 and the count above 2, so a run
    // with exactly 2 pickups never brings an advert.
    if (random().range(0, 5) == 1 && store().getInt(keys::Paracik) > kAdvertCoinFloor &&
        temp_coin_count > kAdvertPickupFloor) {
      temp_coin_count = 0;
      // The offer goes only when the advert it offers is the one now showing.
      if (AddManager::instance && AddManager::instance->ShowVideoAdd()) show(Add, false);
    }
    return;
  }
  ++temp_coin_count;
  if (CoinCount)
    if (auto* text = CoinCount->getComponent<sb::Text>())
      text->text = std::to_string(temp_coin_count);
}

// IsGameOver here means that the count is still running. A tap swaps the 0.05 s tick for one of
// 0.005 s, ten times as fast, and the count goes on from where it was.
void UIScript::onLateUpdate() {
  if (!IsGameOver || !input().tapped()) return;
  cancelInvoke("CoinCountMEthod");
  invokeRepeating("CoinCountMEthod", 0.0f, kFastCountTick);
}

void UIScript::VisibleResetButton() { show(resetButton, true); }

// A video pays the run's pickups, one coin each, and the offer says so.
void UIScript::offerVideo(int pickups) {
  // The offer is shown before any advert is tried, so that CoinCountMEthod can hide it again when
  // one does show. The caption sits on the first child; 1 pickup reads "+1 coin", 0 reads "+0
  // coins".
  show(Add, true);
  if (Add && Add->childCount() > 0)
    if (auto* caption = Add->child(0).getComponent<sb::Text>())
      caption->text =
          "\u25B6 Watch a video: +" + std::to_string(pickups) + (pickups == 1 ? " coin" : " coins");
}

void UIScript::GameReset() { world().loadScene(content::kRunScene); }

void UIScript::CarShop() { world().loadScene(content::kGalleryScene); }

// The text widget is expected on the panel's first child. Without it the wording stays as it was,
// while the animation can still play.
void UIScript::instruct(const char* text) {
  if (TutorialPannel && TutorialPannel->childCount() > 0)
    if (auto* widget = TutorialPannel->child(0).getComponent<sb::Text>()) widget->text = text;
}

void UIScript::playTutorial() {
  if (!TutorialPannel) return;
  // The panel waits hidden in every run; the tutorial brings it on with its animation.
  TutorialPannel->setActive(true);
  if (auto* animator = TutorialPannel->getComponent<sb::Animator>()) animator->play("Tutorial");
}

// Sets no text, so the opening step shows whatever the panel already holds.
void UIScript::TutorialPannelMethod() { playTutorial(); }

void UIScript::TutorialPannelMethodGas() {
  instruct("tap the gas to speed up");
  playTutorial();
  invoke("ActiveGas", 2.0f);
  if (auto& pedals = TutorialPedals::instance) {
    // ButtonOff comes before the calls for this step's pedals in each step, so that it cannot undo
    // them.
    pedals->ButtonOff();
    pedals->GasButton();
  }
}

// Both turning steps call DeActiveBrake as well, and differ only in their text and arrow.
void UIScript::TutorialPannelMethodTurnRight() {
  instruct("tap the gas and right arrow to turn");
  playTutorial();
  if (auto& pedals = TutorialPedals::instance) {
    pedals->DeActiveBrake();
    pedals->ButtonOff();
    pedals->RightButton();
    pedals->GasButton();
  }
}

void UIScript::TutorialPannelMethodTurnLeft() {
  instruct("tap the gas and left arrow to turn");
  playTutorial();
  if (auto& pedals = TutorialPedals::instance) {
    pedals->DeActiveBrake();
    pedals->ButtonOff();
    pedals->LeftButton();
    pedals->GasButton();
  }
}

// Gives the same instruction as the gas step but books no ActiveGas and leaves the brake alone.
void UIScript::NoTurn() {
  instruct("tap the gas to speed up");
  playTutorial();
  if (auto& pedals = TutorialPedals::instance) {
    pedals->ButtonOff();
    pedals->GasButton();
  }
}

// The reverse of the turning steps: here the gas is deactivated and the brake is the pedal asked
// for.
void UIScript::TutorialPannelMethodDrift() {
  instruct("tap the brake to start drifting");
  playTutorial();
  if (auto& pedals = TutorialPedals::instance) {
    pedals->DeActiveGas();
    pedals->ButtonOff();
    pedals->BrakeButton();
  }
}

// Calls ButtonOff with no pedal after it, since this message asks for no input. The panel is not
// hidden here; GameOver does that.
void UIScript::FinishTheTutorial() {
  instruct("perfect ! you finish the tutorial !");
  playTutorial();
  if (auto& pedals = TutorialPedals::instance) pedals->ButtonOff();
}

void UIScript::ActiveGas() {
  if (auto& pedals = TutorialPedals::instance) pedals->ActiveGas();
}

void UIScript::ActiveBrake() {
  if (auto& pedals = TutorialPedals::instance) pedals->ActiveBrake();
}
