/*
 * Cycles template copies between use and waiting. take pops a waiting copy, restores and shows it,
 * or has build make a new one; giveBack hides a copy and queues it again, and prewarm fills the
 * queue ahead of time. The queue holds indices into copies, which only grows until clear, so they
 * stay valid when that vector reallocates.
 */
#include "platform/core/Pools.h"

#include "platform/core/World.h"

namespace sb {

// Depth first, parents before their children, as the copy was built.
struct Pools::Walk {
  static void save(GameObject& object, std::vector<Saved>& out) {
    const Transform& t = object.transform();
    out.push_back({Ref<GameObject>(object), object.activeSelf(), t.localPosition(),
                   t.localRotation(), t.localScale()});
    for (Transform* child : t.children()) save(child->gameObject(), out);
  }
};

Pools::Kind& Pools::kindOf(const Template& recipe) {
  // The name alone decides the kind, so templates that share a name share their copies.
  for (Kind& k : kinds_)
    if (k.name == recipe.name) return k;
  Kind& k = kinds_.emplace_back();
  k.name = recipe.name;
  return k;
}

const Pools::Kind* Pools::find(std::string_view name) const {
  for (const Kind& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

std::size_t Pools::build(Kind& kind, const Template& recipe, const Vec3& position,
                         const Quat& rotation) {
  GameObject& root = world_.instantiate(recipe, position, rotation);
  Copy& copy = kind.copies.emplace_back();
  copy.root = root;
  // The shown flags must be recorded before the loops below change them.
  Walk::save(root, copy.tree);
  // Everything a later take may show is created now, hidden objects' components too, so that
  // showing them costs nothing; they still first run only once they are shown.
  for (Saved& s : copy.tree)
    if (!s.shown) s.object->setActive(true);
  // Hiding waits for a second pass: if a hidden parent were hidden again at once, a hidden child
  // under it would never become visible, and its components would not be created.
  for (Saved& s : copy.tree)
    if (!s.shown) s.object->setActive(false);
  // Makes room for every copy to wait at once, so giveBack need not allocate.
  kind.waiting.reserve(kind.copies.size());
  return kind.copies.size() - 1;
}

void Pools::restore(Copy& copy) {
  // Skips the root at index 0, which take places and shows itself.
  for (std::size_t i = 1; i < copy.tree.size(); ++i) {
    Saved& s = copy.tree[i];
    GameObject* object = s.object.get();
    if (!object) continue;
    Transform& t = object->transform();
    if (t.localPosition() != s.position) t.setLocalPosition(s.position);
    if (t.localRotation() != s.rotation) t.setLocalRotation(s.rotation);
    if (t.localScale() != s.scale) t.setLocalScale(s.scale);
    object->setActive(s.shown);
  }
}

GameObject& Pools::take(const Template& recipe, const Vec3& position, const Quat& rotation) {
  Kind& kind = kindOf(recipe);
  while (!kind.waiting.empty()) {
    Copy& copy = kind.copies[kind.waiting.back()];
    kind.waiting.pop_back();
    GameObject* root = copy.root.get();
    // A copy destroyed while it waited is dropped from the queue only; its entry in copies stays,
    // so the other indices do not shift.
    if (!root || root->isDestroying()) continue;
    restore(copy);
    root->transform().setPositionAndRotation(position, rotation);
    copy.out = true;
    copy.takenAt = ++takes_;
    // Shown only after the restore and the move, so the copy appears in its new pose.
    root->setActive(true);
    for (const Saved& s : copy.tree) {
      GameObject* object = s.object.get();
      if (!object) continue;
      // A component that has not started has nothing to reset, as its onStart is still to come.
      for (const auto& c : object->components())
        if (c->started() && !c->isDestroying()) c->onReuse();
    }
    return *root;
  }
  Copy& copy = kind.copies[build(kind, recipe, position, rotation)];
  copy.out = true;
  copy.takenAt = ++takes_;
  return *copy.root;
}

void Pools::prewarm(const Template& recipe, std::size_t count) {
  // Copies made for a scene about to go would go with it, unused (a launch builds scene 0 once
  // and at once again).
  if (world_.sceneLoadPending()) return;
  Kind& kind = kindOf(recipe);
  // Counts waiting copies, not built ones: with 3 waiting and a count of 5, two more are built,
  // however many are out.
  while (kind.waiting.size() < count) {
    const std::size_t index = build(kind, recipe, Vec3(0.0f), recipe.rotation);
    // Hidden before it is queued. Its out flag stays false, so giving back a copy that was never
    // taken changes nothing.
    kind.copies[index].root->setActive(false);
    kind.waiting.push_back(index);
  }
}

void Pools::giveBack(GameObject& root) {
  for (Kind& kind : kinds_)
    for (std::size_t i = 0; i < kind.copies.size(); ++i) {
      Copy& copy = kind.copies[i];
      if (copy.root.get() != &root) continue;
      if (!copy.out) return;  // given back already
      copy.out = false;
      root.setActive(false);
      kind.waiting.push_back(i);
      return;
    }
  // Reached when the object is not the root of a pooled copy; a child inside a copy ends up here
  // too.
  world_.destroy(root);
}

std::uint64_t Pools::takenAt(const GameObject& root) const {
  for (const Kind& kind : kinds_)
    for (const Copy& copy : kind.copies)
      if (copy.root.get() == &root) return copy.takenAt;
  return 0;
}

std::size_t Pools::built(std::string_view name) const {
  const Kind* k = find(name);
  return k ? k->copies.size() : 0;
}

std::size_t Pools::waiting(std::string_view name) const {
  const Kind* k = find(name);
  return k ? k->waiting.size() : 0;
}

}  // namespace sb
