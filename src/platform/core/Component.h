#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Operations.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace sb {

class Store;
class Input;
class Random;

// Behaviour on a scene object. Override only the hooks you need; the world calls them in the
// frame order written on World::frame.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
  bool created() const { return created_; }
  bool started() const { return started_; }
  // The type slot of this component's listed kind (see Listed), or -1 for a kind no list keeps.
  int listKind() const { return listKind_; }

  // The class's operations that delayed calls may name.
  virtual const Operations& operations() const;

  // Delayed calls count scaled time: they wait while the time scale is 0.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float firstDelay, float interval);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;

  // Runs the routine up to its first wait now; it ends with this component.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // Engine services of the world this component lives in.
  const Time& time() const;
  Store& store() const;
  Input& input() const;
  Random& random() const;

 protected:
  friend class World;
  friend class Pools;
  virtual void onCreate() {}
  virtual void onStart() {}
  // The frame hooks' own bodies tell the world that this class does not use them, so that it
  // walks only the components that do.
  virtual void onUpdate() { unusedHooks_ |= kUpdateHook; }
  virtual void onLateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void onFixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onTriggerExit(GameObject& /*other*/) {}
  virtual void onGui() { unusedHooks_ |= kGuiHook; }
  virtual void onDestroy() {}
  // Taken again from a pool (see Pools) after it had run: put back whatever state a fresh copy
  // would start with. The objects' shown flags and local poses are already restored.
  virtual void onReuse() {}
  // The application is closing or going where it may be ended without a word (the background,
  // a lost focus): put in the store whatever the player would miss.
  virtual void onApplicationSuspend() {}

 public:
  // Trigger events come from the physics layer, which lives beside the core.
  void triggerEntered(GameObject& other) { onTriggerEnter(other); }
  void triggerLeft(GameObject& other) { onTriggerExit(other); }

 private:
  friend class GameObject;
  enum : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kGuiHook = 8,
  };
  GameObject* owner_ = nullptr;
  std::uint64_t createdOrder_ = 0;  // orders the shown lists as the hooks run
  std::size_t pendingAt_ = 0;       // its place in the world's list of those waiting for creation
  int listKind_ = -1;
  bool listed_ = false;
  std::uint8_t unusedHooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
};

}  // namespace sb
