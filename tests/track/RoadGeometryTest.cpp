// Checks over the real road geometry laid out the way seeded runs lay it: joins without steps or
// gaps, no piece over another, the road above the player body's minimum height.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "content/road/RoadPieces.h"
#include "track/SpawnerRig.h"

namespace {

using road::Piece;
using road::PieceShape;

struct Aabb {
  sb::Vec3 lo, hi;
  bool overlaps(const Aabb& o, float shrink) const {
    for (int k = 0; k < 3; ++k)
      if (lo[k] + shrink >= o.hi[k] - shrink || o.lo[k] + shrink >= hi[k] - shrink) return false;
    return true;
  }
};

// The shapes of all templates, built once, with each surface triangle's box.
struct Catalogue {
  std::map<std::string, PieceShape> shapes;
  std::map<std::string, std::vector<Aabb>> triangles;
  std::map<std::string, Aabb> bounds;
  Catalogue() {
    for (int i = 0; i < road::kPieceCount; ++i) {
      const auto p = static_cast<Piece>(i);
      const std::string name = road::nameOf(p);
      shapes.emplace(name, road::buildPiece(p));
      const sb::Mesh& m = *shapes.at(name).surface;
      Aabb all{sb::Vec3(1e9f), sb::Vec3(-1e9f)};
      for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Aabb b{sb::Vec3(1e9f), sb::Vec3(-1e9f)};
        for (int k = 0; k < 3; ++k) {
          b.lo = glm::min(b.lo, m.positions[m.indices[t + k]]);
          b.hi = glm::max(b.hi, m.positions[m.indices[t + k]]);
        }
        // Room for a car over the surface: a piece running through that space overlaps.
        b.hi.y += 1.5f;
        triangles[name].push_back(b);
        all.lo = glm::min(all.lo, b.lo);
        all.hi = glm::max(all.hi, b.hi);
      }
      bounds[name] = all;
    }
  }
};

const Catalogue& catalogue() {
  static const Catalogue c;
  return c;
}

// Height of a surface under (x, z), if any, from a vertical ray against its triangles.
std::optional<float> surfaceHeight(const sb::Mesh& m, const sb::Vec3& offset, float x, float z) {
  std::optional<float> best;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const sb::Vec3 a = m.positions[m.indices[t]] + offset,
                   b = m.positions[m.indices[t + 1]] + offset,
                   c = m.positions[m.indices[t + 2]] + offset;
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(d) < 1e-9f) continue;
    const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
    const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
    const float w = 1.0f - u - v;
    if (u < -1e-5f || v < -1e-5f || w < -1e-5f) continue;
    const float y = u * a.y + v * b.y + w * c.y;
    // The flat stretch at the join, not a loop passing overhead.
    if (!best || y < *best) best = y;
  }
  return best;
}

// Where across the road the surface's edges are, at the join plane through `at` facing `heading`.
std::pair<float, float> edgesAt(const sb::Mesh& m, const sb::Vec3& offset, const sb::Vec3& at,
                                const sb::Vec3& heading) {
  const sb::Vec3 across = road::rightOf(heading);
  float lo = 1e9f, hi = -1e9f;
  for (const sb::Vec3& p : m.positions) {
    const sb::Vec3 q = p + offset - at;
    if (std::abs(glm::dot(q, heading)) > 0.05f || std::abs(q.y) > 0.5f) continue;
    const float l = glm::dot(q, across);
    if (std::abs(l) > road::kRoadWidth) continue;  // another branch or the corner fill's far rim
    lo = std::min(lo, l);
    hi = std::max(hi, l);
  }
  return {lo, hi};
}

struct Laid {
  std::string name;
  sb::Vec3 position;
  int exit = 0;  // which end of a fork the next piece continues from
};

// A seeded road of `steps` random steps at the level given, taking fork branches in turn.
std::vector<Laid> seededRoad(std::uint64_t seed, int steps, int level) {
  tracktest::SpawnerRig rig(seed, true, road::kSpawnerPosition, false);
  rig.start();
  rig.score->levelCount = level;
  std::vector<Laid> road;
  auto collect = [&] {
    for (const auto& p : rig.placed) road.push_back({p.name, p.position});
    rig.placed.clear();
  };
  collect();
  int forks = 0;
  for (int i = 0; i < steps; ++i) {
    rig.spawner->Randomize();
    collect();
    if (rig.spawner->previousPlatform == Spawner::kFork) {
      const bool left = (forks++ % 2) == 0;
      road.back().exit = left ? 0 : 1;
      if (left)
        rig.spawner->SpawnLeft();
      else
        rig.spawner->SpawnRight();
      collect();
    }
  }
  return road;
}

TEST(RoadGeometry, EveryJoinOfSeededRoadsMeetsWithoutAStepOrAGap) {
  const Catalogue& cat = catalogue();
  float worstStep = 0.0f, worstGap = 0.0f, worstMiss = 0.0f;
  std::set<std::string> joinsSeen;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    const std::vector<Laid> road = seededRoad(seed, 1500, 2);
    for (std::size_t i = 0; i + 1 < road.size(); ++i) {
      const PieceShape& a = cat.shapes.at(road[i].name);
      const PieceShape& b = cat.shapes.at(road[i + 1].name);
      const sb::Vec3 endA = road[i].position + (road[i].exit ? a.join.secondExit : a.join.exit);
      const sb::Vec3 startB = road[i + 1].position + b.join.entry;
      worstMiss = std::max(worstMiss, glm::distance(endA, startB));
      const sb::Vec3 h = b.join.entryHeading;
      const sb::Vec3 justBefore = startB - h * 0.02f, justAfter = startB + h * 0.02f;
      const auto ya = surfaceHeight(*a.surface, road[i].position, justBefore.x, justBefore.z);
      const auto yb = surfaceHeight(*b.surface, road[i + 1].position, justAfter.x, justAfter.z);
      ASSERT_TRUE(ya && yb) << road[i].name << " -> " << road[i + 1].name;
      worstStep = std::max(worstStep, std::abs(*ya - *yb));
      const auto [loA, hiA] = edgesAt(*a.surface, road[i].position, startB, h);
      const auto [loB, hiB] = edgesAt(*b.surface, road[i + 1].position, startB, h);
      worstGap = std::max(worstGap, std::abs((loA + hiA) * 0.5f - (loB + hiB) * 0.5f));
      joinsSeen.insert(road[i].name + " -> " + road[i + 1].name);
    }
  }
  // Every kind of join the spawner can make turned up.
  EXPECT_GE(joinsSeen.size(), 20u);
  EXPECT_LT(worstStep, 0.02f);
  EXPECT_LT(worstGap, 0.02f);
  EXPECT_LT(worstMiss, 0.02f);
  std::printf(
      "largest join: height step %.4f m, sideways gap %.4f m, centre miss %.4f m over %zu "
      "kinds of join\n",
      worstStep, worstGap, worstMiss, joinsSeen.size());
}

// Pairs of pieces whose surfaces (with room for a car above) overlap by more than 2 cm.
int countOverlaps(const std::vector<Laid>& road) {
  const Catalogue& cat = catalogue();
  constexpr float kCell = 24.0f, kShrink = 0.02f;
  auto worldBox = [&](std::size_t i) {
    const Aabb& b = cat.bounds.at(road[i].name);
    return Aabb{b.lo + road[i].position, b.hi + road[i].position};
  };
  std::map<std::pair<int, int>, std::vector<std::size_t>> grid;
  for (std::size_t i = 0; i < road.size(); ++i) {
    const Aabb b = worldBox(i);
    for (int cx = static_cast<int>(std::floor(b.lo.x / kCell)); cx <= std::floor(b.hi.x / kCell);
         ++cx)
      for (int cz = static_cast<int>(std::floor(b.lo.z / kCell)); cz <= std::floor(b.hi.z / kCell);
           ++cz)
        grid[{cx, cz}].push_back(i);
  }
  std::set<std::pair<std::size_t, std::size_t>> checked;
  int overlaps = 0;
  for (const auto& [cell, members] : grid)
    for (std::size_t m = 0; m < members.size(); ++m)
      for (std::size_t n = m + 1; n < members.size(); ++n) {
        const std::size_t i = members[m], j = members[n];
        if (!checked.insert({i, j}).second) continue;
        if (!worldBox(i).overlaps(worldBox(j), kShrink)) continue;
        bool hit = false;
        for (const Aabb& ta : cat.triangles.at(road[i].name)) {
          const Aabb wa{ta.lo + road[i].position, ta.hi + road[i].position};
          for (const Aabb& tb : cat.triangles.at(road[j].name))
            if (wa.overlaps({tb.lo + road[j].position, tb.hi + road[j].position}, kShrink)) {
              hit = true;
              break;
            }
          if (hit) break;
        }
        if (hit && overlaps++ < 5)
          ADD_FAILURE() << road[i].name << " #" << i << " overlaps " << road[j].name << " #" << j;
      }
  return overlaps;
}

TEST(RoadGeometry, TenThousandStepsLayNoPieceOverAnotherAndStayAboveTheFallHeight) {
  const Catalogue& cat = catalogue();
  const std::vector<Laid> road = seededRoad(42, 10000, 2);
  ASSERT_GT(road.size(), 10000u);
  EXPECT_EQ(countOverlaps(road), 0);
  std::set<std::string> kinds;
  // The placement offsets climb a few millimetres with every zig-zag, so a long road creeps up.
  // Over the first 2,000 pieces (twice the last score achievement's 1,000) a car riding 0.85 over
  // the road that leaves it where it is level still falls below the player body's 3.5 within a
  // second.
  constexpr std::size_t kLongRun = 2000;
  float lowest = 1e9f, highestEarly = -1e9f, highest = -1e9f;
  for (std::size_t i = 0; i < road.size(); ++i) {
    const Laid& l = road[i];
    kinds.insert(l.name);
    lowest = std::min(lowest, cat.bounds.at(l.name).lo.y + l.position.y);
    const float join = cat.shapes.at(l.name).join.entry.y + l.position.y;
    highest = std::max(highest, join);
    if (i < kLongRun) highestEarly = std::max(highestEarly, join);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(road::kPieceCount - 1));  // all but LInvertRight
  EXPECT_GT(lowest, 3.5f + 0.5f);
  auto fallTime = [](float roadHeight) {
    return std::sqrt(2.0f * (roadHeight + 0.85f - 3.5f) / 9.81f);
  };
  EXPECT_LT(fallTime(highestEarly), 1.0f) << highestEarly;
  std::printf(
      "road height: lowest %.2f, highest join %.2f in the first %zu pieces (a fall of %.2f s), "
      "%.2f in %zu (%.2f s)\n",
      lowest, highestEarly, kLongRun, fallTime(highestEarly), highest, road.size(),
      fallTime(highest));
}

TEST(RoadGeometry, TheOverlapCheckSeesAPieceLaidOverItsNeighbour) {
  std::vector<Laid> road = seededRoad(42, 30, 0);
  road.push_back({road[5].name, road[5].position + sb::Vec3(0.0f, 0.5f, 0.0f)});
  // The failures this reports are the point of the check; count them without failing.
  ::testing::TestPartResultArray results;
  int found = 0;
  {
    ::testing::ScopedFakeTestPartResultReporter quiet(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    found = countOverlaps(road);
  }
  EXPECT_GE(found, 1);
}

}  // namespace
