#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The line a driver takes along a road piece: the middle of each lane, in the piece's own frame
// and in driving order (a straight has one lane; the jump its take-off and its landing; the
// fork its trunk and two branches). The driver bot reads the road ahead from these.
class RoadLine : public sb::Component {
 public:
  using ListKind = RoadLine;
  using Lane = std::vector<sb::Vec3>;
  std::shared_ptr<const std::vector<Lane>> lanes;

  std::size_t laneCount() const { return lanes ? lanes->size() : 0; }
  const Lane& lane(std::size_t i) const { return (*lanes)[i]; }
  // A point of a lane in world terms.
  sb::Vec3 worldPoint(std::size_t lane, std::size_t i) const;
  // A lane's stretches in world terms, each from one point to the next, with what the bot reads
  // of them worked out once.
  struct Segment {
    sb::Vec3 a, b;
    sb::Vec3 ab;   // b - a
    sb::Vec3 way;  // ab normalized
    float length = 0.0f;
    float length2 = 0.0f;
    sb::Vec3 flatWay;   // the way seen from above, normalized when `flat`
    bool flat = false;  // whether it runs any way at all seen from above
  };
  const std::vector<Segment>& worldSegments(std::size_t lane) const;

 protected:
  // The world terms' storage is taken when the piece is built (a pool's stock at scene load),
  // not when it is first laid.
  void onCreate() override;

 private:
  // The bot reads every point many times a frame while a laid piece stands still: kept in world
  // terms until the piece moves or is given other lanes.
  void refresh() const;
  mutable std::vector<Lane> world_;
  mutable std::vector<std::vector<Segment>> segments_;
  mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};
  mutable const std::vector<Lane>* worldOf_ = nullptr;
};
