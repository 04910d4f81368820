#include "content/CoinsScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundEffects.h"
#include "content/road/RoadSection.h"
#include "economy/Audio.h"
#include "economy/CoinSoundEffect.h"
#include "extras/FadeOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

// Seven-segment digits: a b c d e f g, top, upper right, lower right, bottom, lower left, upper
// left, middle. Boxy, like the rest of the road's props, and readable at the chase distance.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                         0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr float kHeight = 0.8f;
constexpr float kWidth = 0.46f;
constexpr float kStroke = 0.11f;
constexpr float kDepth = 0.06f;

void addSegment(sb::Mesh& mesh, float x0, float y0, float x1, float y1) {
  road::appendBox(mesh, {x0, y0, -kDepth * 0.5f}, {x1, y1, kDepth * 0.5f});
}

void addDigit(sb::Mesh& mesh, int digit, float left) {
  const unsigned char on = kSegments[digit];
  const float l = left, r = left + kWidth, b = -kHeight * 0.5f, t = kHeight * 0.5f;
  const float h = kStroke * 0.5f;
  if (on & 0x01) addSegment(mesh, l, t - kStroke, r, t);
  if (on & 0x02) addSegment(mesh, r - kStroke, 0.0f, r, t);
  if (on & 0x04) addSegment(mesh, r - kStroke, b, r, 0.0f);
  if (on & 0x08) addSegment(mesh, l, b, r, b + kStroke);
  if (on & 0x10) addSegment(mesh, l, b, l + kStroke, 0.0f);
  if (on & 0x20) addSegment(mesh, l, 0.0f, l + kStroke, t);
  if (on & 0x40) addSegment(mesh, l, -h, r, h);
}

// "+" then the amount's digits, centred on the origin in the xy plane, read along +x.
std::shared_ptr<const sb::Mesh> plusMesh(std::int32_t amount) {
  const std::string digits = std::to_string(std::max<std::int32_t>(0, amount));
  const float gap = 0.1f, plus = kWidth;
  const float total = plus + (gap + kWidth) * static_cast<float>(digits.size());
  float x = -total * 0.5f;
  auto mesh = std::make_shared<sb::Mesh>();
  const float mid = x + plus * 0.5f, h = kStroke * 0.5f;
  addSegment(*mesh, x, -h, x + plus, h);
  addSegment(*mesh, mid - h, -plus * 0.5f, mid + h, plus * 0.5f);
  x += plus + gap;
  for (char c : digits) {
    addDigit(*mesh, c - '0', x);
    x += kWidth + gap;
  }
  return mesh;
}

// The chase camera looks down from behind and to the left of the road's way; an effect turned
// the camera's way reads straight on wherever the run has got to.
sb::Quat facingTheChaseCamera() {
  const sb::Vec3 eyeToCar(6.0f + 3.0f, -8.5f, -6.5f - 3.0f);
  return glm::quatLookAtLH(glm::normalize(eyeToCar), sb::Vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

std::shared_ptr<const sb::AudioClip> coinBlip() {
  static const std::shared_ptr<const sb::AudioClip> blip = sb::cachedClip("Coin", [] {
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = "Coin";
    const double first = 1318.5, second = 1975.5;  // E6, then B6
    const double switchAt = 0.055, length = 0.22;
    // Nearly full scale: the coins' source plays at 0.1, and a pickup must ring over the engine.
    const double kLevel = 25000.0;
    const int total = static_cast<int>(length * clip->sampleRate);
    clip->samples.reserve(total);
    double phase = 0.0;
    for (int i = 0; i < total; ++i) {
      const double t = static_cast<double>(i) / clip->sampleRate;
      const bool late = t >= switchAt;
      const double since = late ? t - switchAt : t;
      // Each note strikes anew, and the tail fades out before the clip ends so it never clicks.
      const double strike = std::min(1.0, since * 600.0) * std::exp(-since * (late ? 14.0 : 6.0));
      const double fade = std::min(1.0, (length - t) * 200.0);
      phase += 2.0 * 3.14159265358979 * (late ? second : first) / clip->sampleRate;
      // A touch of the third harmonic gives the sine a metallic edge.
      const double v = std::sin(phase) + 0.25 * std::sin(3.0 * phase);
      clip->samples.push_back(
          static_cast<std::int16_t>(std::clamp(v * strike * fade * kLevel, -32767.0, 32767.0)));
    }
    return clip;
  });
  return blip;
}

sb::Template plusEffect(const char* name, std::int32_t amount, const sb::Vec4& color) {
  sb::Template recipe;
  recipe.name = name;
  recipe.rotation = facingTheChaseCamera();
  auto mesh = plusMesh(amount);
  recipe.build = [mesh, color](sb::World&, sb::GameObject& root) {
    root.addComponent<sb::MeshRenderer>(mesh, color);
    root.addComponent<FadeOut>();
  };
  return recipe;
}

// The source and the pitch timer only have to exist before the first coin is touched; they seed
// nothing and read nothing when they first run, so their place in the start order is free.
void buildCoins(sb::World& world) {
  sb::GameObject& object = world.createObject("Audio");
  auto& source = object.addComponent<sb::AudioSource>();
  source.volume = kCoinOnVolume;
  auto& audio = object.addComponent<Audio>();
  audio.MusicSource = source;
  audio.Coin = coinBlip();
  // Gold at the start, warmer as the coins grow in worth.
  audio.plus1 = plusEffect("plus1", 2, {1.0f, 0.84f, 0.2f, 1.0f});
  audio.plus2 = plusEffect("plus2", 3, {1.0f, 0.6f, 0.12f, 1.0f});
  audio.plus3 = plusEffect("plus3", 4, {1.0f, 0.32f, 0.28f, 1.0f});

  world.createObject("CoinSoundEffect").addComponent<CoinSoundEffect>();
}

}  // namespace content
