#pragma once

// Processor time of the whole process, every GL driver thread included: what a drawn frame costs
// a machine that other programs share, which the wall clock of a frame does not say.

#include <sys/resource.h>

namespace benchtime {

inline double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace benchtime
