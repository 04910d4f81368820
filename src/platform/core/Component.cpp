/*
 * Passes a component's requests on to its world: delayed calls and routines go to the scheduler
 * under this component's handle, and services are looked up on each call. The world pointer starts
 * null, so a constructor is too early for these calls.
 */
#include "platform/core/Component.h"

#include <cassert>

#include "platform/core/World.h"

namespace sb {

const Operations& Component::operations() const {
  // One empty table is shared, so a class that does not override this has no operation that invoke
  // can find.
  static const Operations none;
  return none;
}

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  // Only a component that was created but has not started still has its first run ahead; enabling
  // one that has started skips this.
  if (on && created_ && !started_) world().startsMayRun();
  enabled_ = on;
  world().hierarchyChanged();
}

void Component::invoke(std::string_view operation, float delay) {
  // Swaps the caller's text for the table's own view, so a name built in a temporary string need
  // not outlive this call.
  const std::string_view name = operations().nameOf(operation);
  assert(!name.empty() && "no such operation on this class");
  if (name.empty()) return;
  // The due time is absolute: at time 10, a delay of 2 gives 12. The interval of -1 sets a single
  // call apart from a repeating one.
  world().scheduler().scheduleCall(handle(), name, world().time().time + delay, -1.0f);
}

void Component::invokeRepeating(std::string_view operation, float firstDelay, float interval) {
  const std::string_view name = operations().nameOf(operation);
  assert(!name.empty() && "no such operation on this class");
  if (name.empty()) return;
  // Raised to 0 because a negative interval is what invoke passes for a call that does not repeat.
  world().scheduler().scheduleCall(handle(), name, world().time().time + firstDelay,
                                   interval < 0.0f ? 0.0f : interval);
}

void Component::cancelInvoke(std::string_view operation) {
  world().scheduler().cancel(handle(), operation);
}

void Component::cancelInvoke() { world().scheduler().cancelAll(handle()); }

bool Component::isInvoking(std::string_view operation) const {
  return world().scheduler().pending(handle(), operation);
}

void Component::startRoutine(Routine routine) {
  world().scheduler().startRoutine(handle(), std::move(routine), world().time().time,
                                   world().time().frameCount);
}

void Component::stopAllRoutines() { world().scheduler().stopRoutines(handle()); }

const Time& Component::time() const { return world().time(); }
Store& Component::store() const { return world().store(); }
Input& Component::input() const { return world().input(); }
Random& Component::random() const { return world().random(); }

}  // namespace sb
