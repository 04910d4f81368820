/*
 * Adds the replay button to a panel and ties its click to the world's replay player.
 */
#include "content/ReplayButton.h"

#include "autopilot/ReplayPlayer.h"
#include "content/HudNames.h"
#include "content/Widgets.h"

namespace content {

void buildReplayButton(sb::World& world, sb::GameObject& panel) {
  // The click handler outlives this call, so it keeps a pointer to the world, which must outlive
  // the button, and looks the player up on each click.
  sb::World* w = &world;
  sb::GameObject& replay = widgets::button(world, panel,
                                           {hud::kReplayButton,
                                            "REPLAY",
                                            {1.0f, 0.0f},
                                            {-24, 312},
                                            {170, 64},
                                            {0.85f, 0.55f, 0.1f, 0.9f},
                                            30.0f,
                                            {}},
                                           {}, {}, [w] {
                                             if (auto* player = w->system<ReplayPlayer>())
                                               player->playLastRun(*w);
                                           });
  // Decided once, at build time: a player added later does not reveal the button.
  replay.setActive(world.system<ReplayPlayer>() != nullptr);
}

}  // namespace content
