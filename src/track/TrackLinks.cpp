#include "track/TrackLinks.h"

namespace tracklinks {

// Not built yet: CarSelect.TutorialMode (switch to car 0 for the tutorial track).
void carTutorialMode(sb::World&) {}

}  // namespace tracklinks
