#include "platform/app/EngineSystems.h"

namespace sb {

void installEngineSystems(World& /*world*/, const EngineConfig& /*config*/) {
  // One line a system, in the order their stages must run.
}

}  // namespace sb
