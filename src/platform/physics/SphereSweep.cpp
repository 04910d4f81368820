// The wheels' ground sweep. Against triangle meshes (the road) the sphere is swept exactly, face,
// edges and corners, over the triangles the mesh's tree reports near the path; that costs a
// fraction of Bullet's general convex cast, which iterates towards each triangle. Boxes (the
// road's straight, level stretches) are swept the same way over their faces. Any other shape
// goes through Bullet's own cast.

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.h"

namespace sb::physics {

namespace {

constexpr btScalar kEpsilon = btScalar(1e-9);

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

bool sweepEdge(const btVector3& start, const btVector3& dir, btScalar r, const btVector3& a,
               const btVector3& b, btScalar& t) {
  const btVector3 e = b - a;
  const btScalar ee = e.length2();
  if (ee < kEpsilon) return false;
  const btVector3 m = start - a;
  const btVector3 dPerp = dir - e * (dir.dot(e) / ee);
  const btVector3 mPerp = m - e * (m.dot(e) / ee);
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
  const btScalar s = (m + dir * hit).dot(e) / ee;
  if (s < 0 || s > 1) return false;
  t = hit;
  return true;
}

// Earliest touch of the swept sphere with one triangle, within `limit`.
bool sweepTriangle(const btVector3& start, const btVector3& dir, btScalar r, btScalar limit,
                   const btVector3 tri[3], btScalar& t) {
  btScalar best = limit;
  bool found = false;
  btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
  if (n.length2() < kEpsilon) return false;
  n.normalize();
  const btVector3 wound = n;  // the way the corners turn: what the inside test measures against
  btScalar side = n.dot(start - tri[0]);
  if (side < 0) {
    n = -n;
    side = -side;
  }
  const btScalar approach = -n.dot(dir);
  // No part of the triangle is touched before the sphere comes within its radius of the plane:
  // a triangle it never comes that near, or only after the nearest hit so far, is passed over.
  if (side > r && (approach <= kEpsilon || (side - r) / approach > best)) return false;
  if (approach > kEpsilon || side <= r) {
    const btScalar hit = side <= r ? btScalar(0) : (side - r) / approach;
    if (hit <= best) {
      const btVector3 centre = start + dir * hit;
      const btVector3 q = centre - n * n.dot(centre - tri[0]);
      // Inside the triangle: the face is touched first.
      const btVector3 c0 = (tri[1] - tri[0]).cross(q - tri[0]);
      const btVector3 c1 = (tri[2] - tri[1]).cross(q - tri[1]);
      const btVector3 c2 = (tri[0] - tri[2]).cross(q - tri[2]);
      if (c0.dot(wound) >= 0 && c1.dot(wound) >= 0 && c2.dot(wound) >= 0) {
        t = hit;
        return true;
      }
    }
  }
  btScalar hit;
  for (int i = 0; i < 3; ++i) {
    if (sweepEdge(start, dir, r, tri[i], tri[(i + 1) % 3], hit) && hit < best) {
      best = hit;
      found = true;
    }
    if (sweepPoint(start, dir, r, tri[i], hit) && hit < best) {
      best = hit;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

class TriangleSweep : public btTriangleCallback {
 public:
  TriangleSweep(const btVector3& start, const btVector3& dir, btScalar radius, btScalar length,
                const GroundCone& cone, bool frontOnly)
      : start_(start),
        dir_(dir),
        radius_(radius),
        best_(length),
        cone_(cone),
        frontOnly_(frontOnly) {}

  void processTriangle(btVector3* triangle, int, int) override {
    // A road is ground only on the side it faces: a wheel under it is not standing on it.
    if (frontOnly_ &&
        (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).dot(start_ - triangle[0]) < 0)
      return;
    btScalar t;
    if (!sweepTriangle(start_, dir_, radius_, best_, triangle, t) || t > best_) return;
    const btVector3 centre = start_ + dir_ * t;
    const btVector3 point = closestOnTriangle(centre, triangle[0], triangle[1], triangle[2]);
    btVector3 normal = centre - point;
    if (normal.length2() < kEpsilon) {
      normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
      if (normal.dot(-dir_) < 0) normal = -normal;
    }
    normal.normalize();
    if (!cone_.accepts(normal)) return;
    best_ = t;
    point_ = point;
    normal_ = normal;
    found_ = true;
  }

  bool found() const { return found_; }
  btScalar distance() const { return best_; }
  const btVector3& point() const { return point_; }
  const btVector3& normal() const { return normal_; }

 private:
  btVector3 start_, dir_;
  btScalar radius_, best_;
  GroundCone cone_;
  bool frontOnly_;
  btVector3 point_{0, 0, 0}, normal_{0, 1, 0};
  bool found_ = false;
};

// A box is swept as the triangles of its faces: its top is then met exactly where a flat stretch
// of triangle mesh would have been, edges and corners included. Only the faces the sphere starts
// in front of are swept: over a road's box, the top alone. As with a road mesh, a face is ground
// only from outside; a wheel's sweep that starts inside the box (an upturned car's does, a
// tyre's radius below its mount) finds no ground in it.
void sweepBox(const btVector3& half, const btVector3& start, TriangleSweep& sweep) {
  btVector3 corner[8];
  for (int i = 0; i < 8; ++i)
    corner[i] = btVector3(i & 1 ? half.x() : -half.x(), i & 2 ? half.y() : -half.y(),
                          i & 4 ? half.z() : -half.z());
  struct Face {
    int axis, sign, corners[4];
  };
  // The top (+y) first, as it is met most.
  static constexpr Face kFaces[6] = {{1, 1, {2, 3, 7, 6}}, {1, -1, {0, 4, 5, 1}},
                                     {0, 1, {1, 5, 7, 3}}, {0, -1, {0, 2, 6, 4}},
                                     {2, 1, {4, 6, 7, 5}}, {2, -1, {0, 1, 3, 2}}};
  for (const Face& f : kFaces) {
    if (start[f.axis] * static_cast<btScalar>(f.sign) < half[f.axis]) continue;
    const int* c = f.corners;
    btVector3 first[3] = {corner[c[0]], corner[c[1]], corner[c[2]]};
    btVector3 second[3] = {corner[c[0]], corner[c[2]], corner[c[3]]};
    sweep.processTriangle(first, 0, 0);
    sweep.processTriangle(second, 0, 0);
  }
}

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

SweepResult sweepSphere(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                        btScalar radius, const btCollisionObject* chassis, const GroundCone& cone,
                        std::vector<const btCollisionObject*>& candidateList) {
  SweepResult result;
  const btVector3 path = to - from;
  const btScalar length = path.length();
  if (length < kEpsilon) return result;
  const btVector3 dir = path / length;

  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  const btVector3 grow(radius, radius, radius);
  Candidates candidates(chassis, candidateList);
  world.getBroadphase()->aabbTest(lo - grow, hi + grow, candidates);
  // The broadphase's order depends on its tree; sort so the earliest of equal hits is repeatable.
  std::sort(candidates.objects.begin(), candidates.objects.end(),
            [](const btCollisionObject* a, const btCollisionObject* b) {
              return a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId;
            });

  btScalar best = length;
  for (const btCollisionObject* object : candidates.objects) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    const int type = shape->getShapeType();
    if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE) {
      const btTransform inverse = pose.inverse();
      const btVector3 localFrom = inverse * from;
      const btVector3 localDir = pose.getBasis().transpose() * dir;
      const btMatrix3x3 toLocal = pose.getBasis().transpose();
      const GroundCone localCone{toLocal * cone.up, cone.minUpDot, toLocal * cone.axle,
                                 cone.maxAxleDot};
      TriangleSweep sweep(localFrom, localDir, radius, best, localCone,
                          type == TRIANGLE_MESH_SHAPE_PROXYTYPE);
      if (type == BOX_SHAPE_PROXYTYPE) {
        sweepBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), localFrom,
                 sweep);
      } else {
        btVector3 localLo = localFrom, localHi = localLo;
        const btVector3 localTo = inverse * to;
        localLo.setMin(localTo);
        localHi.setMax(localTo);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&sweep, localLo - grow,
                                                                       localHi + grow);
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
