#pragma once

// Scene 0 on a normal run, its own car driven under real physics along a course of road
// templates laid end to end away from the spawner's road, at the road's height: the gas through
// the HUD's pedal as a player holds it, the steering by a driver who aims at the course's centre
// line a few metres ahead (in the car's own frame, so it holds on upside down in a loop).

#include <algorithm>
#include <utility>
#include <vector>

#include "content/HudNames.h"
#include "content/road/RoadLayout.h"
#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "vehicle/CarSelect.h"
#include "vehicle/SimpleCarController.h"

namespace coursetest {

// A piece of the course and the optional item on it to show (-1 for none).
struct Leg {
  road::Piece piece;
  int item = -1;
};

struct CourseRig {
  explicit CourseRig(const std::vector<Leg>& legs, int selectedCar = 0) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.store().setInt(keys::SelectedCar, selectedCar);
    t.loadScene(content::kRunScene);
    // Where the spawner's road never goes (it runs towards +x and -z from near the origin).
    sb::Vec3 joint(-400.0f, road::kRoadHeight, 400.0f);
    for (const Leg& leg : legs) {
      const road::PieceShape shape = road::buildPiece(leg.piece);
      const sb::Vec3 pivot = joint - shape.join.entry;
      sb::GameObject& copy = t.world.instantiate(kit[leg.piece], pivot, sb::kIdentity);
      if (leg.item >= 0) copy.child(static_cast<std::size_t>(leg.item)).setActive(true);
      pieces.push_back(sb::Ref<sb::GameObject>(copy));
      for (const road::Section& s : shape.sections)
        for (const road::Station& st : s) line.push_back(pivot + st.center);
      joint = pivot + shape.join.exit;
    }
    end = joint;
    car = CarSelect::instance->CarArray[CarSelect::instance->selected_car].get();
    controller = car->getComponent<SimpleCarController>();
    body = car->getComponent<sb::RigidBody>();
    const sb::Vec3 heading = glm::normalize(line[1] - line[0]);
    car->transform().setPositionAndRotation(line[0] + sb::Vec3(0.0f, 0.85f, 0.0f) + heading * 2.2f,
                                            glm::quatLookAtLH(heading, sb::Vec3(0, 1, 0)));
    t.stepSeconds(0.5);
    t.tap();
    t.stepSeconds(0.2);
    t.press(*t.world.find(content::hud::kGasPedal), 1);
    t.stepFrames(1);
  }

  // One frame of driving.
  void drive() {
    const sb::Vec3 p = car->transform().position();
    while (passed + 1 < line.size() &&
           glm::distance(line[passed + 1], p) < glm::distance(line[passed], p) + 0.01f)
      ++passed;
    std::size_t ahead = passed;
    while (ahead + 1 < line.size() && glm::distance(line[ahead], p) < 4.0f) ++ahead;
    const sb::Vec3 local = glm::inverse(car->transform().rotation()) * (line[ahead] - p);
    controller->m_horizontalInput =
        std::clamp(2.5f * local.x / std::max(1.0f, glm::length(local)), -1.0f, 1.0f);
    t.stepFrames(1);
  }
  // Drives until `done` holds or `seconds` have gone; true when it held.
  template <class F>
  bool driveUntil(F done, double seconds = 20.0) {
    const double until = t.world.time().time + seconds;
    while (t.world.time().time < until) {
      if (done()) return true;
      drive();
    }
    return done();
  }
  void driveFor(double seconds) {
    driveUntil([] { return false; }, seconds);
  }

  bool running() const {
    return GameScript::instance->gameStart && !GameScript::instance->gameOver;
  }
  float squaredSpeed() const {
    const sb::Vec3 v = body->velocity();
    return glm::dot(v, v);
  }
  sb::GameObject& piece(std::size_t i) { return *pieces.at(i); }

  sbtest::TestWorld t;
  road::RoadKit kit = road::makeRoadKit();
  std::vector<sb::Ref<sb::GameObject>> pieces;
  std::vector<sb::Vec3> line;
  sb::Vec3 end{0.0f};
  sb::GameObject* car = nullptr;
  SimpleCarController* controller = nullptr;
  sb::RigidBody* body = nullptr;
  std::size_t passed = 0;  // the last station of the line the car has reached
};

}  // namespace coursetest
