#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace road {

// One cross-section of a road piece, in the piece's own frame (its pivot at the origin).
struct Station {
  sb::Vec3 center{0.0f};
  sb::Vec3 right{1.0f, 0.0f, 0.0f};  // across the road, to the driver's right
  sb::Vec3 up{0.0f, 1.0f, 0.0f};     // the side the car drives on
  float width = 6.0f;
  float bank = 0.0f;  // how far the banked edges rise above the centre (drift zone)
};

// A run of stations swept into a surface. Consecutive stations form one band of quads; a piece
// may hold several sections (the jump's take-off and landing, the fork's two branches).
using Section = std::vector<Station>;

// Across-the-road profile: (position from -1 at the left edge to 1 at the right, share of the
// bank height). A flat road has only its two edges.
struct ProfilePoint {
  float across;
  float rise;
};
const std::vector<ProfilePoint>& flatProfile();
const std::vector<ProfilePoint>& bankedProfile();

// Where a point of the profile lies at a station.
sb::Vec3 profilePoint(const Station& s, const ProfilePoint& p);

// The driving surface only: what the car's wheels and body touch.
void appendSurface(sb::Mesh& mesh, const Section& section,
                   const std::vector<ProfilePoint>& profile);
// The drawn slab: the surface, its underside and its two edges, `thickness` deep.
void appendSlab(sb::Mesh& mesh, const Section& section, const std::vector<ProfilePoint>& profile,
                float thickness);
// A flat fan from `corner` over a polyline (filling a tight turn's outer corner). Wound to face
// `up`.
// Paint on the road: a stripe of `width` along each edge, set in by `inset`, and when `dashes`
// a dashed line down the middle, all lifted a little off the surface.
void appendMarkings(sb::Mesh& mesh, const Section& section,
                    const std::vector<ProfilePoint>& profile, float inset, float width,
                    bool dashes);
void appendFan(sb::Mesh& mesh, const sb::Vec3& corner, const std::vector<sb::Vec3>& rim,
               const sb::Vec3& up);
// A box from `low` to `high` corner.
void appendBox(sb::Mesh& mesh, const sb::Vec3& low, const sb::Vec3& high);

// Horizontal courses: a start point and heading, then straights and flat arcs; sampled into
// stations by `sample`, which also applies height, width and sideways offsets by distance.
class Course {
 public:
  Course(sb::Vec3 start, sb::Vec3 heading);
  void straight(float length);
  // Positive degrees turn right (from +x towards -z).
  void arc(float radius, float degrees);
  float length() const { return length_; }

  struct Shape {
    std::function<float(float s)> height;  // added to the start height
    std::function<float(float s)> width;
    std::function<float(float s)> sideways;  // towards the right
    std::function<float(float s)> bank;
  };
  // Stations about every `spacing` units, with one at every segment's end.
  Section sample(float spacing, const Shape& shape) const;
  // The course's centre point and heading at distance s, before any shaping.
  void at(float s, sb::Vec3& point, sb::Vec3& heading) const;

 private:
  struct Segment {
    float length;
    float radius;   // 0 for a straight
    float degrees;  // signed, right positive
  };
  sb::Vec3 start_;
  sb::Vec3 heading_;
  std::vector<Segment> segments_;
  float length_ = 0.0f;
};

// Right of a heading on level ground.
sb::Vec3 rightOf(const sb::Vec3& heading);
// 0 below a, 1 above b, smooth between.
float smooth(float a, float b, float x);

}  // namespace road
