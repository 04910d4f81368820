/*
 * Plays one clip at a time over objects found by path, and calls operations on this object's
 * components at the clip's event times. play picks a state, rewinds it and resolves a target for
 * each track; evaluate then moves the time on, applies the sampled values and fires the events
 * that were passed. Each call covers the span after the last time up to and including the new one,
 * so an event on the border between two calls fires once.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sb {
namespace {

// An empty path gives the starting object itself. For "Body/Wheel", end is 4 and then 10, so
// findChild gets "Body", then "Wheel"; a step that finds nothing ends the walk with null.
GameObject* follow(GameObject& from, const std::string& path) {
  GameObject* at = &from;
  std::size_t start = 0;
  while (at && start < path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    at = at->findChild(path.substr(start, end - start));
    start = end + 1;
  }
  return at;
}

}  // namespace

void Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  // Room for the largest state's targets now, so a first play mid-run takes no memory.
  if (clip) targets_.reserve(std::max(targets_.capacity(), clip->tracks.size()));
  for (State& s : states_)
    if (s.name == name) {
      // The state keeps its index, so current_ stays valid when the playing state gets a new clip.
      s.clip = std::move(clip);
      return;
    }
  states_.push_back({std::move(name), std::move(clip)});
}

bool Animator::hasState(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return true;
  return false;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states_[current_].name : none;
}

void Animator::onStart() {
  // A state played before the first run goes on; the default does not replace it.
  if (!defaultState.empty() && current_ < 0) play(defaultState);
}

void Animator::play(std::string_view state) {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      current_ = static_cast<int>(i);
      time_ = 0.0f;
      playing_ = static_cast<bool>(states_[i].clip);
      fresh_ = true;
      resolveTargets();
      return;
    }
  assert(false && "play names a state this animator does not have");
}

void Animator::resolveTargets() {
  targets_.clear();
  const AnimationClip& clip = *states_[current_].clip;
  // A path that leads nowhere still adds a null entry, which keeps targets_[i] matched with
  // tracks[i].
  for (const AnimationTrack& t : clip.tracks) targets_.emplace_back(follow(gameObject(), t.path));
}

void Animator::evaluate(float deltaTime) {
  if (!playing_ || current_ < 0) return;
  // This copy of the pointer keeps the clip alive if an event's operation replaces it through
  // addState.
  const std::shared_ptr<const AnimationClip> clip = states_[current_].clip;
  const float length = clip->duration();
  float from = time_;
  if (fresh_) {
    fresh_ = false;
    from = -1.0f;  // events at time 0 fire on the first evaluation
  } else {
    time_ += deltaTime * speed;
  }
  // With length 1, from 0.9 and time 1.1, events in (0.9, 1] fire here, time wraps to 0.1, and
  // from at -1 lets the last call fire those from 0 to 0.1. The length test keeps fmod from
  // dividing by zero.
  if (clip->loop && length > 0.0f && time_ >= length) {
    fireEvents(*clip, from, length);
    time_ = std::fmod(time_, length);
    from = -1.0f;
  } else if (!clip->loop && time_ >= length) {
    // Stopping exactly at the end lets apply set the last pose and fireEvents still reach an event
    // at length.
    time_ = length;
    playing_ = false;
  }
  apply(*clip, time_);
  fireEvents(*clip, from, time_);
}

void Animator::apply(const AnimationClip& clip, float time) {
  for (std::size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
    GameObject* target = targets_[i].get();
    if (!target) continue;
    const AnimationTrack& track = clip.tracks[i];
    const Vec4 v = track.sample(time);
    Transform& t = target->transform();
    switch (track.property) {
      case AnimatedProperty::LocalPosition:
        t.setLocalPosition(Vec3(v));
        break;
      case AnimatedProperty::LocalRotation:
        t.setLocalRotation(Quat(v.w, v.x, v.y, v.z));
        break;
      case AnimatedProperty::LocalScale:
        t.setLocalScale(Vec3(v));
        break;
      case AnimatedProperty::WidgetColor:
        if (auto* image = target->getComponent<Image>()) image->color = v;
        if (auto* text = target->getComponent<Text>()) text->color = v;
        break;
      case AnimatedProperty::WidgetAlpha:
        if (auto* image = target->getComponent<Image>()) image->color.a = v.x;
        if (auto* text = target->getComponent<Text>()) text->color.a = v.x;
        break;
      case AnimatedProperty::LightIntensity:
        if (auto* light = target->getComponent<Light>()) light->intensity = v.x;
        break;
      case AnimatedProperty::LightColor:
        if (auto* light = target->getComponent<Light>()) light->color = Vec3(v);
        break;
      case AnimatedProperty::FogColor:
        if (auto* renderer = world().system<Renderer>()) renderer->settings.fogColor = Vec3(v);
        break;
      case AnimatedProperty::BackgroundColor:
        if (auto* renderer = world().system<Renderer>())
          renderer->settings.backgroundColor = Vec3(v);
        break;
      case AnimatedProperty::Shown:
        if (target->activeSelf() != (v.x > 0.5f)) target->setActive(v.x > 0.5f);
        break;
    }
  }
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
  if (clip.events.empty()) return;
  // An operation may destroy this animator; self is then null and the loop ends before it touches
  // a member again.
  Ref<Animator> self(this);
  for (const AnimationEvent& e : clip.events) {
    if (!(e.time > from && e.time <= to)) continue;
    for (const auto& c : gameObject().components()) {
      if (const Operations::Call* call = c->operations().find(e.operation)) {
        (*call)(*c);
        // The first component that has the operation takes the event. Leaving at once also avoids
        // walking on through a list the call may have changed.
        break;
      }
    }
    if (!self) return;
  }
}

}  // namespace sb
