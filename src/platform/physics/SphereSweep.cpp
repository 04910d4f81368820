// The wheels' ground sweep. Against triangle meshes (the road) the sphere is swept exactly, face,
// edges and corners, over the triangles near the path; that costs a fraction of Bullet's general
// convex cast, which iterates towards each triangle. Boxes (the road's straight, level
// stretches) are swept the same way over their faces. Any other shape goes through Bullet's own
// cast.

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.h"

namespace sb::physics {

namespace {

constexpr btScalar kEpsilon = btScalar(1e-9);
// Triangles whose face the sphere misses wait until every face near the path is swept: the
// nearest face hit then rules most of their edges and corners out at once.
constexpr int kWaiting = 32;

btVector3 closestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
  // Voronoi regions of the triangle, as in Ericson's Real-Time Collision Detection.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Earliest distance along the unit direction at which a sphere at `start` touches the point.
bool sweepPoint(const btVector3& start, const btVector3& dir, btScalar r, const btVector3& v,
                btScalar& t) {
  const btVector3 m = start - v;
  const btScalar b = m.dot(dir);
  const btScalar c = m.length2() - r * r;
  if (c > 0 && b > 0) return false;
  const btScalar disc = b * b - c;
  if (disc < 0) return false;
  t = std::max(btScalar(0), -b - std::sqrt(disc));
  return true;
}

// The same for the edge from `a` along `e` (`inverseLength2` = 1 / |e|², zero for no edge).
bool sweepEdge(const btVector3& start, const btVector3& dir, btScalar r, const btVector3& a,
               const btVector3& e, btScalar inverseLength2, btScalar& t) {
  if (inverseLength2 == 0) return false;
  const btVector3 m = start - a;
  const btScalar dirAlong = dir.dot(e) * inverseLength2;
  const btScalar startAlong = m.dot(e) * inverseLength2;
  const btVector3 dPerp = dir - e * dirAlong;
  const btVector3 mPerp = m - e * startAlong;
  const btScalar qa = dPerp.length2();
  if (qa < kEpsilon) return false;  // running along the edge: its corners decide
  const btScalar qb = mPerp.dot(dPerp);
  const btScalar qc = mPerp.length2() - r * r;
  const btScalar disc = qb * qb - qa * qc;
  if (disc < 0) return false;
  btScalar hit = (-qb - std::sqrt(disc)) / qa;
  if (hit < 0) {
    if (qc > 0) return false;
    hit = 0;
  }
  const btScalar s = startAlong + dirAlong * hit;
  if (s < 0 || s > 1) return false;
  t = hit;
  return true;
}

// One wheel's sphere swept over one shape, in the shape's own frame: the nearest touch whose
// normal the ground cone takes.
class GroundSweep {
 public:
  GroundSweep(const btVector3& start, const btVector3& dir, btScalar radius, btScalar length,
              const GroundCone& cone)
      : start_(start), dir_(dir), radius_(radius), best_(length), cone_(cone) {}

  // A road is ground only on the side it faces: a wheel under it is not standing on it.
  void mesh(const GroundMesh& ground, const btVector3& lo, const btVector3& hi) {
    const GroundTriangle* waiting[kWaiting];
    btScalar planeAt[kWaiting];
    int count = 0;
    ground.query(lo, hi, [&](const GroundTriangle& tri) {
      btScalar t;
      if (!reachPlane(tri.normal.dot(start_ - tri.corner[0]), -tri.normal.dot(dir_), t)) return;
      const btVector3 centre = start_ + dir_ * t;
      if (tri.inward[0].dot(centre - tri.corner[0]) >= 0 &&
          tri.inward[1].dot(centre - tri.corner[1]) >= 0 &&
          tri.inward[2].dot(centre - tri.corner[2]) >= 0) {
        offer(t, centre - tri.normal * tri.normal.dot(centre - tri.corner[0]), tri.normal);
      } else if (count < kWaiting) {
        waiting[count] = &tri;
        planeAt[count++] = t;
      } else {
        rims(tri);
      }
    });
    // No part of a triangle is touched before the sphere comes within its radius of its plane.
    for (int i = 0; i < count; ++i)
      if (planeAt[i] < best_) rims(*waiting[i]);
  }

  // A box is ground from outside only, on the faces the sphere starts in front of: over a road's
  // box, its top alone. A sweep that starts inside (an upturned car's wheel does, a tyre's
  // radius below its mount) finds no ground in it. A face missed is swept as the two triangles
  // a mesh of the same surface would have, so that a wheel at a box's rim meets it as it would
  // meet the mesh's.
  void box(const btVector3& half) {
    struct Face {
      int axis, u, v;
      btScalar sign;
      int corners[4];
    };
    // Corner i has bit 0 for +x, 1 for +y, 2 for +z. The top first, as it is met most.
    static constexpr Face kFaces[6] = {{1, 2, 0, 1, {2, 3, 7, 6}}, {1, 2, 0, -1, {0, 4, 5, 1}},
                                       {0, 1, 2, 1, {1, 5, 7, 3}}, {0, 1, 2, -1, {0, 2, 6, 4}},
                                       {2, 0, 1, 1, {4, 6, 7, 5}}, {2, 0, 1, -1, {0, 1, 3, 2}}};
    for (const Face& f : kFaces) {
      btScalar t;
      if (!reachPlane(start_[f.axis] * f.sign - half[f.axis], -dir_[f.axis] * f.sign, t)) continue;
      const btVector3 centre = start_ + dir_ * t;
      btVector3 normal(0, 0, 0);
      normal[f.axis] = f.sign;
      if (std::fabs(centre[f.u]) <= half[f.u] && std::fabs(centre[f.v]) <= half[f.v]) {
        btVector3 onFace = centre;
        onFace[f.axis] = half[f.axis] * f.sign;
        offer(t, onFace, normal);
        continue;
      }
      btVector3 corner[4];
      for (int k = 0; k < 4; ++k) {
        const int i = f.corners[k];
        corner[k] = btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                              i & 4 ? half.z() : -half.z());
      }
      for (const GroundTriangle& tri : {GroundTriangle(corner[0], corner[1], corner[2], normal),
                                        GroundTriangle(corner[0], corner[2], corner[3], normal)})
        rims(tri);
    }
  }

  bool found() const { return found_; }
  btScalar distance() const { return best_; }
  const btVector3& point() const { return point_; }
  const btVector3& normal() const { return normal_; }

 private:
  // When the sphere, `side` in front of a plane and closing on it at `approach` per unit of
  // path, first comes within its radius of it, if that is no later than the nearest hit so far.
  bool reachPlane(btScalar side, btScalar approach, btScalar& t) const {
    if (side < 0) return false;
    t = 0;
    if (side <= radius_) return true;
    if (approach <= kEpsilon) return false;
    t = (side - radius_) / approach;
    return t <= best_;
  }

  // Whether the sphere stays clear of the triangle all the way to the nearest hit so far. At
  // any point of the path the centre is no nearer the triangle than its height over the plane
  // and its distance, in the plane, outside any one edge; both change linearly along the path, so
  // their least values over it lie at its ends. Most triangles a face hit leaves waiting are its
  // neighbours on the same road, which this rules out: the sphere rests on their plane, beside
  // them.
  bool outOfReach(const GroundTriangle& tri) const {
    const btScalar side = tri.normal.dot(start_ - tri.corner[0]);
    const btScalar height =
        std::max(btScalar(0), std::min(side, side + tri.normal.dot(dir_) * best_));
    btScalar outside2 = 0;
    for (int k = 0; k < 3; ++k) {
      // How far outside the edge, times its length, at the start and at the end.
      const btScalar first = -tri.inward[k].dot(start_ - tri.corner[k]);
      const btScalar outside = std::min(first, first - tri.inward[k].dot(dir_) * best_);
      if (outside > 0) outside2 = std::max(outside2, outside * outside * tri.edgeInverseLength2[k]);
    }
    // A little slack, so that a touch the edge and corner sweeps would find at the reach's very
    // limit is never ruled out by rounding.
    const btScalar reach = radius_ * btScalar(1.001);
    return height * height + outside2 > reach * reach;
  }

  // A triangle whose face the sphere misses is first touched at an edge or a corner.
  void rims(const GroundTriangle& tri) {
    btVector3 lo = start_, hi = start_ + dir_ * best_;
    lo.setMin(hi);
    hi.setMax(start_);
    const btVector3 grow(radius_, radius_, radius_);
    if (!boundsMeet(lo - grow, hi + grow, tri.lo, tri.hi) || outOfReach(tri)) return;
    btScalar nearest = best_;
    bool found = false;
    for (int k = 0; k < 3; ++k) {
      btScalar hit;
      if (sweepEdge(start_, dir_, radius_, tri.corner[k], tri.edge[k], tri.edgeInverseLength2[k],
                    hit) &&
          hit < nearest) {
        nearest = hit;
        found = true;
      }
      if (sweepPoint(start_, dir_, radius_, tri.corner[k], hit) && hit < nearest) {
        nearest = hit;
        found = true;
      }
    }
    if (!found) return;
    const btVector3 touching = start_ + dir_ * nearest;
    offerTouch(nearest, touching,
               closestOnTriangle(touching, tri.corner[0], tri.corner[1], tri.corner[2]),
               tri.normal);
  }

  // A touch at `point` with the sphere's centre at `touching`: the normal runs from the one to
  // the other, or is the face's where they meet.
  void offerTouch(btScalar t, const btVector3& touching, const btVector3& point,
                  const btVector3& face) {
    btVector3 normal = touching - point;
    offer(t, point, normal.length2() < kEpsilon ? face : normal.normalized());
  }

  void offer(btScalar t, const btVector3& point, const btVector3& normal) {
    if (t > best_ || !cone_.accepts(normal)) return;
    best_ = t;
    point_ = point;
    normal_ = normal;
    found_ = true;
  }

  btVector3 start_, dir_;
  btScalar radius_, best_;
  GroundCone cone_;
  btVector3 point_{0, 0, 0}, normal_{0, 1, 0};
  bool found_ = false;
};

struct ConvexFallback : btCollisionWorld::ClosestConvexResultCallback {
  ConvexFallback(const btVector3& from, const btVector3& to, const GroundCone& groundCone)
      : ClosestConvexResultCallback(from, to), cone(groundCone) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    const btVector3 normal =
        normalInWorld
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (!cone.accepts(normal)) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
  }
  GroundCone cone;
};

class Candidates : public btBroadphaseAabbCallback {
 public:
  Candidates(const btCollisionObject* chassis, std::vector<const btCollisionObject*>& list)
      : objects(list), chassis_(chassis) {
    objects.clear();
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectTag* tag = tagOf(object);
    if (tag && !tag->trigger && object != chassis_ && !sameOwner(object, chassis_))
      objects.push_back(object);
    return true;
  }
  std::vector<const btCollisionObject*>& objects;

 private:
  const btCollisionObject* chassis_;
};

}  // namespace

void groundNear(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                const btCollisionObject* chassis, std::vector<const btCollisionObject*>& ground) {
  Candidates candidates(chassis, ground);
  world.getBroadphase()->aabbTest(lo, hi, candidates);
  // The broadphase's order depends on its tree; sort so the earliest of equal hits is repeatable.
  std::sort(ground.begin(), ground.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) {
              return a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId;
            });
}

SweepResult sweepSphere(const std::vector<const btCollisionObject*>& ground, const btVector3& from,
                        const btVector3& to, btScalar radius, const GroundCone& cone) {
  SweepResult result;
  const btVector3 path = to - from;
  const btScalar length = path.length();
  if (length < kEpsilon) return result;
  const btVector3 dir = path / length;

  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const btVector3 grow(radius, radius, radius);
  lo -= grow;
  hi += grow;

  btScalar best = length;
  for (const btCollisionObject* object : ground) {
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!boundsMeet(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    const int type = shape->getShapeType();
    const MeshShape* mesh = nullptr;
    if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      const ObjectTag* tag = tagOf(object);
      if (tag->collider) mesh = tag->collider->meshShape.get();
    }
    if (mesh || type == BOX_SHAPE_PROXYTYPE) {
      const btMatrix3x3 toLocal = pose.getBasis().transpose();
      const btVector3 localFrom = toLocal * (from - pose.getOrigin());
      const btVector3 localDir = toLocal * dir;
      const GroundCone localCone{toLocal * cone.up, cone.minUpDot, toLocal * cone.axle,
                                 cone.maxAxleDot};
      GroundSweep sweep(localFrom, localDir, radius, best, localCone);
      if (mesh) {
        btVector3 localLo = localFrom, localHi = localLo;
        const btVector3 localTo = localFrom + localDir * length;
        localLo.setMin(localTo);
        localHi.setMax(localTo);
        sweep.mesh(mesh->ground, localLo - grow, localHi + grow);
      } else {
        sweep.box(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
      }
      if (sweep.found() && sweep.distance() < best) {
        best = sweep.distance();
        result.hit = true;
        result.fraction = best / length;
        result.point = pose * sweep.point();
        result.normal = pose.getBasis() * sweep.normal();
        result.object = object;
      }
    } else {
      btSphereShape sphere(radius);
      ConvexFallback cast(from, to, cone);
      btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                          btTransform(btQuaternion::getIdentity(), to),
                                          const_cast<btCollisionObject*>(object), shape, pose, cast,
                                          0);
      if (cast.hasHit() && cast.m_closestHitFraction * length < best) {
        best = cast.m_closestHitFraction * length;
        result.hit = true;
        result.fraction = cast.m_closestHitFraction;
        result.point = cast.m_hitPointWorld;
        result.normal = cast.m_hitNormalWorld.normalized();
        result.object = object;
      }
    }
  }
  return result;
}

}  // namespace sb::physics
