/*
 * Samples keyed tracks and measures clips. A track finds the two keys around a time and blends
 * them in the way its property needs.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace sb {
namespace {

Vec4 blend(AnimatedProperty property, const Vec4& a, const Vec4& b, float t) {
  switch (property) {
    case AnimatedProperty::Shown:
      // Holds the earlier key until the next one is reached, since a half-shown object has no
      // meaning.
      return a;
    case AnimatedProperty::LocalRotation: {
      // The quaternion constructor takes w first, while keys store it last.
      const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
      return key(q);
    }
    default:
      return a + (b - a) * t;
  }
}

}  // namespace

Vec4 AnimationTrack::sample(float time) const {
  if (keys.empty()) return Vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly inside the keys, so both neighbours exist. With
  // keys at 1 and 3, time 1.5 blends at 0.25.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return blend(property, a.value, b.value, span > 0.0f ? (time - a.time) / span : 1.0f);
}

float AnimationClip::duration() const {
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const AnimationTrack& t : tracks)
    if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
  for (const AnimationEvent& e : events) last = std::max(last, e.time);
  return last;
}

// The returned reference lasts only until another track is added, which may move the vector.
AnimationTrack& AnimationClip::track(std::string path, AnimatedProperty property) {
  tracks.push_back({std::move(path), property, {}});
  return tracks.back();
}

}  // namespace sb
