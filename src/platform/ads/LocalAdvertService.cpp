/*
 * Plays adverts as a small state machine that beginFrame moves on: Idle, Loading, Ready, Starting,
 * Running, then back to Loading. The calls from the game only leave a mark, such as a stage, a
 * skip wish or a queued error, and the next beginFrame acts on it and tells the listeners. This
 * keeps a listener from being called inside show or skip.
 */
#include "platform/ads/LocalAdvertService.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace sb {

namespace {
constexpr std::string_view kVideo = "video";
constexpr std::string_view kRewardedVideo = "rewardedVideo";
}  // namespace

bool LocalAdvertService::known(std::string_view placement) {
  return placement == kVideo || placement == kRewardedVideo;
}

bool LocalAdvertService::skippable(std::string_view placement) { return placement == kVideo; }

void LocalAdvertService::initialize(std::string_view gameId, bool testMode) {
  ++initializations_;
  gameId_ = gameId;
  testMode_ = testMode;
  // A repeated call updates the identifier and the count but does not restart a load or disturb a
  // running advert.
  if (stage_ != Stage::Idle) return;
  stage_ = Stage::Loading;
  loadLeft_ = settings_.loadSeconds;
}

void LocalAdvertService::addListener(AdvertListener& listener, Ref<Object> alive) {
  listeners_.push_back({&listener, alive});
}

std::size_t LocalAdvertService::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                [](const Listener& l) { return bool(l.alive); }));
}

bool LocalAdvertService::isReady(std::string_view placement) const {
  return stage_ == Stage::Ready && known(placement);
}

void LocalAdvertService::show(std::string_view placement) {
  if (!isReady(placement)) {
    // Queued, so the caller hears of the refusal at the next beginFrame.
    errors_.push_back("no advert ready for \"" + std::string(placement) + "\"");
    return;
  }
  stage_ = Stage::Starting;
  showing_ = placement;
  left_ = settings_.lengthSeconds;
  ran_ = 0.0f;
  skipAsked_ = false;
}

// Only the Watch outcome offers a skip; the scripted outcomes decide the end themselves.
bool LocalAdvertService::canSkip() const {
  return stage_ == Stage::Running && skippable(showing_) && ran_ >= settings_.skipAfterSeconds &&
         settings_.outcome == AdvertOutcome::Watch;
}

void LocalAdvertService::skip() {
  if (canSkip()) skipAsked_ = true;
}

template <class Call>
void LocalAdvertService::tell(Call&& call) {
  // A listener may add another while it is told; those hear from the next call on.
  const std::size_t count = listeners_.size();
  // Goes by index because a listener added during a call can move the vector's storage, which
  // would break iterators. Dead entries are erased only after the loop, so the indices hold.
  for (std::size_t i = 0; i < count; ++i)
    if (listeners_[i].alive) call(*listeners_[i].listener);
  std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
}

void LocalAdvertService::end(World& world, AdvertResult result) {
  // Takes the name out first, so showing() is already empty while listeners hear of the finish,
  // and the copy outlives their calls.
  const std::string placement = std::exchange(showing_, {});
  left_ = 0.0f;
  // The stage leaves Running before the listeners are told, so a show made from onAdvertFinish is
  // refused and queued as an error.
  stage_ = settings_.outcome == AdvertOutcome::None ? Stage::Idle : Stage::Loading;
  loadLeft_ = settings_.loadSeconds;
  if (auto* audio = world.system<AudioSystem>()) audio->setInterrupted(false);
  tell([&](AdvertListener& l) { l.onAdvertFinish(placement, result); });
}

void LocalAdvertService::beginFrame(World& world) {
  // Swapping the queue out lets a listener cause a new error while being told; that one waits for
  // the next frame.
  for (const std::string& message : std::exchange(errors_, {}))
    tell([&](AdvertListener& l) { l.onAdvertError(message); });
  const float dt = world.time().unscaledDeltaTime;
  switch (stage_) {
    case Stage::Idle:
    case Stage::Ready:
      return;
    case Stage::Loading:
      if (settings_.outcome == AdvertOutcome::None) return;
      // With 1.5 seconds to load and frames of 0.25, the sixth frame brings this to 0 and the
      // adverts are ready.
      loadLeft_ -= dt;
      if (loadLeft_ > 0.0f) return;
      stage_ = Stage::Ready;
      for (std::string_view placement : {kVideo, kRewardedVideo})
        tell([&](AdvertListener& l) { l.onAdvertReady(placement); });
      return;
    case Stage::Starting:
      // This frame's time is not counted, so the advert's clock starts with the next frame.
      stage_ = Stage::Running;
      if (auto* audio = world.system<AudioSystem>()) audio->setInterrupted(true);
      tell([&](AdvertListener& l) { l.onAdvertStart(showing_); });
      return;
    case Stage::Running:
      break;
  }
  ran_ += dt;
  left_ = std::max(0.0f, settings_.lengthSeconds - ran_);
  if (skipAsked_) return end(world, AdvertResult::Skipped);
  // Does not ask skippable, so a scripted skip ends the rewarded placement too. With the default
  // times Fail ends at 0.5 seconds, Skip at 2 and the rest at 5.
  if (settings_.outcome == AdvertOutcome::Skip && ran_ >= settings_.skipAfterSeconds)
    return end(world, AdvertResult::Skipped);
  if (settings_.outcome == AdvertOutcome::Fail && ran_ >= settings_.failAfterSeconds)
    return end(world, AdvertResult::Failed);
  if (ran_ >= settings_.lengthSeconds) end(world, AdvertResult::Finished);
}

}  // namespace sb
