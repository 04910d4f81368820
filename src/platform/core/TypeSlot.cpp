/*
 * Hands out 0, 1, 2 and so on atomically, so types first asked about on different threads get
 * different numbers.
 */
#include "platform/core/TypeSlot.h"

#include <atomic>

namespace sb {

int newTypeSlot() {
  static std::atomic<int> next{0};
  return next++;
}

}  // namespace sb
