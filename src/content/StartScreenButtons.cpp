/*
 * Compares the run's state each frame with the one last applied, and switches the panel's direct
 * children only when it changes.
 */
#include "content/StartScreenButtons.h"

#include "platform/core/GameObject.h"
#include "run/GameScript.h"

namespace content {

void StartScreenButtons::onUpdate() {
  const bool running = GameScript::instance && GameScript::instance->gameStart;
  if (running == hidden_) return;
  hidden_ = running;
  sb::GameObject& panel = gameObject();
  for (std::size_t i = 0; i < panel.childCount(); ++i) panel.child(i).setActive(!running);
}

}  // namespace content
