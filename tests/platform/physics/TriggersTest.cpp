/*
 * Checks which objects are told of a trigger being entered or left, and in what order. Listeners
 * on the volumes and the balls append lines to one log held by the scene; a test steps the world
 * and then looks at that log. The balls have no gravity and a set speed along x, so the moments of
 * entry and exit can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using Log = std::vector<std::string>;

class Listener : public sb::Component {
 public:
  explicit Listener(Log& log) : log_(log) {}

 protected:
  void onTriggerEnter(sb::GameObject& other) override {
    log_.push_back(gameObject().name() + " enter " + other.name());
  }
  void onTriggerExit(sb::GameObject& other) override {
    log_.push_back(gameObject().name() + " exit " + other.name());
  }

 private:
  Log& log_;
};

struct Scene {
  sbtest::TestWorld t{1, 0.02f};
  Log log;
  sb::GameObject& volume(const std::string& name, float x) {
    auto& v = t.world.createObject(name);
    v.transform().setPosition({x, 0, 0});
    // One unit wide in x, so a ball of radius 0.25 overlaps it while their centres are less than
    // 0.5 + 0.25 = 0.75 apart in x.
    v.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(1, 4, 4), true);
    v.addComponent<Listener>(log);
    return v;
  }
  sb::RigidBody& ball(const std::string& name, float x, float speed) {
    auto& b = t.world.createObject(name);
    b.transform().setPosition({x, 0, 0});
    b.addComponent<sb::SphereCollider>(sb::Vec3(0), 0.25f);
    b.addComponent<Listener>(log);
    auto& body = b.addComponent<sb::RigidBody>();
    body.setUseGravity(false);
    body.setVelocity({speed, 0, 0});
    return body;
  }
};

TEST(Triggers, ABodyPassingThroughIsReportedOnceEachWayToBothObjects) {
  Scene s;
  s.volume("Gate", 0);
  s.ball("Car", -3, 5);
  // From -3 at speed 5 the ball touches the gate after 0.45 s and is clear of it after 0.75 s, so
  // both events fall well inside the 2 s.
  s.t.stepSeconds(2.0);
  EXPECT_EQ(s.log, (Log{"Gate enter Car", "Car enter Gate", "Gate exit Car", "Car exit Gate"}));
}

TEST(Triggers, SimultaneousEventsComeInHandleOrder) {
  Scene s;
  // Created B first, so B's handle sorts first whatever the positions.
  s.volume("B", 0);
  s.volume("A", 0);
  s.ball("Car", -3, 5);
  // After 0.6 s the ball is at x = 0, in the middle of both volumes, so no exit is logged yet.
  s.t.stepSeconds(0.6);
  EXPECT_EQ(s.log, (Log{"B enter Car", "Car enter B", "A enter Car", "Car enter A"}));
}

TEST(Triggers, TriggersPushNothingAndNeverSeeTheirOwnBody) {
  Scene s;
  sb::RigidBody& car = s.ball("Car", -3, 5);
  // A sensor on the car itself, overlapping the car's own sphere.
  auto& sensor = s.t.world.createObject("Sensor", &car.gameObject());
  sensor.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(1), true);
  sensor.addComponent<Listener>(s.log);
  s.volume("Gate", 0);
  s.t.stepSeconds(2.0);
  EXPECT_NEAR(car.velocity().x, 5.0f, 1e-4f);
  // No line starts with Sensor: neither the car's sphere nor the gate, which the sensor crosses as
  // well, is reported to it.
  EXPECT_EQ(s.log, (Log{"Gate enter Car", "Car enter Gate", "Gate exit Car", "Car exit Gate"}));
}

TEST(Triggers, AVolumeDestroyedWithABodyInsideEndsSilently) {
  Scene s;
  sb::GameObject& gate = s.volume("Gate", 0);
  s.ball("Car", 0, 0);
  // The ball starts inside and stands still, so the enter events come from the overlap alone, and
  // only destroying the gate can end it.
  s.t.stepFrames(2);
  EXPECT_EQ(s.log, (Log{"Gate enter Car", "Car enter Gate"}));
  s.t.world.destroy(gate);
  s.t.stepFrames(3);
  EXPECT_EQ(s.log.size(), 2u);
}

}  // namespace
