#include "achievements/main/AchievementsControl.h"
#include "content/AdvertScreen.h"
#include "content/CarSoundsScene.h"
#include "content/CoinsScene.h"
#include "content/DailyButton.h"
#include "content/LightingScene.h"
#include "content/PausePanel.h"
#include "content/RunHud.h"
#include "content/SceneryScene.h"
#include "content/Scenes.h"
#include "content/SetPieceCamera.h"
#include "content/SettingsPanel.h"
#include "content/WheelWindow.h"
#include "content/achievements/AchievementsUi.h"
#include "content/cars/Cars.h"
#include "content/road/RoadLayout.h"
#include "content/road/RoadTemplates.h"
#include "effects/CameraShake.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "run/BallController.h"
#include "run/CameraFollow.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"
#include "track/Spawner.h"
#include "vehicle/CarSelect.h"
#include "vehicle/WheelColliderController.h"

namespace content {

// Scene 0, the endless run. Objects are created in the start order the game relies on:
//   1. the run controller, which seeds the first-start keys;
//   2. the achievements control, whose first run restores the records (and, once per launch,
//      reloads this scene) before any other first run asks about an achievement;
//   3. the score manager, which reads the coin balance and the platform total when it first runs;
//   4. the car spawner, which shows the selected car and points the camera, the wheel
//      component, the lighting and the score manager at it;
//   5. the wheel component, once the car spawner has given it the shown car's wheels;
//   6. the track spawner, after the car spawner (it switches the car for the tutorial), which
//      lays the opening stretch or the tutorial track when it first runs;
//   7. the follow camera, which takes its offset from the car the spawner chose;
//   8. the lighting, after the car spawner, since a run that starts at night switches on the
//      headlight the spawner gave it (SetDay also seeds "total", which the score manager has
//      already read: on a first start its run begins from a platform total of 0);
//   9. the HUD, which fills the start screen, with the tutorial's pedals and instruction panel;
//  10. the music player, the song starter and the settings panel, whose first runs read the
//      "choosensong" and "sfx" the run controller has seeded by then.
// The 21 cars are built hidden; a car's components are created when the spawner shows it.
namespace {

// A high chase view from behind and to the left of the zig-zag's overall heading (+x, -z), and
// the sun over the player's shoulder.
void buildRunCamera(sb::World& world) {
  const sb::Vec3 car = road::kCarStart;
  const sb::Vec3 eye = car + sb::Vec3(-6.0f, 8.5f, 6.5f);
  sb::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPositionAndRotation(
      eye, glm::quatLookAtLH(glm::normalize(car + sb::Vec3(3.0f, 0.0f, -3.0f) - eye),
                             sb::Vec3(0, 1, 0)));
  camera.addComponent<sb::Camera>().fieldOfView = 50.0f;
  camera.addComponent<CameraFollow>();
  camera.addComponent<CameraShake>();

  sb::GameObject& sun = world.createObject("Sun");
  lightTheDay(world, sun.addComponent<sb::Light>());
  if (auto* renderer = world.system<sb::Renderer>()) {
    renderer->settings.fog = true;
    renderer->settings.fogStart = 35.0f;
    renderer->settings.fogEnd = 140.0f;
  }
}

}  // namespace

// First runs go in creation order, and that order matters here:
//   1. the run controller seeds the store's missing keys, and the achievements control restores
//      its records, before anything reads them;
//   2. the score manager resets the run and takes the stored balances;
//   3. the car spawner shows the chosen car and points the camera, the wheel component, the
//      lighting and the score manager at it, before the track spawner, whose tutorial track
//      switches to car 0;
//   4. the track spawner lays the opening stretch (or the tutorial track);
//   5. the camera takes its offset from the car, the lighting starts in the stored day or night
//      (after the car spawner, since a run that starts at night switches the car's light on at
//      once), then the HUD fills the start screen.
void buildRunScene(sb::World& world) {
  auto& run = world.createObject("GameScript").addComponent<GameScript>();
  auto& achievements = world.createObject("AchievementsControl")
                           .addComponent<Laurelite::Main::AchievementsControl>();
  world.createObject("ScoreManager").addComponent<ScoreManager>();
  auto& carSelect = world.createObject("CarSelect").addComponent<CarSelect>();
  sb::GameObject& carRoot = world.createObject("Cars");
  carRoot.transform().setPositionAndRotation(road::kCarStart + sb::Vec3(0.0f, 0.8f, 0.0f),
                                             sb::eulerDegrees(0.0f, 90.0f, 0.0f));
  const std::vector<sb::GameObject*> cars = buildCars(world, carRoot);
  for (int i = 0; i < kCarCount; ++i) {
    cars[i]->addComponent<BallController>();
    carSelect.CarArray[i] = cars[i];
  }
  auto& wheels =
      world.createObject("WheelColliderController").addComponent<WheelColliderController>();

  sb::GameObject& spawnerObject = world.createObject("Spawner");
  spawnerObject.transform().setPosition(road::kSpawnerPosition);
  auto& spawner = spawnerObject.addComponent<Spawner>();
  road::roadKit().fill(spawner);
  // The tutorial block: a barrier ahead of the start, up until the first tap of a tutorial run.
  sb::GameObject& block = world.createObject("Block");
  block.transform().setPosition(road::kCarStart + sb::Vec3(3.5f, 0.75f, 0.0f));
  block.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(0.5f, 1.5f, road::kRoadWidth));
  block.addComponent<sb::MeshRenderer>(road::blockMesh(), sb::Vec4(0.9f, 0.9f, 0.9f, 1.0f));
  block.setActive(false);
  spawner.Block = block;

  buildRunCamera(world);
  buildLighting(world);
  buildScenery(world);
  buildSetPieceCamera(world);
  spawner.TutorialPannel = buildRunHud(world, run, carSelect, wheels).TutorialPannel;
  buildAchievementsUi(world, *run.OtherPannel, achievements);
  buildDailyButton(world, *run.OtherPannel);
  buildWheelWindow(world, *run.OtherPannel);
  buildCoins(world);
  run.LevelCount = 0;
  buildCarSounds(world);
  buildAdvertBridge(world);
  buildSoundSettings(world, run);
  buildPauseMenu(world, *run.OtherPannel);
}

}  // namespace content
