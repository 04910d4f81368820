#pragma once

#include "platform/core/Component.h"

// The four pedals of the tutorial run: which are shown, which take touches, which carry a
// highlight, and the freeze that holds the game still until the player presses a pedal. While a
// turn is asked for, letting go of the gas or of the named arrow freezes the game again.
class TutorialPedals : public sb::Component {
 public:
  // Each pedal takes its touches through the image widgets of its children 0 and 1.
  sb::Ref<sb::GameObject> Gas, Brake, Left, Right;
  sb::Ref<sb::GameObject> GasP, BrakeP, LeftP, RightP;
  static sb::Ref<TutorialPedals> instance;
  bool turning_right = false;
  bool turning_left = false;
  bool final = false;

  void ActiveAllButtons();
  // Takes the pedals and their highlights off the screen, for the game-over panel.
  void HideAll();
  void DeActiveAll();
  void ActiveGas();
  void ActiveBrake();
  void ActiveLeft();
  void ActivRight();
  void DeActiveGas();
  void DeActiveBrake();
  void DeActiveLeft();
  void DeActivRight();
  void GasButton();
  void BrakeButton();
  void LeftButton();
  void RightButton();
  void ButtonOff();
  void ButtonPressed();
  void ButtonRelased();
  void NoTurn();

  // Whether a pedal takes touches now: the scene's key bindings ask, so that a key cannot press
  // a pedal a finger could not.
  static bool takesTouches(const sb::GameObject& pedal);

 protected:
  void onCreate() override;
  void onLateUpdate() override;
};
