#pragma once

#include <memory>

#include "platform/ui/Sprite.h"

namespace content {

// The face of the fortune wheel at a level (1 to 5): twelve 30-degree sectors, sector k centred
// 30·k degrees clockwise from the top, so that the wheel turned by an angle shows under the
// top pointer the sector the wheel pays for that angle. Prize sectors carry their prize,
// written along the radius; bust sectors a cross.
std::shared_ptr<const sb::Sprite> wheelFace(int level);

}  // namespace content
