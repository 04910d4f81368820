#pragma once

// Scene 0 on a normal (post-tutorial) run, its store prepared before the load, with the lighting
// components and what they change at hand.

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "lighting/HudTint.h"
#include "lighting/LightSettings.h"
#include "lighting/SetDay.h"
#include "platform/animation/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "run/UIScript.h"
#include "vehicle/CarSelect.h"

namespace lighttest {

struct LitRun {
  using Keys = std::initializer_list<std::pair<const char*, int>>;
  explicit LitRun(Keys stored = {}) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    for (const auto& [key, value] : stored) t.store().setInt(key, value);
    t.loadScene(content::kRunScene);
  }

  LightSettings& night() { return *LightSettings::instance; }
  SetDay& day() { return *SetDay::instance; }
  sb::RenderSettings& look() { return t.world.system<sb::Renderer>()->settings; }
  sb::Vec3 ambient() { return look().ambientColor; }
  sb::Light& sun() { return *t.world.find("Sun")->getComponent<sb::Light>(); }
  sb::GameObject& shownCar() {
    return *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
  }
  sb::GameObject& headlight() { return shownCar().child(3); }

  // The eight texts the lighting colours, the in-run score line first.
  static std::vector<sb::Text*> hudTexts() {
    UIScript& h = *UIScript::instance;
    return {h.inGameScore.get(),
            h.GameOverr.get(),
            h.GameOverrScore.get(),
            h.GameOverrScoreText.get(),
            h.score.get(),
            h.scoreText.get(),
            h.highScoreCurrent.get(),
            h.highScoreGlobalText.get()};
  }

  // The eight texts' colours, to compare after a switch: those on a plate of the HUD's keep
  // theirs, the others (the score line) take `lit`.
  // Every HUD text, the score line too, sits on a plate: the hour's tint leaves them as they are.
  static void expectUntinted(const std::vector<sb::Vec4>& before) {
    const std::vector<sb::Text*> texts = hudTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(lighting::onPlate(*texts[i])) << i;
      EXPECT_EQ(texts[i]->color, before[i]) << i << " keeps its colour on its plate";
    }
  }
  static std::vector<sb::Vec4> hudColours() {
    std::vector<sb::Vec4> colours;
    for (sb::Text* text : hudTexts()) colours.push_back(text->color);
    return colours;
  }

  // Whether one of the object's animators has `state` as its state (playing or held at its end).
  static bool played(const sb::GameObject* object, std::string_view state) {
    for (const auto& c : object->components())
      if (auto* a = dynamic_cast<const sb::Animator*>(c.get()); a && a->currentState() == state)
        return true;
    return false;
  }
  bool sunPlayed(std::string_view state) { return played(t.world.find("Sun"), state); }
  bool cameraPlayed(std::string_view state) {
    return played(t.world.findWithTag("MainCamera"), state);
  }

  sbtest::TestWorld t;
};

inline sb::Vec3 rgb(const sb::Vec4& c) { return sb::Vec3(c); }

}  // namespace lighttest
