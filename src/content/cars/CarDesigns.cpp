#include "content/cars/Cars.h"

namespace content {

namespace {

// Pull grows with the acceleration rating and a little with top speed; the cap of the car
// controller keeps every car at the same top speed on the road.
constexpr float pull(int acc, int top) {
  return 230.0f + 35.0f * static_cast<float>(acc - 1) + 10.0f * static_cast<float>(top - 1);
}

constexpr std::array<CarDesign, kCarCount> kDesigns = {{
    {"Pebble", 1, 1, {0.93f, 0.93f, 0.90f, 1}, 950.0f, pull(1, 1)},
    {"Sidewinder", 1, 1, {0.95f, 0.55f, 0.10f, 1}, 1000.0f, pull(1, 1)},
    {"Kestrel", 3, 1, {0.20f, 0.55f, 0.95f, 1}, 1000.0f, pull(3, 1)},
    {"Bramble", 2, 2, {0.35f, 0.70f, 0.30f, 1}, 1000.0f, pull(2, 2)},
    {"Tinker", 3, 2, {0.95f, 0.85f, 0.20f, 1}, 1000.0f, pull(3, 2)},
    {"Quill", 4, 3, {0.60f, 0.30f, 0.80f, 1}, 1000.0f, pull(4, 3)},
    {"Marten", 4, 2, {0.85f, 0.20f, 0.25f, 1}, 1000.0f, pull(4, 2)},
    {"Tailspin", 5, 4, {0.10f, 0.80f, 0.75f, 1}, 1000.0f, pull(5, 4)},
    {"Solano", 5, 3, {0.90f, 0.40f, 0.55f, 1}, 1050.0f, pull(5, 3)},
    {"Vireo", 5, 4, {0.25f, 0.30f, 0.35f, 1}, 1050.0f, pull(5, 4)},
    {"Halcyon", 5, 5, {0.15f, 0.35f, 0.75f, 1}, 1050.0f, pull(5, 5)},
    {"Slipstream", 5, 5, {0.98f, 0.98f, 0.98f, 1}, 1050.0f, pull(5, 5)},
    {"Corvid", 5, 5, {0.12f, 0.12f, 0.14f, 1}, 1050.0f, pull(5, 5)},
    {"Ember", 6, 5, {0.95f, 0.30f, 0.05f, 1}, 1100.0f, pull(6, 5)},
    {"Glacier", 6, 5, {0.70f, 0.90f, 0.98f, 1}, 1100.0f, pull(6, 5)},
    {"Sovereign", 5, 6, {0.80f, 0.65f, 0.20f, 1}, 1100.0f, pull(5, 6)},
    {"Harrier", 6, 6, {0.75f, 0.10f, 0.10f, 1}, 1100.0f, pull(6, 6)},
    {"Nimbus", 6, 6, {0.55f, 0.60f, 0.68f, 1}, 1100.0f, pull(6, 6)},
    {"Vesper", 6, 6, {0.35f, 0.10f, 0.45f, 1}, 1100.0f, pull(6, 6)},
    {"Zenith", 6, 6, {0.10f, 0.60f, 0.25f, 1}, 1150.0f, pull(6, 6)},
    {"Aurum", 6, 6, {0.95f, 0.75f, 0.10f, 1}, 1150.0f, pull(6, 6)},
}};

}  // namespace

const CarDesign& carDesign(int index) { return kDesigns.at(static_cast<std::size_t>(index)); }

}  // namespace content
