/*
 * Reads the stored spin count once at start, then either hides the badge or writes the number into
 * its text.
 */
#include "extras/Alerts.h"

#include <string>

#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

void Alerts::onStart() {
  const int spins = store().getInt(keys::wheelspin);
  if (spins <= 0) {
    if (Alert) Alert->setActive(false);
    return;
  }
  if (AlertText)
    if (auto* text = AlertText->getComponent<sb::Text>()) text->text = std::to_string(spins);
}
