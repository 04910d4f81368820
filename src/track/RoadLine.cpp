#include "track/RoadLine.h"

#include "platform/core/GameObject.h"

sb::Vec3 RoadLine::worldPoint(std::size_t lane, std::size_t i) const {
  return sb::Vec3(transform().localToWorld() * sb::Vec4((*lanes)[lane][i], 1.0f));
}
