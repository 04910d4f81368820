#include "achievements/main/AchievementsControl.h"
#include "content/Scenes.h"
#include "content/achievements/AchievementsUi.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"

namespace content {

// Scene 0, the endless run. Objects are created in the start order the game relies on:
//   1. the run controller, which seeds the first-start keys;
//   2. the achievements control, whose first run restores the records (and, once per launch,
//      reloads this scene) before any other first run asks about an achievement;
//   3. (to come) the lighting's seeding, the score manager, the car spawner before the lighting,
//      the track spawner, the camera and the HUD.
void buildRunScene(sb::World& world) {
  auto& run = world.createObject("GameScript").addComponent<GameScript>();
  auto& achievements = world.createObject("AchievementsControl")
                           .addComponent<Laurelite::Main::AchievementsControl>();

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
