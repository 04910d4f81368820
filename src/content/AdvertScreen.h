#pragma once

#include "platform/core/World.h"

namespace content {

// The advert bridge with the house advert it draws over everything. Both scenes carry one; the
// first of a launch stays for the whole launch and the later copies stand aside.
void buildAdvertBridge(sb::World& world);

}  // namespace content
