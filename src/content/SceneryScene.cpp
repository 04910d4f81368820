/*
 * Fills the space below the road with clouds, islands and loose rocks. The meshes are made once
 * and shared by the pieces, whose places, turns and sizes come from a hash instead of a random
 * generator. Each piece hangs under one root, and its home is handed to the SceneryDrift there,
 * which has the camera and tile size set first.
 */
#include "content/SceneryScene.h"

#include <array>
#include <cmath>
#include <memory>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "track/SceneryDrift.h"

namespace content {
namespace {

using sb::MeshBuilder;
using sb::Vec3;
using sb::Vec4;

constexpr Vec4 kCloud{0.97f, 0.98f, 1.0f, 1.0f};
constexpr Vec4 kRock{0.5f, 0.45f, 0.43f, 1.0f};
constexpr Vec4 kGrass{0.45f, 0.7f, 0.36f, 1.0f};
constexpr Vec4 kLeaves{0.22f, 0.52f, 0.32f, 1.0f};
// Homes span 0 up to this on x and z, and the drift gets the same value, so spread and tile stay
// in step.
constexpr float kTile = 320.0f;

// An island is split into rock, grass and trees because a renderer here takes one colour.
struct Shapes {
  std::shared_ptr<const sb::Mesh> cloud, rock, grass, trees, boulder;
};

// Built on the first call and kept for the program's life, so rebuilding the scene reuses the same
// meshes.
const Shapes& shapes() {
  static const Shapes s = [] {
    Shapes out;
    // A cloud: overlapping rounded blocks, flat underneath.
    MeshBuilder cloud;
    cloud.box({0, 0, 0}, {14, 3, 8}, 1.2f)
        .box({-4, 1.6f, 0.5f}, {6, 4, 5}, 1.5f)
        .box({2.5f, 2.2f, -0.5f}, {7, 5, 6}, 1.8f)
        .box({6.5f, 0.8f, 1}, {4, 3, 4}, 1.2f);
    out.cloud = cloud.build(0.0f);
    // An island: a rock tapering down to a point, a grass cap, three trees.
    out.rock = MeshBuilder()
                   .taper({0, -5, 0}, {3, 2.5f}, {14, 11}, 10, 0.5f)
                   .taper({1, -12, -0.5f}, {0.6f, 0.6f}, {3, 2.5f}, 4, 0.0f)
                   .build(0.0f);
    out.grass = MeshBuilder().box({0, 0.3f, 0}, {14.4f, 0.8f, 11.4f}, 0.3f).build(0.0f);
    MeshBuilder trees;
    const Vec3 spots[] = {{-3, 0, -2}, {2.5f, 0, 2}, {4, 0, -3}};
    for (const Vec3& t : spots) {
      trees.box(t + Vec3(0, 1.2f, 0), {0.5f, 1.6f, 0.5f}, 0.05f);
      trees.taper(t + Vec3(0, 3.0f, 0), {3.0f, 3.0f}, {0.2f, 0.2f}, 3.0f);
      trees.taper(t + Vec3(0, 4.8f, 0), {2.2f, 2.2f}, {0.1f, 0.1f}, 2.4f);
    }
    out.trees = trees.build(0.0f);
    out.boulder = MeshBuilder()
                      .taper({0, 0, 0}, {3.5f, 3}, {2.2f, 2.6f}, 2.4f, 0.4f)
                      .taper({0, -2, 0.2f}, {0.8f, 0.6f}, {3.5f, 3}, 1.8f)
                      .build(0.0f);
    return out;
  }();
  return s;
}

// A small spread of the tile's pieces, the same every run: a hash of the piece's number.
float spreadOf(int i, int salt) {
  // Unsigned arithmetic wraps, so the large products are well defined. The remainder gives 0 to
  // 0.9999, never 1. A different salt gives the same piece an unrelated value.
  unsigned x = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x % 10000u) / 10000.0f;
}

sb::GameObject& piece(sb::World& world, sb::GameObject& root, const char* name,
                      const std::shared_ptr<const sb::Mesh>& mesh, const Vec4& color) {
  sb::GameObject& o = world.createObject(name, &root);
  auto& r = o.addComponent<sb::MeshRenderer>(mesh, color);
  r.castsShadow = false;
  return o;
}

}  // namespace

void buildScenery(sb::World& world) {
  sb::GameObject& root = world.createObject("Scenery");
  auto& drift = root.addComponent<SceneryDrift>();
  // Looked up once, so the tagged camera must exist before this runs.
  drift.camera = world.findWithTag("MainCamera");
  drift.tile = kTile;
  const Shapes& s = shapes();
  auto place = [&](sb::GameObject& o, Vec3 home, float yaw, float scale) {
    o.transform().setLocalRotation(sb::eulerDegrees(0.0f, yaw, 0.0f));
    o.transform().setLocalScale(Vec3(scale));
    // No position is set here; the home goes to the drift instead.
    drift.pieces.push_back({&o, home});
  };
  // The sea of clouds: spread over the tile, 55 to 75 below the camera.
  for (int i = 0; i < 26; ++i) {
    // Salts 1 to 5 serve the clouds, 11 to 15 the islands and 21 to 25 the rocks, so the groups
    // don't repeat each other's pattern. Raising a count leaves the existing pieces where they
    // were.
    const Vec3 home(spreadOf(i, 1) * kTile, -55.0f - 20.0f * spreadOf(i, 2),
                    spreadOf(i, 3) * kTile);
    place(piece(world, root, "Cloud", s.cloud, kCloud), home, spreadOf(i, 4) * 360.0f,
          1.0f + 1.2f * spreadOf(i, 5));
  }
  // Islands between the clouds, and rocks floating nearer the road.
  for (int i = 0; i < 9; ++i) {
    const Vec3 home(spreadOf(i, 11) * kTile, -40.0f - 25.0f * spreadOf(i, 12),
                    spreadOf(i, 13) * kTile);
    sb::GameObject& island = piece(world, root, "Island", s.rock, kRock);
    // Grass and trees are children of the rock, so they take its turn and scale and only the rock
    // is registered with the drift.
    piece(world, island, "Grass", s.grass, kGrass);
    piece(world, island, "Trees", s.trees, kLeaves);
    place(island, home, spreadOf(i, 14) * 360.0f, 0.8f + 0.8f * spreadOf(i, 15));
  }
  for (int i = 0; i < 14; ++i) {
    // Heights run from -14 down to almost -30: a spread of 0.5 gives -22.
    const Vec3 home(spreadOf(i, 21) * kTile, -14.0f - 16.0f * spreadOf(i, 22),
                    spreadOf(i, 23) * kTile);
    place(piece(world, root, "Rock", s.boulder, kRock), home, spreadOf(i, 24) * 360.0f,
          0.7f + 1.3f * spreadOf(i, 25));
  }
}

}  // namespace content
