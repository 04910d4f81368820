#include "achievements/main/AchievementsControl.h"
#include "content/Scenes.h"
#include "content/achievements/AchievementsUi.h"
#include "content/road/RoadLayout.h"
#include "content/road/RoadTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "track/Spawner.h"

namespace content {

// Scene 0, the endless run. Objects are created in the start order the game relies on:
//   1. the run controller, which seeds the first-start keys;
//   2. the achievements control, whose first run restores the records (and, once per launch,
//      reloads this scene) before any other first run asks about an achievement;
//   3. the score manager, which reads the coin balance and the platform total when it first runs;
//   4. (to come) the lighting's seeding, and the car spawner before the lighting;
//   5. the track spawner, after the car spawner (it switches the car for the tutorial), which
//      lays the opening stretch or the tutorial track when it first runs;
//   6. (to come) the camera and the HUD.
void buildRunScene(sb::World& world) {
  auto& run = world.createObject("GameScript").addComponent<GameScript>();
  auto& achievements = world.createObject("AchievementsControl")
                           .addComponent<Laurelite::Main::AchievementsControl>();
  world.createObject("ScoreManager").addComponent<ScoreManager>();

  sb::GameObject& spawnerObject = world.createObject("Spawner");
  spawnerObject.transform().setPosition(road::kSpawnerPosition);
  auto& spawner = spawnerObject.addComponent<Spawner>();
  road::makeRoadKit().fill(spawner);
  // The tutorial block: a barrier ahead of the start, up until the first tap of a tutorial run.
  sb::GameObject& block = world.createObject("Block");
  block.transform().setPosition(road::kCarStart + sb::Vec3(3.5f, 0.75f, 0.0f));
  block.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(0.5f, 1.5f, road::kRoadWidth));
  block.addComponent<sb::MeshRenderer>(road::blockMesh(), sb::Vec4(0.9f, 0.9f, 0.9f, 1.0f));
  block.setActive(false);
  spawner.Block = block;

  sb::GameObject& hud = world.createObject("Canvas");

  sb::GameObject& level = world.createObject("Level", &hud);
  level.addComponent<sb::Text>();
  level.setActive(false);
  sb::GameObject& otherPannel = world.createObject("OtherPannel", &hud);
  sb::GameObject& settings = world.createObject("SettingsButton", &hud);

  buildAchievementsUi(world, otherPannel, achievements);

  run.Level = level;
  run.OtherPannel = otherPannel;
  run.SettingsButton = settings;
  run.LevelCount = 0;
}

void buildGalleryScene(sb::World& world) { world.createObject("Gallery"); }

}  // namespace content
