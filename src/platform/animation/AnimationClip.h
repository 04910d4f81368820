#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

// What a track moves. Rotations are keyed as quaternions (x, y, z, w) and turn the short way;
// `Shown` steps (above one half is shown); the rest blend linearly.
enum class AnimatedProperty {
  LocalPosition,
  LocalRotation,
  LocalScale,
  WidgetColor,
  WidgetAlpha,
  LightIntensity,
  LightColor,
  // The scene's fog colour and its sky (the renderer's settings, whatever object is animated).
  FogColor,
  BackgroundColor,
  Shown
};

struct Keyframe {
  float time = 0.0f;
  Vec4 value{0.0f};
};

struct AnimationTrack {
  // The animated object: names of children from the animator's object, joined by '/'; empty is
  // the animator's own object.
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // in time order

  // Held at the first key before it and at the last key after it.
  Vec4 sample(float time) const;
};

// An operation of a component on the animator's object, called when the clip passes `time`.
struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; the last key's time when left at 0
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  float duration() const;

  // Builders for clips written in code.
  AnimationTrack& track(std::string path, AnimatedProperty property);
};

// Keys of every kind carried as four numbers.
inline Vec4 key(Vec3 v) { return Vec4(v, 0.0f); }
inline Vec4 key(Quat q) { return Vec4(q.x, q.y, q.z, q.w); }
inline Vec4 key(float f) { return Vec4(f, 0.0f, 0.0f, 0.0f); }

}  // namespace sb
