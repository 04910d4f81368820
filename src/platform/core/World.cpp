#include "platform/core/World.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/store/Store.h"

namespace sb {

std::shared_ptr<const HandleTable> handleTableOf(const World& world) { return world.handleTable(); }

namespace {
std::uint32_t nameKey(std::string_view name) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}
}  // namespace

World::World(std::unique_ptr<Store> store, std::uint64_t seed)
    : handles_(std::make_shared<HandleTable>()), store_(std::move(store)), random_(seed) {
  assert(store_);
}

World::~World() {
  // Components see their world until the last one goes, then the systems they used go.
  // By index: an onDestroy hook may still create objects and grow the list.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] && !objects_[i]->transform().parent()) destroyNow(*objects_[i]);
  if (store_) store_->commit();
}

void World::closeStore() { store_.reset(); }

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject& ref = *object;
  ref.world_ = this;
  ref.handle_ = handles_->add(&ref);
  if (objects_.size() <= ref.handle_.index) {
    objects_.resize(ref.handle_.index + 1);
    nameKeys_.resize(objects_.size());
    nameNext_.resize(objects_.size(), kNoObject);
  }
  objects_[ref.handle_.index] = std::move(object);
  nameKeys_[ref.handle_.index] = nameKey(ref.name());
  if (nameBuckets_.size() < objects_.size())
    rehashNames();
  else
    linkName(ref.handle_.index);
  ++objectCount_;
  if (parent) ref.transform().setParent(&parent->transform(), false);
  return ref;
}

GameObject& World::instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  ++buildDepth_;
  const std::size_t firstNew = pendingCreate_.size();
  GameObject& root = createObject(recipe.name, parent);
  root.transform().setPositionAndRotation(position, rotation);
  recipe.build(*this, root);
  --buildDepth_;
  // Outside a walk of the waiting list, only what this build added can wait on a shown object,
  // besides what a showing reached (see shownChanged).
  if (buildDepth_ == 0) createPending(createDepth_ == 0 ? std::min(firstNew, createsFrom_) : 0);
  return root;
}

void World::registerComponent(Component& component) {
  component.world_ = this;
  component.handle_ = handles_->add(&component);
  if (buildDepth_ > 0 || !component.gameObject().activeInHierarchy()) {
    component.pendingAt_ = pendingCreate_.size();
    pendingCreate_.push_back(&component);
  } else {
    create(component);
  }
}

void World::create(Component& component) {
  component.created_ = true;
  component.createdOrder_ = createdCount_++;
  hierarchyChanged();
  live_.push_back({component.createdOrder_, &component});
  // A hook's list never holds more than the live list, so showing an object (which inserts its
  // components again) finds room already made.
  for (auto& users : hookUsers_) {
    if (users.capacity() < live_.size()) users.reserve(live_.capacity());
    users.push_back({component.createdOrder_, &component});
  }
  setListed(component, true);
  pendingStart_.push_back(Ref<Component>(&component));
  startsDue_ = true;
  countKind(component, true);
  // A class's table of operations is built on its first use: now, at creation, not at its
  // first delayed call mid-run.
  (void)component.operations();
  component.onCreate();
}

void World::createPending(std::size_t from) {
  // Creation may add components or show objects, and a creation hook that instantiates or shows
  // walks the list again from inside this walk, creating at once what it made visible. So the
  // list is walked by index, entries are cleared in place, and only the outermost walk compacts
  // it: compacting under an outer walk would make it skip the entries it had not reached. It
  // compacts once half the list is holes, so a walk of the tail alone leaves no lasting growth.
  assert(from <= createsFrom_);
  createsFrom_ = kNoneWaiting;
  ++createDepth_;
  for (std::size_t i = from; i < pendingCreate_.size(); ++i) {
    Component* c = pendingCreate_[i];
    if (!c) continue;
    if (c->created_ || c->isDestroying()) {
      pendingCreate_[i] = nullptr;
      ++pendingHoles_;
    } else if (c->gameObject().activeInHierarchy()) {
      pendingCreate_[i] = nullptr;
      ++pendingHoles_;
      create(*c);
    }
  }
  if (--createDepth_ == 0 && 2 * pendingHoles_ >= pendingCreate_.size()) compactPending();
}

void World::compactPending() {
  pendingCreate_.erase(std::remove(pendingCreate_.begin(), pendingCreate_.end(), nullptr),
                       pendingCreate_.end());
  for (std::size_t i = 0; i < pendingCreate_.size(); ++i) pendingCreate_[i]->pendingAt_ = i;
  pendingHoles_ = 0;
  // A showing noted during the walk now points at moved entries: look at them all.
  if (createsFrom_ != kNoneWaiting) createsFrom_ = 0;
}

void World::shownChanged(GameObject& object) {
  for (const auto& c : object.components_) {
    if (c->created_)
      setHookUser(*c, object.activeInHierarchy_);
    else if (object.activeInHierarchy_ && !c->isDestroying())
      createsFrom_ = std::min(createsFrom_, c->pendingAt_);  // the walk has work from there
  }
  if (object.isDestroying()) return;
  for (const auto& c : object.components_) {
    if (!c->created_) continue;
    setListed(*c, object.activeInHierarchy_ && !c->isDestroying());
    // Only a first run this showing may have freed calls for the walk of the waiting starts:
    // showing an object whose components have all run (a pooled coin's) leaves it alone.
    if (object.activeInHierarchy_ && !c->started_) startsDue_ = true;
  }
}

void World::setHookUser(Component& component, bool shown) {
  for (int which = 0; which < kFrameHooks; ++which) {
    if (component.unusedHooks_ & (1u << which)) continue;
    auto& users = hookUsers_[which];
    auto at = std::lower_bound(users.begin(), users.end(), component.createdOrder_,
                               [](const Slot& s, std::uint64_t order) { return s.order < order; });
    // Hiding leaves a hole that keeps the component's place, so a walk under way stays put.
    if (at != users.end() && at->order == component.createdOrder_) {
      at->component = shown ? &component : nullptr;
      hookHoles_ = hookHoles_ || !shown;
    } else if (shown) {
      users.insert(at, {component.createdOrder_, &component});
      ++hookListsMoved_;
    }
  }
}

void World::countKind(const Component& component, bool created) {
  if (component.listKind_ < 0 || !component.created_) return;
  const auto slot = static_cast<std::size_t>(component.listKind_);
  if (slot >= kindCounts_.size()) kindCounts_.resize(slot + 1, 0);
  if (slot >= lists_.size()) lists_.resize(slot + 1);
  std::size_t& count = kindCounts_[slot];
  if (!created) {
    --count;
    return;
  }
  auto& list = lists_[slot];
  if (++count > list.capacity()) list.reserve(std::max(count, 2 * list.capacity()));
}

void World::setListed(Component& component, bool listed) {
  if (component.listKind_ < 0 || component.listed_ == listed) return;
  component.listed_ = listed;
  const auto slot = static_cast<std::size_t>(component.listKind_);
  if (slot >= lists_.size()) lists_.resize(slot + 1);
  auto& list = lists_[slot];
  // Kept in creation order, the order every hook runs in; new components go on the end.
  auto at = std::lower_bound(
      list.begin(), list.end(), component.createdOrder_,
      [](const Component* c, std::uint64_t order) { return c->createdOrder_ < order; });
  if (listed)
    list.insert(at, &component);
  else if (at != list.end() && *at == &component)
    list.erase(at);
}

void World::objectShown(GameObject& object) {
  if (buildDepth_ > 0 || !object.activeInHierarchy() || pendingCreate_.empty()) return;
  // Inside a walk, the walk's own unreached entries may be shown already: it looks at them all.
  // Outside one, every waiting component is on a hidden object but those a showing reached.
  if (createDepth_ > 0)
    createPending(0);
  else if (createsFrom_ != kNoneWaiting)
    createPending(createsFrom_);
}

void World::runPendingStarts() {
  // A first run may instantiate objects whose components must also start before any update:
  // they join the end of the list and start in this same walk. Hidden ones wait where they
  // are, and the list keeps its storage from frame to frame. Waiting ones (a pool's hidden
  // copies hold many) are looked at again only once something was created, shown or enabled.
  if (!startsDue_) return;
  startsDue_ = false;
  std::size_t waiting = 0;
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    const Ref<Component> ref = pendingStart_[i];
    Component* c = ref.get();
    // A component destroyed at its creation (a duplicate of a kept singleton) never runs.
    if (!c || c->started_ || c->isDestroying()) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_[waiting++] = ref;
      continue;
    }
    c->started_ = true;
    c->onStart();
  }
  pendingStart_.resize(waiting);
}

template <class Hook>
void World::runHook(Hook hook) {
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i].component;
    if (c && c->started_ && c->isActiveAndEnabled()) hook(*c);
  }
}

template <class Hook>
void World::runFrameHook(int which, Hook hook) {
  const auto bit = static_cast<std::uint8_t>(1u << which);
  auto& users = hookUsers_[which];
  // Components created during the walk wait for the next frame; those shown during it run in
  // their place, as they would have in a list of every component.
  const std::uint64_t end = createdCount_;
  std::uint64_t moved = hookListsMoved_;
  for (std::size_t i = 0; i < users.size() && users[i].order < end; ++i) {
    Component* c = users[i].component;
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    const std::uint64_t order = users[i].order;
    hook(*c);
    if (moved != hookListsMoved_) {
      // Objects shown by the hook may have put components in before this one: find its place.
      moved = hookListsMoved_;
      i = static_cast<std::size_t>(
          std::lower_bound(users.begin(), users.end(), order,
                           [](const Slot& s, std::uint64_t o) { return s.order < o; }) -
          users.begin());
    }
    if (c->unusedHooks_ & bit) {
      users[i].component = nullptr;
      hookHoles_ = true;
    }
  }
}

void World::dropFromLists(Component& component) {
  setListed(component, false);
  countKind(component, false);
  auto drop = [this, &component](std::vector<Slot>& list) {
    auto it = std::lower_bound(list.begin(), list.end(), component.createdOrder_,
                               [](const Slot& s, std::uint64_t order) { return s.order < order; });
    if (it == list.end() || it->component != &component) return;
    it->component = nullptr;
    liveHasHoles_ = true;
  };
  drop(live_);
  for (auto& users : hookUsers_) drop(users);
  // Gone from every hook: showing its object again while it is taken apart lists it nowhere.
  component.unusedHooks_ = 0xF;
  // Only a component never created may still wait in the list, at the place it noted.
  const std::size_t at = component.pendingAt_;
  if (!component.created_ && at < pendingCreate_.size() && pendingCreate_[at] == &component) {
    pendingCreate_[at] = nullptr;
    ++pendingHoles_;
  }
}

void World::suspend() {
  runHook([](Component& c) { c.onApplicationSuspend(); });
  store_->commitNow();
}

// One frame, in this order:
//  1. input: queued events applied, systems' frame start (pointer routing);
//  2. first runs of components that have not run yet, in creation order;
//  3. fixed steps of 0.02 s from an accumulator of scaled time (frame clamped to 0.25 s, at most
//     kMaxStepsPerFrame a frame): step hooks, then the physics step with its trigger events;
//  4. every-frame hooks;
//  5. delayed calls, routines and delayed destroys that are due;
//  6. after-update hooks, then animation (systems' afterUpdate);
//  7. destroy queue flushed, a requested scene load, the store's commit;
//  8. drawing: systems render, immediate-mode GUI hooks, present.
void World::frame(float frameSeconds) {
  const float real = std::clamp(frameSeconds, 0.0f, Time::kMaxFrame);
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.unscaledTime += real;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  input_.beginFrame();
  for (auto& s : systems_) s->beginFrame(*this);

  runPendingStarts();

  const float frameDelta = time_.deltaTime;
  accumulator_ += frameDelta;
  int steps = 0;
  while (accumulator_ + 1e-9 >= Time::kFixedStep && steps < Time::kMaxStepsPerFrame) {
    time_.inFixedStep = true;
    time_.deltaTime = Time::kFixedStep;
    runFrameHook(0, [](Component& c) { c.onFixedUpdate(); });
    for (auto& s : systems_) s->physicsStep(*this, Time::kFixedStep);
    time_.inFixedStep = false;
    accumulator_ -= Time::kFixedStep;
    ++steps;
  }
  // Past the step budget the game slows down instead of falling further behind.
  accumulator_ = std::clamp(accumulator_, 0.0, static_cast<double>(Time::kFixedStep));
  time_.interpolation = static_cast<float>(accumulator_ / Time::kFixedStep);
  time_.deltaTime = frameDelta;

  runFrameHook(1, [](Component& c) { c.onUpdate(); });

  scheduler_.runDue(time_.time, time_.frameCount, [this](const Scheduler::Entry& e) {
    Object* owner = handles_->get(e.owner);
    if (!owner) return false;
    switch (e.kind) {
      case Scheduler::Kind::Call: {
        auto& component = static_cast<Component&>(*owner);
        const Operations::Call* call = component.operations().find(e.name);
        assert(call && "delayed call names an operation the class does not offer");
        if (call) (*call)(component);
        return true;
      }
      case Scheduler::Kind::Routine:
        return !owner->isDestroying();
      case Scheduler::Kind::Destroy:
        if (auto* object = dynamic_cast<GameObject*>(owner))
          destroy(*object);
        else
          destroy(static_cast<Component&>(*owner));
        return true;
    }
    return true;
  });

  runFrameHook(2, [](Component& c) { c.onLateUpdate(); });
  for (auto& s : systems_) s->afterUpdate(*this);

  flushDestroyed();
  if (requestedScene_ >= 0) {
    const int index = requestedScene_;
    requestedScene_ = -1;
    loadSceneNow(index);
  }
  store_->commit();

  for (auto& s : systems_) s->render(*this);
  runFrameHook(3, [](Component& c) { c.onGui(); });
  for (auto& s : systems_) s->present(*this);
}

void World::destroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.push_back(Ref<Object>(&object));
}

void World::destroy(GameObject& object, float seconds) {
  if (seconds <= 0.0f) return destroy(object);
  scheduler_.scheduleDestroy(object.handle(), time_.time + seconds);
}

void World::destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  destroyQueue_.push_back(Ref<Object>(&component));
}

void World::flushDestroyed() {
  // onDestroy hooks may destroy more; keep going until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.get();
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object))
        destroyNow(*go);
      else
        destroyComponentNow(static_cast<Component&>(*object));
    }
  }
  closeHoles();
  scheduler_.dropDead(*handles_);
}

void World::closeHoles() {
  auto close = [](std::vector<Slot>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Slot& s) { return !s.component; }),
               list.end());
  };
  if (liveHasHoles_) close(live_);
  if (liveHasHoles_ || hookHoles_) {
    for (auto& users : hookUsers_) close(users);
    ++hookListsMoved_;
  }
  liveHasHoles_ = hookHoles_ = false;
}

void World::destroyComponentNow(Component& component) {
  hierarchyChanged();
  setListed(component, false);
  if (component.created_) component.onDestroy();
  dropFromLists(component);
  handles_->remove(component.handle_);
  auto& list = component.owner_->components_;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const auto& p) { return p.get() == &component; }),
             list.end());
}

void World::destroyNow(GameObject& object) {
  // Children first, so that nothing sees a parent that is already gone.
  while (object.childCount() > 0) destroyNow(object.child(object.childCount() - 1));
  hierarchyChanged();
  // Going: leaving its parent must not list its components again.
  object.destroying_ = true;
  for (auto& c : object.components_) {
    setListed(*c, false);
    if (c->created_) c->onDestroy();
    dropFromLists(*c);
    handles_->remove(c->handle_);
  }
  object.transform().setParent(nullptr, false);
  const Handle handle = object.handle_;
  handles_->remove(handle);
  --objectCount_;
  unlinkName(handle.index);
  objects_[handle.index].reset();
}

void World::keepAlive(GameObject& object) {
  if (object.transform().parent()) object.transform().setParent(nullptr);
  object.keepAlive_ = true;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (object && !object->destroying_ && object->tag() == tag && object->activeInHierarchy())
      return object.get();
  return nullptr;
}

void World::renamed(const GameObject& object) {
  const std::uint32_t index = object.handle_.index;
  unlinkName(index);
  nameKeys_[index] = nameKey(object.name());
  linkName(index);
}

void World::linkName(std::uint32_t index) {
  // Kept in index order, so the first match find meets is the first in handle order.
  std::uint32_t* at = &nameBuckets_[nameKeys_[index] & (nameBuckets_.size() - 1)];
  while (*at != kNoObject && *at < index) at = &nameNext_[*at];
  nameNext_[index] = *at;
  *at = index;
}

void World::unlinkName(std::uint32_t index) {
  std::uint32_t* at = &nameBuckets_[nameKeys_[index] & (nameBuckets_.size() - 1)];
  while (*at != kNoObject && *at != index) at = &nameNext_[*at];
  if (*at == index) *at = nameNext_[index];
  nameNext_[index] = kNoObject;
}

void World::rehashNames() {
  // At least a bucket an object place, a power of two; the chains are made again from the last
  // place down, each object going to the front of its chain, which leaves them in index order.
  std::size_t buckets = 64;
  while (buckets < objects_.size()) buckets *= 2;
  nameBuckets_.assign(2 * buckets, kNoObject);
  for (std::size_t i = objects_.size(); i-- > 0;) {
    if (!objects_[i]) continue;
    std::uint32_t& head = nameBuckets_[nameKeys_[i] & (nameBuckets_.size() - 1)];
    nameNext_[i] = head;
    head = static_cast<std::uint32_t>(i);
  }
}

GameObject* World::find(std::string_view name) const {
  if (nameBuckets_.empty()) return nullptr;
  const std::uint32_t key = nameKey(name);
  for (std::uint32_t i = nameBuckets_[key & (nameBuckets_.size() - 1)]; i != kNoObject;
       i = nameNext_[i]) {
    if (nameKeys_[i] != key) continue;
    const GameObject* object = objects_[i].get();
    if (!object->destroying_ && object->name() == name && object->activeInHierarchy())
      return objects_[i].get();
  }
  return nullptr;
}

std::size_t World::liveComponentCount() const {
  return static_cast<std::size_t>(
      std::count_if(live_.begin(), live_.end(), [](const Slot& s) { return s.component; }));
}

void World::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::unloadScene() {
  for (auto& s : systems_) s->beforeSceneLoad(*this);
  pools_.clear();
  std::vector<GameObject*> roots;
  for (auto& object : objects_)
    if (object && !object->transform().parent() && !object->keepAlive_)
      roots.push_back(object.get());
  for (GameObject* root : roots) destroyNow(*root);
  destroyQueue_.clear();
  closeHoles();
  compactPending();
  scheduler_.dropDead(*handles_);
}

std::unique_ptr<Store> World::swapStore(std::unique_ptr<Store> store) {
  store_.swap(store);
  return store;
}

void World::restoreClock(const Time& time, double accumulator) {
  time_ = time;
  accumulator_ = accumulator;
}

void World::loadSceneNow(int index) {
  auto it = scenes_.find(index);
  assert(it != scenes_.end() && "no scene registered at that index");
  if (it == scenes_.end()) return;
  unloadScene();
  sceneIndex_ = index;
  for (auto& s : systems_) s->sceneBuilding(*this);
  ++buildDepth_;
  it->second(*this);
  --buildDepth_;
  createPending(0);
  runPendingStarts();
}

void World::dispatchTrigger(GameObject& volume, GameObject& body, bool entered) {
  auto tell = [entered](GameObject& self, GameObject& other) {
    // Copy first: a handler may add components to its own object. The copy sits on the stack
    // for the usual handful of components, since the road's volumes fire all through a run.
    constexpr std::size_t kOnStack = 16;
    std::array<Ref<Component>, kOnStack> targets;
    std::vector<Ref<Component>> moreTargets;
    std::size_t count = 0;
    for (const auto& c : self.components()) {
      if (!c->created() || !c->enabled()) continue;
      if (count < kOnStack)
        targets[count] = Ref<Component>(c.get());
      else
        moreTargets.emplace_back(c.get());
      ++count;
    }
    auto deliver = [&](const Ref<Component>& c) {
      if (!c) return;
      if (entered)
        c->triggerEntered(other);
      else
        c->triggerLeft(other);
    };
    for (std::size_t i = 0; i < std::min(count, kOnStack); ++i) deliver(targets[i]);
    for (const Ref<Component>& c : moreTargets) deliver(c);
  };
  Ref<GameObject> bodyRef(&body);
  tell(volume, body);
  if (bodyRef) tell(body, volume);
}

}  // namespace sb
