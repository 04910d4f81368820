#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace sb {

class HandleTable;

// One list of timed work for the world: delayed calls by operation name, routines waiting to
// resume and delayed destroys. Due entries run once a frame, in due-time order with ties in
// scheduling order; anything scheduled during a pass waits for the next pass. A repeating call runs
// as many times as it fell due since the last pass, each in its place by due time (an interval of
// 0 runs once a pass).
class Scheduler {
 public:
  enum class Kind : std::uint8_t { Call, Routine, Destroy };

  struct Entry {
    Kind kind = Kind::Call;
    Handle owner;
    // Not owned: a delayed call is scheduled many times a second during a run, and a copied
    // name longer than the short-string buffer would allocate each time.
    std::string_view name;
    double due = 0.0;
    float interval = -1.0f;  // repeating calls only
    std::uint64_t sequence = 0;
    std::uint64_t pass = 0;
    std::uint64_t frame = 0;  // routines never resume in the frame they waited in
    Routine::HandleType routine;
    bool cancelled = false;
  };

  // Room for more calls and routines than a scene keeps waiting at once, so that scheduling
  // one mid-run takes no memory.
  Scheduler() {
    entries_.reserve(256);
    due_.reserve(256);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // `name` must outlive the entry: components pass the name held by their class's operations.
  void scheduleCall(Handle owner, std::string_view name, double due, float interval);
  void scheduleDestroy(Handle target, double due);
  // Runs the routine up to its first wait, then keeps it until it finishes or its owner goes.
  void startRoutine(Handle owner, Routine routine, double now, std::uint64_t frame);

  void cancel(Handle owner, std::string_view name);
  void cancelAll(Handle owner);
  void stopRoutines(Handle owner);
  bool pending(Handle owner, std::string_view name) const;

  // Calls `run` for each entry that is due at `now`; run returns false when the owner is gone.
  template <class Run>
  void runDue(double now, std::uint64_t frame, Run&& run);

  // Drops entries whose owner is no longer in the table.
  void dropDead(const HandleTable& table);
  std::size_t size() const { return entries_.size(); }

 private:
  void schedule(Entry entry);
  void resumeRoutine(Entry& entry, double now, std::uint64_t frame);
  void compact();

  std::vector<Entry> entries_;
  std::vector<std::size_t> due_;
  std::uint64_t nextSequence_ = 0;
  std::uint64_t pass_ = 0;
  bool running_ = false;
};

}  // namespace sb

#include "platform/core/Scheduler.inl"
