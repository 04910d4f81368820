#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Pools.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ShownList.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/TypeSlot.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"

namespace sb {

class Store;

using SceneBuilder = std::function<void(World&)>;

// Everything a running game has: its objects, time, timers, input, store, random source and the
// engine systems. Tests build their own world; nothing here is global.
class World {
 public:
  World(std::unique_ptr<Store> store, std::uint64_t seed);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Objects.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Marks now, removes at the end of the frame (or once `seconds` of scaled time have passed).
  void destroy(GameObject& object);
  void destroy(GameObject& object, float seconds);
  void destroy(Component& component);
  void keepAlive(GameObject& object);
  GameObject* findWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  std::size_t liveObjectCount() const { return objectCount_; }
  std::size_t liveComponentCount() const;

  // Scenes. loadScene takes effect at the end of the frame; loadSceneNow is for start-up.
  void registerScene(int index, SceneBuilder builder);
  void loadScene(int index) { requestedScene_ = index; }
  // A load asked for and not yet made: the scene standing now is about to go.
  bool sceneLoadPending() const { return requestedScene_ >= 0; }
  void loadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }
  bool isBuildingScene() const { return buildDepth_ > 0; }

  // One frame of `frameSeconds` of real time; the stages are listed in World.cpp.
  void frame(float frameSeconds);

  // Every component may store what it holds (onApplicationSuspend), then the store commits at
  // once. For quitting and for the moment the application leaves the foreground.
  void suspend();

  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  Store& store() const { return *store_; }
  // At exit, after the final commit: the store lets go of its file (SQLite folds its journal
  // back into the save), for a process that ends without taking the world apart. Nothing may
  // use the store after this.
  void closeStore();
  // Puts another store in this one's place and hands back the one that was there: a run that
  // must leave the player's values alone (a demonstration, a replay) plays on a copy.
  std::unique_ptr<Store> swapStore(std::unique_ptr<Store> store);
  // The clock and the fixed steps' share of the frame: a replay starts its run where the
  // recorded one began, so every step falls on the same frame.
  double stepAccumulator() const { return accumulator_; }
  void restoreClock(const Time& time, double accumulator);
  Input& input() { return input_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Pools& pools() { return pools_; }

  template <class S, class... Args>
  S& addSystem(Args&&... args) {
    systems_.push_back(std::make_unique<S>(std::forward<Args>(args)...));
    systemBySlot_.clear();
    return static_cast<S&>(*systems_.back());
  }
  // The first system added that is an S; looked up once, then remembered.
  template <class S>
  S* system() const {
    const auto slot = static_cast<std::size_t>(typeSlot<S>());
    if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1);
    SystemLookup& found = systemBySlot_[slot];
    if (!found.done) {
      found = {true, nullptr};
      for (const auto& s : systems_)
        if (auto* typed = dynamic_cast<S*>(s.get())) {
          found.system = typed;
          break;
        }
    }
    return static_cast<S*>(found.system);
  }

  // The shown components of a listed kind, in creation order (see ShownList).
  template <Listed T>
  ShownList<T> shown() const {
    const auto slot = static_cast<std::size_t>(typeSlot<typename T::ListKind>());
    return ShownList<T>(slot < lists_.size() ? &lists_[slot] : nullptr);
  }

  // Called by GameObject and Component; not for game code.
  void registerComponent(Component& component);
  void objectShown(GameObject& object);
  void shownChanged(GameObject& object);
  void hierarchyChanged() { ++hierarchyVersion_; }
  void renamed(const GameObject& object);
  // A component may be able to run its first run now (it was enabled).
  void startsMayRun() { startsDue_ = true; }
  // Moves on whenever an object is shown, hidden or re-parented or a component is created,
  // destroyed, enabled or disabled: what a cached walk of the scene graph must look at again.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void dispatchTrigger(GameObject& volume, GameObject& body, bool entered);
  const std::shared_ptr<HandleTable>& handleTable() const { return handles_; }

  // Visits the created components in creation order (the order every hook runs in).
  template <class F>
  void forEachComponent(F&& visit) const {
    for (const Slot& s : live_)
      if (s.component) visit(*s.component);
  }

 private:
  // Creates the waiting components on shown objects, looking at the list from `from` on.
  void createPending(std::size_t from);
  void compactPending();
  void create(Component& component);
  void runPendingStarts();
  template <class Hook>
  void runHook(Hook hook);
  // One of the frame hooks, over the components whose class has it, in creation order.
  template <class Hook>
  void runFrameHook(int which, Hook hook);
  void dropFromLists(Component& component);
  // Puts a created component into the lists of the hooks it uses, or leaves a hole for it.
  void setHookUser(Component& component, bool shown);
  void closeHoles();
  void flushDestroyed();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void unloadScene();
  void setListed(Component& component, bool listed);
  void countKind(const Component& component, bool created);
  void linkName(std::uint32_t index);
  void unlinkName(std::uint32_t index);
  void rehashNames();

  std::shared_ptr<HandleTable> handles_;
  std::unique_ptr<Store> store_;
  Random random_;
  Time time_;
  Input input_;
  Scheduler scheduler_;
  Pools pools_{*this};
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  struct SystemLookup {
    bool done = false;
    WorldSystem* system = nullptr;
  };
  mutable std::vector<SystemLookup> systemBySlot_;
  // By the type slot of their kind; a deque, so a list handed out stays put when a new kind's
  // list is added.
  std::deque<std::vector<Component*>> lists_;
  // How many of each kind have been created and not destroyed: its list keeps room for them all,
  // so that showing a hidden one (a pooled road piece's) takes no memory.
  std::vector<std::size_t> kindCounts_;
  std::uint64_t createdCount_ = 0;
  std::uint64_t hierarchyVersion_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;  // by handle index
  // By handle index, a hash of each object's name and the next object place in the same bucket
  // of a table of chains by that hash: find walks one chain, in index order, and looks only at
  // the objects whose hash matches.
  static constexpr std::uint32_t kNoObject = ~std::uint32_t{0};
  std::vector<std::uint32_t> nameKeys_;
  std::vector<std::uint32_t> nameNext_;
  std::vector<std::uint32_t> nameBuckets_;  // chain heads; a power of two of them
  std::size_t objectCount_ = 0;
  // A created component in creation order; destroyed ones leave a hole (null) until the end of
  // the frame, so the lists can be searched by order.
  struct Slot {
    std::uint64_t order;
    Component* component;
  };
  std::vector<Slot> live_;
  // Per frame hook (fixed update, update, late update, GUI): the created components on shown
  // objects that have not shown that their class leaves it empty, in creation order; holes
  // (destroyed, hidden or found empty) until the flush. A pool's hidden stock is not walked.
  static constexpr int kFrameHooks = 4;
  std::vector<Slot> hookUsers_[kFrameHooks];
  // Moves on whenever a hook's list shifts (an insertion, a compaction): a walk finds its place.
  std::uint64_t hookListsMoved_ = 0;
  bool hookHoles_ = false;
  std::vector<Component*> pendingCreate_;  // added while building, in attach order
  std::size_t pendingHoles_ = 0;           // its cleared entries
  // Where the first entry lies that a showing reached (an object shown with a component not yet
  // created): outside a walk or a build, every entry before it waits on a hidden object.
  static constexpr std::size_t kNoneWaiting = ~std::size_t{0};
  std::size_t createsFrom_ = kNoneWaiting;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;

  std::map<int, SceneBuilder> scenes_;
  int sceneIndex_ = -1;
  int requestedScene_ = -1;
  int buildDepth_ = 0;
  int createDepth_ = 0;  // nested walks of pendingCreate_ (see createPending)
  double accumulator_ = 0.0;
  bool liveHasHoles_ = false;
  bool startsDue_ = false;
};

}  // namespace sb
