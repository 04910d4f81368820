// One physics step of one car driving on a road of 30 static pieces, through our layer, and the
// same world stepped by Bullet alone (the same shapes, the chassis carried by Bullet's own
// raycast vehicle), side by side.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "content/cars/Cars.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/MemoryStore.h"

namespace {

// Drives a car along a 240-unit strip in steps of 0.02 s, once through PhysicsWorld and once
// through a bare btDiscreteDynamicsWorld. Both roads come from the one mesh roadPiece() builds,
// and both cars take 50 untimed steps to settle, then are put back near the start before the road
// runs out. The speed counters show whether the two cars were doing comparable work, without which
// the times could not be set against each other.
constexpr int kPieces = 30;
constexpr float kPieceLength = 8.0f;
constexpr float kRoadWidth = 4.0f;

// A straight piece of road: a grid of 16 x 4 quads, as a road template's surface is.
std::shared_ptr<const sb::Mesh> roadPiece() {
  // Built on the first call and shared from then on, so all pieces and both benchmarks use one
  // mesh of 85 vertices and 128 triangles.
  static const auto mesh = [] {
    auto m = std::make_shared<sb::Mesh>();
    constexpr int along = 16, across = 4;
    // Both bounds are inclusive because 16 quads need 17 rows of vertices. x runs from -2 to 2 and
    // z from 0 to 8, so pieces placed 8 apart meet edge to edge.
    for (int i = 0; i <= along; ++i)
      for (int j = 0; j <= across; ++j)
        m->positions.emplace_back(kRoadWidth * (static_cast<float>(j) / across - 0.5f), 0.0f,
                                  kPieceLength * static_cast<float>(i) / along);
    for (std::uint32_t i = 0; i < along; ++i)
      for (std::uint32_t j = 0; j < across; ++j) {
        // A row holds across + 1 = 5 vertices. For i = 1, j = 2 the corners are a = 7, b = 8, c =
        // 12, d = 13, giving triangles 7, 12, 8 and 8, 12, 13, whose winding makes their normals
        // point up.
        const std::uint32_t a = i * (across + 1) + j, b = a + 1, c = a + across + 1, d = c + 1;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
      }
    return m;
  }();
  return mesh;
}

void OurLayer(benchmark::State& state) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  auto& physics = world.addSystem<sb::PhysicsWorld>();
  for (int i = 0; i < kPieces; ++i) {
    auto& piece = world.createObject("Piece");
    piece.transform().setPosition({0.0f, 0.0f, kPieceLength * static_cast<float>(i)});
    piece.addComponent<sb::MeshCollider>(roadPiece());
    // Matches the trigger box in BulletAlone, where the same 4 x 2 x 8 is given as half extents.
    piece.addComponent<sb::BoxCollider>(sb::Vec3(0, 1, kPieceLength * 0.5f),
                                        sb::Vec3(kRoadWidth, 2, kPieceLength), true);
  }
  auto& car = world.instantiate(content::carTemplate(0), {0, 0.8f, 2.0f}, sb::kIdentity);
  std::vector<sb::WheelCollider*> wheels;
  car.getComponentsInChildren(wheels);
  for (auto* w : wheels) w->motorTorque = 230.0f;
  world.frame(0.0f);                                               // first runs
  for (int i = 0; i < 50; ++i) physics.physicsStep(world, 0.02f);  // settle onto the springs
  auto* body = car.getComponent<sb::RigidBody>();
  for (auto _ : state) {
    // Called directly rather than through world.frame(), so the rest of the frame is not timed.
    physics.physicsStep(world, 0.02f);
    // The limit is 8 * 28 = 224, which leaves two pieces of road ahead. The move back is made with
    // the timer paused.
    if (car.transform().position().z > kPieceLength * (kPieces - 2)) {
      state.PauseTiming();
      car.transform().setPosition({0, 0.8f, 2.0f});
      body->setVelocity(sb::Vec3(0.0f));
      state.ResumeTiming();
    }
  }
  // Sampled after the last step, so it depends on how far the car has come since it was last put
  // back.
  state.counters["speed"] = glm::length(body->velocity());
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  state.counters["statics"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(OurLayer)->Unit(benchmark::kMicrosecond);

void BulletAlone(benchmark::State& state) {
  // The world keeps pointers to these four objects, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));

  const auto mesh = roadPiece();
  btTriangleMesh triangles;
  for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    auto v = [&](std::size_t k) {
      const sb::Vec3& p = mesh->positions[mesh->indices[i + k]];
      return btVector3(p.x, p.y, p.z);
    };
    triangles.addTriangle(v(0), v(1), v(2));
  }
  // The shape refers to the triangle data without copying it, so `triangles` has to live as long
  // as the shape.
  btBvhTriangleMeshShape roadShape(&triangles, true);
  btBoxShape triggerShape(btVector3(kRoadWidth * 0.5f, 1.0f, kPieceLength * 0.5f));
  // Owns the collision objects, since the world holds only raw pointers to them.
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  for (int i = 0; i < kPieces; ++i) {
    const float z = kPieceLength * static_cast<float>(i);
    // A static rigid body, since Bullet's vehicle only stands on rigid bodies.
    btRigidBody::btRigidBodyConstructionInfo roadInfo(0.0f, nullptr, &roadShape);
    // With no motion state, the body takes its starting pose from this transform.
    roadInfo.m_startWorldTransform.setOrigin(btVector3(0, 0, z));
    auto road = std::make_unique<btRigidBody>(roadInfo);
    // Statics and triggers meet bodies only, as in our layer.
    world.addCollisionObject(road.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::DefaultFilter);
    statics.push_back(std::move(road));
    auto trigger = std::make_unique<btCollisionObject>();
    trigger->setCollisionShape(&triggerShape);
    trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger->getWorldTransform().setOrigin(btVector3(0, 1, z + kPieceLength * 0.5f));
    world.addCollisionObject(trigger.get(), btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::DefaultFilter);
    statics.push_back(std::move(trigger));
  }

  // The same chassis box, mass and centre of mass as car 0.
  btBoxShape chassisBox(btVector3(0.524f, 0.225f, 1.7175f));
  btCompoundShape chassis;
  // A Bullet body's origin is its centre of mass, so the box is offset inside a compound: it spans
  // y from -0.025 to 0.425 about that point.
  chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0.0885f)),
                        &chassisBox);
  btVector3 inertia;
  chassis.calculateLocalInertia(950.0f, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(950.0f, nullptr, &chassis, inertia);
  info.m_startWorldTransform.setOrigin(btVector3(0, 0.6f, 2.0f));
  btRigidBody body(info);
  // A sleeping body would make steps cheaper, so this one is kept awake.
  body.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&body);

  btRaycastVehicle::btVehicleTuning tuning;
  // addWheel copies the tuning into each wheel, so these values must be set before the wheels are
  // added.
  tuning.m_suspensionStiffness = 40.0f;  // carries the chassis clear of the road, as ours does
  tuning.m_suspensionDamping = 4.0f;
  tuning.m_suspensionCompression = 3.0f;
  tuning.m_maxSuspensionForce = 20000.0f;
  btDefaultVehicleRaycaster raycaster(&world);
  btRaycastVehicle vehicle(tuning, &body, &raycaster);
  // Axis indices for right, up and forward: x, y and z, so forward runs along the road.
  vehicle.setCoordinateSystem(0, 1, 2);
  world.addAction(&vehicle);
  // Each pair is x and z. The rear wheels come first, which is why i >= 2 marks the front ones
  // below.
  const float mounts[4][2] = {
      {0.374f, -0.979f}, {-0.374f, -0.979f}, {0.374f, 1.156f}, {-0.374f, 1.156f}};
  for (int i = 0; i < 4; ++i) {
    // The mount starts 0.6 - 0.1 = 0.5 above the road, while rest length plus radius is 0.6, so
    // each wheel begins in contact with its spring pressed in by 0.1.
    vehicle.addWheel(btVector3(mounts[i][0], -0.1f, mounts[i][1]), btVector3(0, -1, 0),
                     btVector3(-1, 0, 0), 0.3f, 0.3f, tuning, i >= 2);
    // At a radius of 0.3 this force is a torque of 231, close to the 230 per wheel in OurLayer.
    vehicle.applyEngineForce(770.0f, i);
  }
  // With zero substeps Bullet takes one step of exactly the time passed in, instead of
  // accumulating time and interpolating.
  for (int i = 0; i < 50; ++i) world.stepSimulation(0.02f, 0, 0.02f);  // settle, as ours did
  for (auto _ : state) {
    world.stepSimulation(0.02f, 0, 0.02f);
    if (body.getWorldTransform().getOrigin().z() > kPieceLength * (kPieces - 2)) {
      state.PauseTiming();
      btTransform start(btQuaternion::getIdentity(), btVector3(0, 0.6f, 2.0f));
      // Replaces the rotation as well as the position, so any drift in heading is dropped.
      body.setWorldTransform(start);
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      state.ResumeTiming();
    }
  }
  state.counters["speed"] = body.getLinearVelocity().length();
  state.counters["height"] = body.getWorldTransform().getOrigin().y();
  int touching = 0;
  // Adds one per wheel on the ground. Together with the height, it shows whether the car is riding
  // on its wheels.
  for (int i = 0; i < 4; ++i) touching += vehicle.getWheelInfo(i).m_raycastInfo.m_isInContact;
  state.counters["wheelsDown"] = touching;
  // The vehicle, body and statics are declared after the world and so are destroyed before it;
  // they are taken out first so that it is not left with dangling pointers.
  world.removeAction(&vehicle);
  world.removeRigidBody(&body);
  for (auto& s : statics) world.removeCollisionObject(s.get());
}
BENCHMARK(BulletAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
