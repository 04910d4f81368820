#pragma once

#include <array>
#include <vector>

#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace content {

inline constexpr int kCarCount = 21;

// The designer values of one car of the gallery.
struct CarDesign {
  const char* name;
  int acc;  // gallery ratings, 1 to 6: quicker cars pull harder within the same speed cap
  int top;
  sb::Vec4 paint;
  float mass;
  float motorForce;
};

const CarDesign& carDesign(int index);

// One car object, laid out as the car spawner and the lighting expect:
//   child 0 "Body"            chassis colliders and the painted body;
//   child 1 "WheelColliders"  children 0..3: back right, back left, front right, front left;
//   child 2 "Wheels"          the visible wheels, in the same order, moved by the controller;
//   child 3 "Headlight"       hidden until night;
//   child 4 "BrakeLights"     two lights the wheel component can brighten.
// A gallery car is kinematic, keeps its wheel models' own rotation and stands on its display.
sb::Template carTemplate(int index, bool gallery = false);

// All 21 cars in gallery order under `parent`, placed at its origin and hidden: the car spawner
// shows the one being driven.
std::vector<sb::GameObject*> buildCars(sb::World& world, sb::GameObject& parent);
// Starts building the 21 cars' bodies on a thread of their own, for buildCars to find made.
void startBuildingCarBodies();

}  // namespace content
