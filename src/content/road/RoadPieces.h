#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/road/RoadLayout.h"
#include "content/road/RoadSection.h"
#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace road {

struct Box {
  sb::Vec3 center{0.0f};
  sb::Vec3 size{0.0f};
};

// A box under a straight, level stretch of road, its top face the surface, in the piece's frame.
struct FlatBox {
  sb::Vec3 center{0.0f};
  sb::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  sb::Vec3 size{0.0f};                                    // across, deep, along
  sb::Vec3 across{1, 0, 0}, up{0, 1, 0}, along{0, 0, 1};  // its axes
};

// A drawn part that is not road surface (posts, arches, rails), in its own colour.
struct Decor {
  std::shared_ptr<const sb::Mesh> mesh;
  sb::Vec4 color;
};

// What the optional item at a spot is; later parts of the game give each its behaviour.
enum class Item { Coins, Nitro, Mine, LongDrift };

struct ItemSpot {
  Item item;
  sb::Vec3 position;                   // on the road surface, in the piece's frame
  sb::Vec3 heading{1.0f, 0.0f, 0.0f};  // the way the road runs there
};

// The achievement volumes on the road: each kind awards its own id to whatever drives in.
enum class Award { Jump, Loop, Drift, Vert, Secret };

struct AwardVolume {
  Award award;
  Box box;
};

// Everything about one road template's geometry, in its own frame (pivot at the origin).
struct PieceShape {
  Piece piece;
  Join join;
  std::vector<Section> sections;            // the centre line and cross-sections, for checks
  std::shared_ptr<const sb::Mesh> surface;  // what the car drives on
  // What the car collides with: boxes under the straight, level stretches, and the rest of the
  // surface as a mesh (null when nothing else is left).
  std::vector<FlatBox> flats;
  std::shared_ptr<const sb::Mesh> curved;
  std::shared_ptr<const sb::Mesh> slab;  // what is drawn
  sb::Vec4 color;
  std::vector<Decor> decor;
  Box scoring;                  // the volume the car leaves when it has passed
  std::vector<ItemSpot> items;  // children 0, 1, 2 in this order
  std::vector<Box> branches;    // the fork's left and right branch volumes
  std::vector<AwardVolume> awards;
};

PieceShape buildPiece(Piece piece);

// A place on the tutorial course where one of its volumes stands, across the road.
struct TutorialMark {
  std::string name;
  sb::Vec3 position;  // on the centre line
  sb::Vec3 heading;   // the way the road runs there
  float width;        // of the road there
};

// The fixed tutorial course, in the frame of its placement point.
struct TutorialShape {
  std::vector<Section> sections;
  std::shared_ptr<const sb::Mesh> surface;
  std::shared_ptr<const sb::Mesh> slab;
  Decor paint;                      // edge lines and the dashed middle, as on the endless road
  std::vector<TutorialMark> marks;  // in the order the car meets them
};
TutorialShape buildTutorial(const sb::Vec3& placedAt);

}  // namespace road
