#pragma once

#include <algorithm>

namespace sb {

template <class Run>
void Scheduler::runDue(double now, std::uint64_t frame, Run&& run) {
  // Frame times are floats summed in a double; a due time that lands on a frame boundary must
  // not slip a frame because of rounding.
  constexpr double kSlack = 1e-5;
  const std::uint64_t thisPass = ++pass_;
  due_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.cancelled || e.pass >= thisPass || e.due > now + kSlack) continue;
    if (e.kind == Kind::Routine && e.frame >= frame) continue;
    due_.push_back(i);
  }
  std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
  });
  // Entries scheduled while running are appended, so indices taken above stay valid, but a
  // reference may not: always index afresh.
  running_ = true;
  for (std::size_t index : due_) {
    if (entries_[index].cancelled) continue;
    if (entries_[index].kind == Kind::Routine) {
      if (!run(entries_[index])) {
        entries_[index].cancelled = true;
        continue;
      }
      resumeRoutine(entries_[index], now, frame);
      continue;
    }
    Entry snapshot = entries_[index];
    if (snapshot.interval >= 0.0f) {
      Entry& e = entries_[index];
      e.due += std::max(e.interval, 1e-6f);
      e.sequence = nextSequence_++;
      e.pass = thisPass;
    } else {
      entries_[index].cancelled = true;
    }
    if (!run(snapshot)) entries_[index].cancelled = true;
  }
  running_ = false;
  compact();
}

}  // namespace sb
