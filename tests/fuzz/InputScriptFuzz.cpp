// Any bytes as an input file: the parser answers with actions or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "autopilot/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InputScript script =
      InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // An error means no actions; actions come in time order.
  if (!script.error.empty() && !script.events.empty()) std::abort();
  for (std::size_t i = 1; i < script.events.size(); ++i)
    if (script.events[i].time < script.events[i - 1].time) std::abort();
  return 0;
}
