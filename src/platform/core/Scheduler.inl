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
  // A min-heap on (due, sequence): a repeating call that falls due again within this frame goes
  // back in at its next due time, so it runs as many times as its interval fits into the frame,
  // each in its place among the others.
  const auto later = [this](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due > y.due : x.sequence > y.sequence;
  };
  std::make_heap(due_.begin(), due_.end(), later);
  // Entries scheduled while running are appended, so indices taken above stay valid, but a
  // reference may not: always index afresh.
  running_ = true;
  while (!due_.empty()) {
    std::pop_heap(due_.begin(), due_.end(), later);
    const std::size_t index = due_.back();
    due_.pop_back();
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
    const bool repeats = snapshot.interval >= 0.0f;
    if (repeats) {
      Entry& e = entries_[index];
      e.due += std::max(e.interval, 1e-6f);
      e.sequence = nextSequence_++;
      e.pass = thisPass;
    } else {
      entries_[index].cancelled = true;
    }
    if (!run(snapshot)) entries_[index].cancelled = true;
    // An interval of 0 would never leave the frame: such a call runs once a pass.
    const Entry& after = entries_[index];
    if (repeats && snapshot.interval > 0.0f && !after.cancelled && after.due <= now + kSlack) {
      due_.push_back(index);
      std::push_heap(due_.begin(), due_.end(), later);
    }
  }
  running_ = false;
  compact();
}

}  // namespace sb
