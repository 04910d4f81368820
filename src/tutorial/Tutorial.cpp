/*
 * Stores 1 under the tutorial key, which Spawner::onStart reads.
 */
#include "tutorial/Tutorial.h"

#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"

void Tutorial::StartTutorial() { store().setInt(keys::Tutorial, 1); }
