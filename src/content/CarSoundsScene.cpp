#include "content/CarSoundsScene.h"

#include "audio/DrfitSound.h"
#include "audio/EngineSounds.h"
#include "audio/SoundEffects.h"
#include "content/CarSoundClips.h"
#include "content/Style.h"
#include "content/Widgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "run/GameScript.h"
#include "vehicle/DriftController.h"

namespace content {
namespace {

using widgets::at;
using widgets::label;

// The drift controller sizes its panel by the panel's scale, 0.2 at rest; the canvas lays out
// by placement size, so this turns the scale into a size and a font size every frame.
class PanelScaleToSize : public sb::Component {
 public:
  sb::Vec2 restingSize{0.0f};
  float restingFont = 0.0f;
  sb::Ref<sb::Text> text;

 protected:
  void onLateUpdate() override {
    const float grown = transform().localScale().x / 0.2f;
    if (auto* layout = gameObject().getComponent<sb::RectLayout>())
      layout->size = restingSize * grown;
    if (text) text->fontSize = restingFont * grown;
  }
};

sb::Text& buildDriftPanel(sb::World& world, sb::GameObject& canvas, DriftController& drift) {
  const sb::Vec2 size{360, 64};
  const float font = 46.0f;
  // Under the score line, where the eye already is while driving.
  sb::GameObject& panel = at(world, drifthud::kDriftPanel, canvas, {0.5f, 0.0f}, {0, 128}, size);
  panel.transform().setLocalScale(sb::Vec3(0.2f));
  sb::GameObject& score = world.createObject(drifthud::kDriftScore, &panel);
  score.addComponent<sb::RectLayout>().stretch();
  sb::Text& text = label(score, "", font, sb::Anchor::MiddleCenter, drift.textColor);
  auto& scaler = panel.addComponent<PanelScaleToSize>();
  scaler.restingSize = size;
  scaler.restingFont = font;
  scaler.text = text;
  drift.DriftPanel = panel;
  return text;
}

// A chip like the coin balance's, in the opposite corner.
sb::Text& buildDriftTotal(sb::World& world, sb::GameObject& canvas) {
  sb::GameObject& chip =
      at(world, drifthud::kDriftTotal, canvas, {0.0f, 0.0f}, {130, 28}, {220, 60});
  style::panel(chip, {220, 60});
  label(at(world, "DriftCaption", chip, {0.0f, 0.5f}, {16, 0}, {90, 40}), "DRIFT", 22.0f,
        sb::Anchor::MiddleLeft, {1.0f, 0.55f, 0.45f, 1.0f});
  sb::Text& count = label(at(world, "DriftCount", chip, {1.0f, 0.5f}, {-18, 0}, {100, 50}), "0",
                          36.0f, sb::Anchor::MiddleRight, {1.0f, 1.0f, 1.0f, 1.0f});
  count.bold = true;
  return count;
}

}  // namespace

void buildCarSounds(sb::World& world) {
  sb::GameObject& engineObject = world.createObject("EngineSounds");
  auto& engineSource = engineObject.addComponent<sb::AudioSource>();
  engineSource.loop = true;
  engineSource.volume = kEngineOnVolume;
  engineObject.addComponent<EngineSounds>().MusicSource2 = engineSource;
  if (sb::GameObject* runObject = world.find("GameScript"))
    if (auto* run = runObject->getComponent<GameScript>()) run->Engine = engineClip();

  // Not looping: when a long drift outlasts the drift clip, the finishing clip takes over.
  sb::GameObject& driftObject = world.createObject("DrfitSound");
  auto& driftSource = driftObject.addComponent<sb::AudioSource>();
  driftSource.volume = kDriftOnVolume;
  auto& driftSound = driftObject.addComponent<DrfitSound>();
  driftSound.Drift = driftClip();
  driftSound.DriftFinish = driftFinishClip();
  driftSound.MusicSource = driftSource;

  auto& drift = world.createObject("DriftController").addComponent<DriftController>();
  drift.textColor = {1.0f, 0.93f, 0.55f, 1.0f};
  if (sb::GameObject* canvas = world.find("Canvas")) {
    drift.DriftScore = buildDriftPanel(world, *canvas, drift);
    drift.PlayerRefsDrift = buildDriftTotal(world, *canvas);
  }
}

}  // namespace content
