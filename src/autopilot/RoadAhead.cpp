#include "autopilot/RoadAhead.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "track/RoadLine.h"

namespace {

constexpr float kReach = 5.0f;        // a lane this near the car may be the one it is on
constexpr float kJoinReach = 5.5f;    // a lane starting this near another's end carries it on
constexpr std::size_t kWindow = 40;   // segments searched ahead of the last place
constexpr float kBesideReach = 4.0f;  // how far to the side a point still counts as beside
constexpr float kBesideStep = 0.5f;
constexpr float kBesideBehind = 2.5f;
constexpr std::size_t kSteps = 400;  // legs walked at most
// Two points ahead on one stretch without a jump are no further apart than the road between
// them, so from a point of the line `distance` away, the points of the next `distance - best`
// metres cannot come nearer than `best`. Allowed for: the coordinates' rounding (a float's step
// grows with the distance from the world's middle) and the walk's added lengths near a jump.
constexpr float kNearSlop = 0.05f;
constexpr float kNearSlopPerMetre = 1e-5f;
constexpr float kJumpSlop = 0.01f;

struct Nearest {
  float distance = std::numeric_limits<float>::max();
  std::size_t segment = 0;
  float along = 0.0f;
};

// The nearest point to `at` on segments [from, to) of a lane that runs the car's way, when it is
// nearer than `reach`.
Nearest nearestOn(const RoadLine& line, std::size_t lane, std::size_t from, std::size_t to,
                  const sb::Vec3& at, const sb::Vec3& heading, float reach) {
  Nearest best;
  const std::vector<RoadLine::Segment>& segments = line.worldSegments(lane);
  to = std::min(to, segments.size());
  const float margin = reach * 1.001f;  // well over the sum's rounding
  for (std::size_t i = from; i < to; ++i) {
    const RoadLine::Segment& s = segments[i];
    // Most segments are plainly out of reach: passed over before the sums.
    if (at.x < std::min(s.a.x, s.b.x) - margin || at.x > std::max(s.a.x, s.b.x) + margin ||
        at.z < std::min(s.a.z, s.b.z) - margin || at.z > std::max(s.a.z, s.b.z) + margin ||
        at.y < std::min(s.a.y, s.b.y) - margin || at.y > std::max(s.a.y, s.b.y) + margin)
      continue;
    if (s.length2 < 1e-8f) continue;
    // Only lanes that run the way the car heads (a loop's way out passes its way in).
    if (s.flat && glm::dot(s.flatWay, heading) < -0.3f) continue;
    const float t = std::clamp(glm::dot(at - s.a, s.ab) / s.length2, 0.0f, 1.0f);
    const float d = glm::distance(at, s.a + s.ab * t);
    if (d < best.distance) best = {d, i, t};
  }
  return best;
}

}  // namespace

constexpr std::size_t kLinesSeen = 128;  // shown lines the joins are kept for, at most

RoadAhead::RoadAhead() {
  legs_.reserve(kSteps + 1);
  lefts_.reserve(kSteps + 1);
  jumps_.reserve(kSteps + 1);
  linesSeen_.reserve(kLinesSeen);
}

bool RoadAhead::locate(sb::World& world, const sb::Vec3& at, const sb::Vec3& heading) {
  // Along the lane it was on and the two after it first: the car only ever moves on.
  if (place_.line && !place_.line->isDestroying()) {
    Place p = place_, found;
    float nearest = kReach;
    for (int lanes = 0; lanes < 3; ++lanes) {
      const Nearest n =
          nearestOn(*p.line, p.lane, p.segment, p.segment + kWindow, at, heading, nearest);
      if (n.distance < nearest) {
        nearest = n.distance;
        found = {p.line, p.lane, n.segment, n.along};
      }
      if (!next(world, p)) break;
    }
    if (found.line) {
      place_ = found;
      legsFrame_ = ~std::uint64_t{0};
      offLine_ = nearest;
      return true;
    }
  }
  Place best;
  float bestDistance = kReach;
  for (RoadLine& shown : world.shown<RoadLine>()) {
    RoadLine* line = &shown;
    if (!line->enabled() || line->isDestroying()) continue;
    for (std::size_t lane = 0; lane < line->laneCount(); ++lane) {
      const Nearest n =
          nearestOn(*line, lane, 0, line->lane(lane).size(), at, heading, bestDistance);
      if (n.distance < bestDistance) {
        bestDistance = n.distance;
        best = {sb::Ref<RoadLine>(line), lane, n.segment, n.along};
      }
    }
  }
  if (!best.line) return false;
  place_ = best;
  legsFrame_ = ~std::uint64_t{0};
  offLine_ = bestDistance;
  return true;
}

bool RoadAhead::linesAsSeen(sb::World& world) const {
  bool same = true, noted = true;
  std::size_t i = 0;
  for (RoadLine& line : world.shown<RoadLine>()) {
    const LineSeen now{
        &line,          line.handle(),      line.transform().changeCount(), line.lanes.get(),
        line.enabled(), line.isDestroying()};
    if (i < linesSeen_.size()) {
      if (!(linesSeen_[i] == now)) {
        same = false;
        linesSeen_[i] = now;
      }
    } else if (linesSeen_.size() < kLinesSeen) {
      same = false;
      linesSeen_.push_back(now);
    } else {
      noted = false;
    }
    ++i;
  }
  if (i < linesSeen_.size()) {
    same = false;
    linesSeen_.resize(i);
  }
  return same && noted;
}

bool RoadAhead::next(sb::World& world, Place& place) const {
  if (joinsFrame_ != world.time().frameCount) {
    // Pieces are laid and passed between frames.
    joinsFrame_ = world.time().frameCount;
    if (!linesAsSeen(world)) joinCount_ = 0;
  }
  const RoadLine* from = place.line.get();
  const sb::Handle fromHandle = from->handle();
  const std::uint64_t fromChanges = from->transform().changeCount();
  for (std::size_t i = 0; i < joinCount_; ++i) {
    const Join& join = joins_[i];
    if (join.from != from || join.lane != place.lane || join.fromHandle != fromHandle ||
        join.fromChanges != fromChanges || join.fromLanes != from->lanes.get())
      continue;
    if (join.found) place = join.to;
    return join.found;
  }
  Join join{from, fromHandle, fromChanges, from->lanes.get(), place.lane};
  join.found = findNext(world, place);
  if (join.found) join.to = place;
  // Full: the lanes passed long ago make room.
  if (joinCount_ == joins_.size()) joinCount_ = 0;
  joins_[joinCount_++] = join;
  return join.found;
}

bool RoadAhead::findNext(sb::World& world, Place& place) const {
  const RoadLine& from = *place.line;
  const sb::Vec3 end = from.worldPoint(place.lane, from.lane(place.lane).size() - 1);
  RoadLine* best = nullptr;
  std::size_t bestLane = 0;
  float bestDistance = kJoinReach;
  for (RoadLine& shown : world.shown<RoadLine>()) {
    RoadLine* line = &shown;
    if (!line->enabled() || line->isDestroying()) continue;
    for (std::size_t lane = 0; lane < line->laneCount(); ++lane) {
      if (line == &from && lane <= place.lane) continue;
      if (line->lane(lane).size() < 2) continue;
      const sb::Vec3 start = line->worldPoint(lane, 0);
      // Most lanes start nowhere near: passed over before the sum (with room for its rounding).
      const sb::Vec3 gap = glm::abs(start - end);
      if (std::max({gap.x, gap.y, gap.z}) > bestDistance * 1.001f) continue;
      const float d = glm::distance(start, end);
      if (d < bestDistance) {
        bestDistance = d;
        best = line;
        bestLane = lane;
      }
    }
  }
  if (!best) return false;
  place = {sb::Ref<RoadLine>(best), bestLane, 0, 0.0f};
  return true;
}

bool RoadAhead::walkTo(sb::World& world, std::size_t i) const {
  while (legs_.size() <= i) {
    if (deadEnd_) return false;
    Place& p = walked_;
    if (legs_.empty()) {
      p = place_;
      walkedLane_ = &p.line->worldSegments(p.lane);
    } else if (p.segment + 1 < walkedLane_->size()) {
      ++p.segment;
    } else if (next(world, p)) {
      walkedLane_ = &p.line->worldSegments(p.lane);
    } else {
      deadEnd_ = true;
      return false;
    }
    const RoadLine::Segment& s = (*walkedLane_)[p.segment];
    // Entered at the car's place on the first, else at the segment's start (a lane's start after
    // a join, or where the one before ended).
    if (legs_.empty()) {
      const sb::Vec3 at = s.a + s.ab * p.along;
      legs_.push_back({at, s.b, s.way, glm::distance(at, s.b)});
    } else {
      if (s.a != legs_.back().end) jumps_.push_back(walkedMetres_);
      legs_.push_back({s.a, s.b, s.way, s.length});
    }
    lefts_.push_back(legs_.back().left);
    walkedMetres_ += legs_.back().left;
  }
  return true;
}

void RoadAhead::walkPast(sb::World& world, float distance) const {
  while (walkedMetres_ <= distance && legs_.size() <= kSteps && walkTo(world, legs_.size())) {
  }
}

void RoadAhead::walkAgain(sb::World& world) const {
  // Pieces are laid and passed between frames, and the car has moved: walk again.
  legsFrame_ = world.time().frameCount;
  legs_.clear();
  lefts_.clear();
  jumps_.clear();
  walkedMetres_ = 0.0f;
  deadEnd_ = false;
  lineAlive_ = static_cast<bool>(place_.line);
  ++walk_;
}

void RoadAhead::freshLegs(sb::World& world) const {
  if (legsFrame_ != world.time().frameCount) walkAgain(world);
}

std::uint32_t RoadAhead::walk(sb::World& world) const {
  freshLegs(world);
  return walk_;
}

RoadAhead::Sample* RoadAhead::sampled(float distance) const {
  const float slot = distance * kSamplesPerMetre;
  if (!(slot >= 0.0f && slot < static_cast<float>(samples_.size()))) return nullptr;
  // Cut towards zero, which is down here: only whole slots are kept.
  const auto index = static_cast<std::size_t>(slot);
  if (static_cast<float>(index) != slot) return nullptr;
  return &samples_[index];
}

const RoadAhead::Sample& RoadAhead::sampleAt(sb::World& world, float distance) const {
  Sample* sample = sampled(distance);
  if (sample && sample->walk == walk_) return *sample;
  return fill(world, distance, sample ? *sample : spare_);
}

const RoadAhead::Sample& RoadAhead::fill(sb::World& world, float distance, Sample& s) const {
  s.at = walkAhead(world, distance, s.tangent);
  const sb::Vec3 flat(s.tangent.x, 0.0f, s.tangent.z);
  s.flat = !(glm::length(flat) < 1e-3f);  // as a NaN way counts
  if (s.flat) s.ahead = glm::normalize(flat);
  s.walk = walk_;
  return s;
}

sb::Vec3 RoadAhead::pointAhead(sb::World& world, float distance, sb::Vec3* tangent) const {
  freshLegs(world);
  if (!lineAlive_) return sb::Vec3(0.0f);
  const Sample& s = sampleAt(world, distance);
  if (tangent) *tangent = s.tangent;
  return s.at;
}

bool RoadAhead::flatWayAhead(sb::World& world, float distance, sb::Vec3& tangent,
                             sb::Vec3& way) const {
  freshLegs(world);
  if (lineAlive_) {
    const Sample& s = sampleAt(world, distance);
    tangent = s.tangent;
    if (s.flat) way = s.ahead;
    return s.flat;
  }
  // Off every line the tangent is left as it was, as pointAhead leaves it.
  const sb::Vec3 flat(tangent.x, 0.0f, tangent.z);
  if (glm::length(flat) < 1e-3f) return false;
  way = glm::normalize(flat);
  return true;
}

sb::Vec3 RoadAhead::walkAhead(sb::World& world, float distance, sb::Vec3& tangent) const {
  // The same sums, in the same order, as walking the lines themselves would make.
  std::size_t i = 0;
  while (i < kSteps) {
    // Over the legs with one walked after them without asking for more: the half-metre samples
    // each run over most of this frame's walk.
    const Leg* legs = legs_.data();
    const float* lefts = lefts_.data();
    const std::size_t known = std::min(legs_.empty() ? 0 : legs_.size() - 1, kSteps);
    for (; i < known; ++i) {
      if (lefts[i] >= distance) {
        tangent = legs[i].way;
        return legs[i].at + legs[i].way * distance;
      }
      distance -= lefts[i];
    }
    if (i >= kSteps) break;
    const bool more = walkTo(world, i + 1);
    const Leg& l = legs_[i];
    if (l.left >= distance) {
      tangent = l.way;
      return l.at + l.way * distance;
    }
    distance -= l.left;
    if (!more) {
      tangent = l.way;
      return l.end + l.way * distance;  // straight on past the last piece laid
    }
    ++i;
  }
  const Leg& l = legs_[kSteps];
  tangent = l.way;
  return l.at;
}

bool RoadAhead::beside(sb::World& world, const sb::Vec3& point, float sight, float& along,
                       float& right) const {
  freshLegs(world);
  if (!lineAlive_) return false;
  // The nearest of the line's points every half metre ahead, and the point's place against it.
  // Most mines and pads are far from most of those points: they are passed over unread.
  walkPast(world, sight + kBesideStep);
  const float slop =
      kNearSlop +
      kNearSlopPerMetre * std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z),
                                    std::abs(legs_[0].at.x), std::abs(legs_[0].at.z)});
  float best = kBesideReach;
  std::size_t jump = 0;
  // As the half metres were counted out, d += 0.5 from 0: exact, like these.
  for (int step = 0;; ++step) {
    const float d = static_cast<float>(step) * kBesideStep;
    if (!(d <= sight)) break;
    const Sample& s = sampleAt(world, d);
    const sb::Vec3 off = point - s.at;
    const float distance = glm::length(sb::Vec3(off.x, 0.0f, off.z));
    if (s.flat && !(std::abs(off.y) > 3.0f) && !(distance >= best)) {
      const sb::Vec3 ahead = s.ahead;
      const float past = glm::dot(off, ahead);
      // Behind the car counts until its tail is past.
      if (!(d == 0.0f && past < -kBesideBehind)) {
        best = distance;
        along = d + past;
        right = glm::dot(off, sb::Vec3(ahead.z, 0.0f, -ahead.x));
      }
    }
    while (jump < jumps_.size() && jumps_[jump] <= d - kJumpSlop) ++jump;
    const float stretchEnd =
        jump < jumps_.size() ? jumps_[jump] - kJumpSlop : std::numeric_limits<float>::max();
    // The next point that may come nearer; NaN (a point off the lines' sums) reads on.
    const float unread = std::min(d + (distance - best - slop), stretchEnd);
    if (unread > sight) break;
    if (unread > d + kBesideStep) step = static_cast<int>(std::ceil(unread / kBesideStep)) - 1;
  }
  return best < kBesideReach;
}
