/*
 * Prints launch marks against a steady clock, each with the time since the trace began and since
 * the mark before it.
 */
#include "platform/core/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace sb {
namespace {

using Clock = std::chrono::steady_clock;

struct Trace {
  // Only the variable's presence counts, so an empty value turns tracing on too.
  bool on = std::getenv("SWITCHBACK_TRACE_STARTUP") != nullptr;
  Clock::time_point start = Clock::now();
  Clock::time_point last = start;
};

Trace& trace() {
  static Trace t;
  return t;
}

// Started with the program's other statics, before main.
const bool kStarted = (trace(), true);

}  // namespace

void traceStartup(const char* what) {
  Trace& t = trace();
  if (!t.on) return;
  const Clock::time_point now = Clock::now();
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::fprintf(stderr, "startup %8.1f ms  %+7.1f  %s\n", ms(now - t.start), ms(now - t.last), what);
  // The time was read before printing, so the cost of this print falls into the next mark's
  // difference.
  t.last = now;
}

}  // namespace sb
