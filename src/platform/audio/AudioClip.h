#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

// A sound as 16-bit PCM samples, mono or stereo (interleaved).
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;

  float length() const {
    return samples.empty() ? 0.0f : static_cast<float>(samples.size() / channels) / sampleRate;
  }
  std::size_t frameCount() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace sb
