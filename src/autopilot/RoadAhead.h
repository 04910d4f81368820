#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "track/RoadLine.h"

namespace sb {
class World;
}

// Where the car is along the laid road's lines and what lies ahead on them: the piece and lane it
// is on, followed from frame to frame, and from a lane's end on to the lane that starts there (at
// a fork, whichever branch starts nearer).
class RoadAhead {
 public:
  RoadAhead();
  // Finds the car's place on the road; false when no lane runs near it.
  bool locate(sb::World& world, const sb::Vec3& at, const sb::Vec3& heading);
  // The point `distance` along the lines ahead of the car's place, and the way they run there.
  sb::Vec3 pointAhead(sb::World& world, float distance, sb::Vec3* tangent = nullptr) const;
  // The same with the way they run seen from above, normalized into `way`; false when they run
  // no way at all seen from above (straight up a loop's side).
  bool flatWayAhead(sb::World& world, float distance, sb::Vec3& tangent, sb::Vec3& way) const;
  // Where `point` lies against the lines within `sight` metres ahead: how far along, and how
  // far to their right (flat); false when it is not beside them.
  bool beside(sb::World& world, const sb::Vec3& point, float sight, float& along,
              float& right) const;
  // How far the car is from the line.
  float offLine() const { return offLine_; }
  // Names this frame's reading of the road ahead: it changes when the car is located again or
  // the frame moves on, and every point ahead read under one name is the same.
  std::uint32_t walk(sb::World& world) const;

 private:
  struct Place {
    sb::Ref<RoadLine> line;
    std::size_t lane = 0;
    std::size_t segment = 0;  // from point `segment` to the next
    float along = 0.0f;       // share of that segment passed, 0..1
  };
  bool next(sb::World& world, Place& place) const;  // onto the lane that starts where it ends
  bool findNext(sb::World& world, Place& place) const;

  // One segment of the walk ahead from the car's place: where the walk enters it, how far it
  // runs from there and its way. The bot asks for hundreds of points ahead each frame; the
  // segments they lie on are worked out once a frame, and only as far as asked.
  struct Leg {
    sb::Vec3 at, end, way;
    float left = 0.0f;
  };
  bool walkTo(sb::World& world, std::size_t i) const;  // false: the lanes laid end before leg i
  void freshLegs(sb::World& world) const;              // forgets last frame's walk
  void walkAgain(sb::World& world) const;
  void walkPast(sb::World& world, float distance) const;  // until the legs reach past it
  sb::Vec3 walkAhead(sb::World& world, float distance, sb::Vec3& tangent) const;

  // The bot reads the same points every half metre ahead over and over in a frame (once per
  // mine and pad it weighs, and for every bend and climb): each is walked to once a frame.
  struct Sample {
    sb::Vec3 at, tangent;
    sb::Vec3 ahead;          // the tangent seen from above, normalized when `flat`
    bool flat = false;       // whether the tangent runs any way at all seen from above
    std::uint32_t walk = 0;  // the walk it was read on
  };
  static constexpr float kSamplesPerMetre = 2.0f;
  Sample* sampled(float distance) const;  // null off the half metres
  // The point `distance` ahead: this frame's sample of it, or off the half metres, worked out
  // into a spare kept until the next such point.
  const Sample& sampleAt(sb::World& world, float distance) const;
  const Sample& fill(sb::World& world, float distance, Sample& sample) const;
  mutable std::array<Sample, 128> samples_;
  mutable Sample spare_;
  mutable std::uint32_t walk_ = 0;

  // Which lane carries on from which is asked again by every walk and locate, and finding it
  // scans every piece laid: the answers are kept while the road's lines stand as they were.
  struct Join {
    const RoadLine* from = nullptr;
    sb::Handle fromHandle;
    std::uint64_t fromChanges = 0;
    const void* fromLanes = nullptr;
    std::size_t lane = 0;
    Place to;
    bool found = false;
  };
  mutable std::array<Join, 8> joins_;
  mutable std::size_t joinCount_ = 0;
  mutable std::uint64_t joinsFrame_ = ~std::uint64_t{0};
  // The shown lines as the joins were found among them: which, where and what lanes.
  struct LineSeen {
    const RoadLine* line = nullptr;
    sb::Handle handle;
    std::uint64_t changes = 0;
    const void* lanes = nullptr;
    bool enabled = false;
    bool destroying = false;
    friend bool operator==(const LineSeen&, const LineSeen&) = default;
  };
  mutable std::vector<LineSeen> linesSeen_;
  // Whether the shown lines are the ones seen last time; notes them as they are now.
  bool linesAsSeen(sb::World& world) const;

  Place place_;
  float offLine_ = 0.0f;
  mutable std::vector<Leg> legs_;
  mutable std::vector<float> lefts_;   // each leg's `left` again, side by side for walkAhead
  mutable float walkedMetres_ = 0.0f;  // the legs' length so far, added in walking order
  // How far along the walk each join lands somewhere else than where the lane before it ended
  // (the jump's gap, a fork's branch): the only places two points ahead can lie further apart
  // than the road between them.
  mutable std::vector<float> jumps_;
  mutable Place walked_;  // the place of the last leg worked out
  mutable const std::vector<RoadLine::Segment>* walkedLane_ = nullptr;  // and its lane's
  mutable bool lineAlive_ = false;  // whether the car's place is on a line still there
  mutable bool deadEnd_ = false;
  mutable std::uint64_t legsFrame_ = ~std::uint64_t{0};
};
