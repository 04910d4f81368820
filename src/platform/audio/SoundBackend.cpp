/*
 * Chooses between the OpenAL device and the virtual backend, and whether opening happens on a
 * thread or in the call. openDevice falls back to the virtual backend, so the future held by
 * DeviceOpening yields a backend even without a device.
 */
#include "platform/audio/SoundBackend.h"

#include <cstdio>
#include <future>
#include <string>

#include "platform/audio/DeviceOpening.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/VirtualSoundBackend.h"

namespace sb {

std::unique_ptr<SoundBackend> makeSoundBackend(bool wantDevice) {
  if (!wantDevice) return std::make_unique<VirtualSoundBackend>();
  // The launch policy is named because the default one may put the work off until the result is
  // asked for.
  return std::make_unique<DeviceOpening>(
      std::async(std::launch::async, [] { return openDevice(); }));
}

std::unique_ptr<SoundBackend> openDevice() {
  std::string why;
  if (auto device = OpenAlBackend::open(why)) return device;
  std::fprintf(stderr, "switchback: %s; the game plays without sound (virtual sound backend)\n",
               why.c_str());
  return std::make_unique<VirtualSoundBackend>();
}

}  // namespace sb
