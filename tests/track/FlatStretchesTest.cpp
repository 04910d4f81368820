// The road's colliders: boxes under its straight, level stretches and a mesh for the rest, which
// together must be the very surface that is drawn and that the road checks measure.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using road::Piece;

// Each piece placed turned and raised, so that the boxes' frames are checked against the piece's.
TEST(FlatStretches, EveryPieceIsSolidExactlyWhereItsSurfaceLies) {
  const road::RoadKit kit = road::makeRoadKit();
  const sb::Quat turned = glm::angleAxis(0.5f, sb::Vec3(0, 1, 0));
  const sb::Vec3 at(3.0f, 1.0f, -2.0f);
  for (int i = 0; i < road::kPieceCount; ++i) {
    const auto piece = static_cast<Piece>(i);
    const std::string name = road::nameOf(piece);
    const road::PieceShape shape = road::buildPiece(piece);
    sbtest::TestWorld t;
    t.world.instantiate(kit[piece], at, turned);
    t.stepFrames(1);
    auto& physics = *t.world.system<sb::PhysicsWorld>();
    const sb::Mesh& m = *shape.surface;
    int missed = 0;
    for (std::size_t k = 0; k + 2 < m.indices.size(); k += 3) {
      const sb::Vec3 a = m.positions[m.indices[k]], b = m.positions[m.indices[k + 1]],
                     c = m.positions[m.indices[k + 2]];
      const sb::Vec3 cross = glm::cross(b - a, c - a);
      if (glm::length(cross) < 1e-6f) continue;
      // Wound to face the side the car drives on; a point a little in from a corner and the
      // middle, both seen from just above.
      const sb::Vec3 up = turned * glm::normalize(cross);
      for (const sb::Vec3& local : {(a + b + c) / 3.0f, a * 0.9f + (b + c) * 0.05f}) {
        const sb::Vec3 p = at + turned * local;
        sb::RaycastHit hit;
        const bool found = physics.raycast(p + up * 0.25f, -up, 0.5f, &hit);
        if (!found || std::abs(hit.distance - 0.25f) > 2e-3f || glm::dot(hit.normal, up) < 0.999f) {
          if (!missed)
            ADD_FAILURE() << name << " found " << found << " d " << hit.distance << " n "
                          << glm::dot(hit.normal, up) << " at " << local.x << " " << local.y << " "
                          << local.z << " " << (hit.object ? hit.object->name() : "");
          ++missed;
        }
      }
    }
    EXPECT_EQ(missed, 0) << name;
  }
}

// A straight is a box and no triangles; the pieces with long level stretches (the jump's run-up,
// the drift zone's, the fork's) are boxes there and a mesh elsewhere; a bend keeps its mesh.
TEST(FlatStretches, StraightsAreBoxesAndBendsKeepTheirMesh) {
  const road::RoadKit kit = road::makeRoadKit();
  struct Expect {
    Piece piece;
    bool mesh, boxes;
  };
  for (const Expect& e :
       {Expect{Piece::HorizontalPlatform, false, true},
        Expect{Piece::VerticalPlatform, false, true}, Expect{Piece::Small_Jump, true, true},
        Expect{Piece::Kilit, true, true}, Expect{Piece::TurnRightPlatform, true, false}}) {
    sbtest::TestWorld t;
    const sb::GameObject& p = t.world.instantiate(kit[e.piece], sb::Vec3(0.0f), sb::kIdentity);
    std::vector<sb::MeshCollider*> meshes;
    std::vector<sb::BoxCollider*> boxes;
    p.findChild("Road")->getComponentsInChildren(meshes);
    p.findChild("Road")->getComponentsInChildren(boxes);
    EXPECT_EQ(meshes.size(), e.mesh ? 1u : 0u) << road::nameOf(e.piece);
    EXPECT_EQ(!boxes.empty(), e.boxes) << road::nameOf(e.piece);
    for (const sb::BoxCollider* box : boxes)
      EXPECT_FALSE(box->isTrigger()) << road::nameOf(e.piece);
  }
}

}  // namespace
