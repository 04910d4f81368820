/*
 * Keeps calls, routines and destroys in one unsorted list, where each entry carries its due time,
 * a sequence number for ties and the pass it was added in. Cancelling only marks an entry, and
 * compact later removes it and frees its coroutine. A routine's entry is reused from wait to wait
 * until the coroutine finishes or is cancelled.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Handle.h"

namespace sb {

Scheduler::~Scheduler() {
  // A suspended coroutine has no other owner once startRoutine has released it from its Routine.
  for (Entry& e : entries_)
    if (e.routine) e.routine.destroy();
}

void Scheduler::schedule(Entry entry) {
  entry.sequence = nextSequence_++;
  entry.pass = pass_;  // a pass under way has already taken its due list
  entries_.push_back(std::move(entry));
}

void Scheduler::scheduleCall(Handle owner, std::string_view name, double due, float interval) {
  Entry e;
  e.kind = Kind::Call;
  e.owner = owner;
  e.name = name;
  e.due = due;
  e.interval = interval;
  schedule(std::move(e));
}

void Scheduler::scheduleDestroy(Handle target, double due) {
  Entry e;
  e.kind = Kind::Destroy;
  e.owner = target;
  e.due = due;
  schedule(std::move(e));
}

void Scheduler::startRoutine(Handle owner, Routine routine, double now, std::uint64_t frame) {
  Routine::HandleType h = routine.release();
  if (!h) return;
  // The first stretch runs inside this call, before an entry exists, so stopRoutines called from
  // it does not reach this routine.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  Entry e;
  e.kind = Kind::Routine;
  e.owner = owner;
  e.routine = h;
  e.frame = frame;
  // Started at 10.0, a wait of 0.5 s is due at 10.5. A next-frame wait is due at once, and the
  // stored frame number holds it back.
  e.due = now + (h.promise().wait.nextFrameOnly ? 0.0 : h.promise().wait.seconds);
  schedule(std::move(e));
}

void Scheduler::resumeRoutine(Entry& entry, double now, std::uint64_t frame) {
  Routine::HandleType h = entry.routine;
  h.resume();
  // The routine may have scheduled work and grown the list: find the entry again by handle.
  for (Entry& e : entries_) {
    if (e.routine != h) continue;
    if (h.done()) {
      h.destroy();
      // Cleared so that compact does not destroy the same coroutine a second time.
      e.routine = {};
      e.cancelled = true;
    } else {
      e.frame = frame;
      e.due = now + (h.promise().wait.nextFrameOnly ? 0.0 : h.promise().wait.seconds);
      // A fresh number puts the routine behind entries already scheduled for the same due time.
      e.sequence = nextSequence_++;
      e.pass = pass_;
    }
    return;
  }
}

void Scheduler::cancel(Handle owner, std::string_view name) {
  // Every matching call is marked, not just the first; routines and delayed destroys are left
  // alone.
  for (Entry& e : entries_)
    if (e.kind == Kind::Call && e.owner == owner && e.name == name) e.cancelled = true;
}

void Scheduler::cancelAll(Handle owner) {
  for (Entry& e : entries_)
    if (e.kind == Kind::Call && e.owner == owner) e.cancelled = true;
}

void Scheduler::stopRoutines(Handle owner) {
  for (Entry& e : entries_)
    if (e.kind == Kind::Routine && e.owner == owner) e.cancelled = true;
  // During a pass the mark has to do: the routine being stopped may be the one running, and its
  // frame cannot be destroyed under it.
  if (!running_) compact();
}

bool Scheduler::pending(Handle owner, std::string_view name) const {
  for (const Entry& e : entries_)
    if (!e.cancelled && e.kind == Kind::Call && e.owner == owner && e.name == name) return true;
  return false;
}

void Scheduler::dropDead(const HandleTable& table) {
  // A delayed destroy has its target as owner, so it is dropped too once the target is gone.
  for (Entry& e : entries_)
    if (!table.get(e.owner)) e.cancelled = true;
  if (!running_) compact();
}

void Scheduler::compact() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.cancelled) {
      if (e.routine) {
        // A routine is destroyed only outside its own resumption, which is never the case here:
        // compact runs after a pass or from outside the scheduler.
        e.routine.destroy();
        e.routine = {};
      }
      continue;
    }
    // With A, cancelled B and C, C moves from place 2 to place 1 and the list shrinks to two. The
    // old slot still holds a copy of C's coroutine handle, which is harmless because Entry
    // destroys nothing itself.
    if (out != i) entries_[out] = std::move(e);
    ++out;
  }
  entries_.resize(out);
}

}  // namespace sb
