#include "content/cars/Cars.h"

namespace content {

namespace {

// Pull grows with the acceleration rating and a little with top speed; the cap of the car
// controller keeps every car at the same top speed on the road. It is given per unit of mass
// (car 0's 950 as the unit), or the heavier bodies of the later cars would undo their ratings.
constexpr CarDesign car(const char* name, int acc, int top, sb::Vec4 paint, float mass) {
  const float pull =
      230.0f + 35.0f * static_cast<float>(acc - 1) + 10.0f * static_cast<float>(top - 1);
  return {name, acc, top, paint, mass, pull * (mass / 950.0f)};
}

constexpr std::array<CarDesign, kCarCount> kDesigns = {{
    car("Pebble", 1, 1, {0.93f, 0.93f, 0.90f, 1}, 950.0f),
    car("Sidewinder", 1, 1, {0.95f, 0.55f, 0.10f, 1}, 1000.0f),
    car("Kestrel", 3, 1, {0.20f, 0.55f, 0.95f, 1}, 1000.0f),
    car("Bramble", 2, 2, {0.35f, 0.70f, 0.30f, 1}, 1000.0f),
    car("Tinker", 3, 2, {0.95f, 0.85f, 0.20f, 1}, 1000.0f),
    car("Quill", 4, 3, {0.60f, 0.30f, 0.80f, 1}, 1000.0f),
    car("Marten", 4, 2, {0.85f, 0.20f, 0.25f, 1}, 1000.0f),
    car("Tailspin", 5, 4, {0.10f, 0.80f, 0.75f, 1}, 1000.0f),
    car("Solano", 5, 3, {0.90f, 0.40f, 0.55f, 1}, 1050.0f),
    car("Vireo", 5, 4, {0.25f, 0.30f, 0.35f, 1}, 1050.0f),
    car("Halcyon", 5, 5, {0.15f, 0.35f, 0.75f, 1}, 1050.0f),
    car("Slipstream", 5, 5, {0.98f, 0.98f, 0.98f, 1}, 1050.0f),
    car("Corvid", 5, 5, {0.12f, 0.12f, 0.14f, 1}, 1050.0f),
    car("Ember", 6, 5, {0.95f, 0.30f, 0.05f, 1}, 1100.0f),
    car("Glacier", 6, 5, {0.70f, 0.90f, 0.98f, 1}, 1100.0f),
    car("Sovereign", 5, 6, {0.80f, 0.65f, 0.20f, 1}, 1100.0f),
    car("Harrier", 6, 6, {0.75f, 0.10f, 0.10f, 1}, 1100.0f),
    car("Nimbus", 6, 6, {0.55f, 0.60f, 0.68f, 1}, 1100.0f),
    car("Vesper", 6, 6, {0.35f, 0.10f, 0.45f, 1}, 1100.0f),
    car("Zenith", 6, 6, {0.10f, 0.60f, 0.25f, 1}, 1150.0f),
    car("Aurum", 6, 6, {0.95f, 0.75f, 0.10f, 1}, 1150.0f),
}};

}  // namespace

const CarDesign& carDesign(int index) { return kDesigns.at(static_cast<std::size_t>(index)); }

}  // namespace content
