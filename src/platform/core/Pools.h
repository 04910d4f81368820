#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sb {

class GameObject;
class World;
struct Template;

// Copies of templates kept for reuse. A copy given back is hidden where it stands, with its
// components, their physics and their meshes still allocated; taking a copy of the same template
// again puts every object of it back the way it was built (shown or hidden, local pose) and lets
// each of its components that has run reset itself (Component::onReuse). A game that lays the
// same things over and over builds each copy once, ideally while a scene loads (prewarm).
class Pools {
 public:
  explicit Pools(World& world) : world_(world) {}

  // A copy of `recipe` placed at the pose: one given back when there is one, else a new one.
  GameObject& take(const Template& recipe, const Vec3& position, const Quat& rotation);
  // Builds copies, hidden, until `count` of the template wait to be taken.
  void prewarm(const Template& recipe, std::size_t count);
  // Hides a copy that came from take and keeps it for the next; anything else is destroyed.
  void giveBack(GameObject& root);

  // Copies of a template built so far, and how many of them wait to be taken.
  std::size_t built(std::string_view name) const;
  std::size_t waiting(std::string_view name) const;
  // When a copy was last handed out, counting the takes of every pool from 1; 0 for an object
  // that did not come from a pool. Orders copies by when they were laid.
  std::uint64_t takenAt(const GameObject& root) const;

  // The scene's objects are going: no copy is kept.
  void clear() { kinds_.clear(); }

 private:
  struct Saved {
    Ref<GameObject> object;
    bool shown;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  struct Copy {
    Ref<GameObject> root;
    std::vector<Saved> tree;  // the root first, then its objects depth first
    bool out = false;         // taken and not given back
    std::uint64_t takenAt = 0;
  };
  struct Kind {
    std::string name;
    std::vector<Copy> copies;
    std::vector<std::size_t> waiting;  // indices into copies
  };

  struct Walk;
  Kind& kindOf(const Template& recipe);
  const Kind* find(std::string_view name) const;
  std::size_t build(Kind& kind, const Template& recipe, const Vec3& position, const Quat& rotation);
  void restore(Copy& copy);

  World& world_;
  std::vector<Kind> kinds_;
  std::uint64_t takes_ = 0;
};

}  // namespace sb
