#include "content/road/RoadFeatures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "content/road/RoadSection.h"
#include "features/BlueEffect.h"
#include "features/CameraRotator.h"
#include "features/DoubleLoopCamera.h"
#include "features/GoDownEffect.h"
#include "features/GoUpEffect.h"
#include "features/LongDrift.h"
#include "features/LongDriftCancel.h"
#include "features/LongTurn.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "features/SlowDown.h"
#include "features/SmallJumpCamera.h"
#include "features/Tokyo.h"
#include "features/Tokyo2.h"
#include "features/XGamesCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace road {

namespace {

constexpr float kClearance = 0.1f;     // volumes start just off the road surface
constexpr float kVolumeHeight = 3.5f;  // tall enough for a bouncing chassis
constexpr float kOverhang = 1.0f;      // past each edge, for a car drifting wide
constexpr float kShift = 14.0f;        // the up and down markers' move

const sb::Vec4 kBoomRed{0.86f, 0.14f, 0.12f, 1.0f};
const sb::Vec4 kWhite{0.96f, 0.96f, 0.98f, 1.0f};
const sb::Vec4 kPostGrey{0.55f, 0.57f, 0.62f, 1.0f};
const sb::Vec4 kBannerYellow{1.0f, 0.8f, 0.16f, 1.0f};
const sb::Vec4 kBannerBlack{0.12f, 0.12f, 0.14f, 1.0f};
const sb::Vec4 kStripOrange{1.0f, 0.52f, 0.1f, 1.0f};
const sb::Vec4 kPennantBlue{0.16f, 0.46f, 1.0f, 1.0f};
const sb::Vec4 kToriiRed{0.82f, 0.13f, 0.1f, 1.0f};
const sb::Vec4 kToriiBlack{0.1f, 0.09f, 0.1f, 1.0f};
const sb::Vec4 kSignBoard{0.12f, 0.14f, 0.2f, 1.0f};  // the HUD's panel colour

using MeshPtr = std::shared_ptr<const sb::Mesh>;

MeshPtr boxes(std::initializer_list<std::pair<sb::Vec3, sb::Vec3>> parts) {
  auto m = std::make_shared<sb::Mesh>();
  for (const auto& [lo, hi] : parts) appendBox(*m, lo, hi);
  return m;
}

// Distance along the section's centre line at each station.
std::vector<float> distances(const Section& section) {
  std::vector<float> d(section.size(), 0.0f);
  for (std::size_t i = 1; i < section.size(); ++i)
    d[i] = d[i - 1] + glm::length(section[i].center - section[i - 1].center);
  return d;
}

float lengthOf(const Section& section) { return distances(section).back(); }

// The cross-section `s` along the centre line, between the two stations around it; before the
// first station and past the last, straight on from the end.
Station stationAt(const Section& section, float s) {
  const std::vector<float> d = distances(section);
  std::size_t i = 1;
  while (i + 1 < section.size() && d[i] < s) ++i;
  const float span = std::max(d[i] - d[i - 1], 1e-6f);
  float t = (s - d[i - 1]) / span;
  if (i > 1) t = std::max(t, 0.0f);
  if (i + 1 < section.size()) t = std::min(t, 1.0f);
  const Station &a = section[i - 1], &b = section[i];
  Station st;
  st.center = glm::mix(a.center, b.center, t);
  st.right = glm::normalize(glm::mix(a.right, b.right, t));
  st.up = glm::normalize(glm::mix(a.up, b.up, t));
  st.width = a.width + (b.width - a.width) * std::clamp(t, 0.0f, 1.0f);
  st.bank = a.bank + (b.bank - a.bank) * std::clamp(t, 0.0f, 1.0f);
  return st;
}

// The box over the road from `from` to `to` along the centre line, reaching past both edges
// (and over a banked edge's rise), from just off the surface up.
Box across(const Section& section, float from, float to, float height = kVolumeHeight) {
  sb::Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 0.5f)));
  for (int k = 0; k <= steps; ++k) {
    const Station st = stationAt(section, from + (to - from) * k / steps);
    const float reach = st.width * 0.5f + kOverhang;
    for (const sb::Vec3& p : {st.center, st.center + st.right * reach + st.up * st.bank,
                              st.center - st.right * reach + st.up * st.bank}) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  lo.y += kClearance;
  hi.y = std::max(hi.y, lo.y) + height;
  return {(lo + hi) * 0.5f, hi - lo};
}

// How far along the section the road first tilts up from the level.
float climbStart(const Section& section) {
  const std::vector<float> d = distances(section);
  for (std::size_t i = 0; i + 1 < section.size(); ++i)
    if (section[i + 1].up.y < 0.999f) return d[i];
  return d.back();
}

sb::Vec3 headingAt(const Section& section, std::size_t i) {
  const std::size_t a = i == 0 ? 0 : i - 1;
  const std::size_t b = std::min(i + 1, section.size() - 1);
  sb::Vec3 h = section[b].center - section[a].center;
  h.y = 0.0f;
  return glm::normalize(h);
}

// An object of the piece with a trigger volume, given in the piece's frame, on it.
sb::GameObject& volumeObject(sb::World& w, sb::GameObject& root, const char* name,
                             const sb::Vec3& at, const Box& volume) {
  sb::GameObject& object = w.createObject(name, &root);
  object.transform().setLocalPosition(at);
  object.addComponent<sb::BoxCollider>(volume.center - at, volume.size, true);
  return object;
}

void look(sb::World& w, sb::GameObject& parent, const char* name, const MeshPtr& mesh,
          const sb::Vec4& color, const sb::Vec3& at = sb::Vec3(0.0f)) {
  sb::GameObject& part = w.createObject(name, &parent);
  part.transform().setLocalPosition(at);
  part.addComponent<sb::MeshRenderer>(mesh, color);
}

// Every turn: the arc, where a drift is carried on.
FeatureBuilder turnFeatures(const PieceShape& shape) {
  const Section& section = shape.sections.front();
  const std::vector<float> d = distances(section);
  const sb::Vec3 in = headingAt(section, 0), out = headingAt(section, section.size() - 1);
  const float straight = std::cos(glm::radians(2.0f));
  float from = -1.0f, to = 0.0f;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const sb::Vec3 h = headingAt(section, i);
    if (glm::dot(h, in) > straight || glm::dot(h, out) > straight) continue;
    if (from < 0.0f) from = d[i];
    to = d[i];
  }
  if (from < 0.0f) return {};
  const Box volume = across(section, std::max(0.0f, from - 1.0f), std::min(d.back(), to + 1.0f));
  return [volume](sb::World& w, sb::GameObject& root) {
    volumeObject(w, root, "LongTurn", volume.center, volume).addComponent<LongTurn>();
  };
}

FeatureBuilder doubleLoopFeatures(const PieceShape& shape) {
  const Section& section = shape.sections.front();
  // At the very way in and low: the back of the first loop comes down close behind the entry,
  // and a car going round it must not come through the volume again.
  const Box camera = across(section, -1.0f, 0.3f, 2.0f);
  // The boom over the entrance, just short of the first loop's climb; it flies up when the car
  // is a couple of lengths away.
  const float climb = climbStart(section);
  const Station gate = stationAt(section, climb - 1.0f);
  const float half = gate.width * 0.5f + 0.6f;
  const sb::Vec3 boomAt = gate.center + sb::Vec3(0.0f, 1.05f, 0.0f);
  const Box boomVolume = across(section, climb - 4.5f, climb - 2.5f);
  // A level-crossing boom: a rounded arm from a pivot housing on the left post, a counterweight
  // behind the pivot, its tip resting on a forked post at the right.
  sb::MeshBuilder arm;
  arm.cylinder({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.11f, 2.0f * half, 10, 0.03f)
      .box({-half - 0.25f, 0.0f, 0.0f}, {0.5f, 0.34f, 0.3f});
  sb::MeshBuilder stripes;
  for (float x = -half + 0.35f; x + 0.4f < half; x += 1.0f)
    stripes.cylinder({x + 0.225f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.118f, 0.45f, 10);
  sb::MeshBuilder frame;
  // Down the slab's side, as if bolted to it.
  frame.box({-half - 0.15f, 0.4f, 0.0f}, {0.3f, 1.8f, 0.3f})
      .box({-half - 0.15f, 1.05f, 0.0f}, {0.42f, 0.42f, 0.42f})
      .box({half + 0.15f, 0.2f, 0.0f}, {0.2f, 1.4f, 0.2f})
      .box({half + 0.15f, 0.93f, -0.12f}, {0.16f, 0.26f, 0.06f})
      .box({half + 0.15f, 0.93f, 0.12f}, {0.16f, 0.26f, 0.06f});
  const MeshPtr boom = arm.build(), stripeMesh = stripes.build(), posts = frame.build();
  const sb::Vec3 postsAt = gate.center;
  return [=](sb::World& w, sb::GameObject& root) {
    volumeObject(w, root, "DoubleLoopCamera", camera.center, camera)
        .addComponent<DoubleLoopCamera>();
    look(w, root, "BoomPosts", posts, kPostGrey, postsAt);
    sb::GameObject& b = volumeObject(w, root, "GoUpEffect", boomAt, boomVolume);
    b.addComponent<sb::MeshRenderer>(boom, kBoomRed);
    look(w, b, "Stripes", stripeMesh, kWhite);
    b.addComponent<GoUpEffect>();
  };
}

FeatureBuilder smallJumpFeatures(const PieceShape& shape) {
  const Section& takeOff = shape.sections[0];
  const Section& landing = shape.sections[1];
  const Box camera = across(takeOff, 0.0f, 2.0f);
  // An arch over the landing that drops in from above the camera's view as the car runs up to
  // the kicker: where to come down.
  const Station land = stationAt(landing, 4.0f);
  const float half = land.width * 0.5f + 0.7f;
  const sb::Vec3 archAt = land.center + sb::Vec3(0.0f, kShift, 0.0f);
  const Box archVolume = across(takeOff, 11.0f, 13.0f);
  // A finish-line gantry: a chequered banner in a yellow frame on two round posts, reaching
  // down the slab's sides.
  sb::MeshBuilder frame;
  frame.box({0.0f, 4.2f, 0.0f}, {2.0f * half + 0.8f, 1.2f, 0.22f});
  sb::MeshBuilder checks;
  for (float x = -half - 0.3f; x < half + 0.3f - 0.1f; x += 0.5f) {
    const int column = static_cast<int>(std::lround((x + half + 0.3f) / 0.5f));
    for (int row = 0; row < 2; ++row)
      if ((column + row) % 2 == 0)
        checks.box({std::min(x + 0.25f, half + 0.05f), 3.95f + 0.5f * row, 0.0f},
                   {0.5f, 0.5f, 0.26f}, 0.0f);
  }
  sb::MeshBuilder legs;
  for (float side : {-1.0f, 1.0f})
    legs.cylinder({side * half, 1.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.18f, 4.2f, 12, 0.04f);
  const MeshPtr banner = frame.build(), checkMesh = checks.build(), posts = legs.build();
  return [=](sb::World& w, sb::GameObject& root) {
    volumeObject(w, root, "SmallJumpCamera", camera.center, camera).addComponent<SmallJumpCamera>();
    sb::GameObject& arch = volumeObject(w, root, "GoDownEffect", archAt, archVolume);
    arch.addComponent<sb::MeshRenderer>(banner, kBannerYellow);
    look(w, arch, "Checks", checkMesh, kBannerBlack);
    look(w, arch, "Posts", posts, kPostGrey);
    arch.addComponent<GoDownEffect>();
  };
}

// A bold X of two crossed, bevelled bars standing upright across the road's heading (+x), to
// spin over the gate.
MeshPtr emblem() {
  sb::MeshBuilder x;
  const MeshPtr bar = sb::MeshBuilder().box(sb::Vec3(0.0f), {0.26f, 1.75f, 0.42f}).build();
  for (float turn : {45.0f, -45.0f})
    x.add(*bar, glm::mat4_cast(glm::angleAxis(glm::radians(turn), sb::Vec3(1.0f, 0.0f, 0.0f))));
  return x.build();
}

FeatureBuilder xGamesFeatures(const PieceShape& shape) {
  const Section& section = shape.sections.front();
  const Station gate = section.front();
  const Box camera = across(section, 0.0f, 1.5f);
  // The brake strip: the car leaves it as the hairpin begins.
  const Box strip = across(section, 0.4f, 2.0f);
  const Station stripMid = stationAt(section, 1.2f);
  const float half = gate.width * 0.5f;
  auto orange = std::make_shared<sb::Mesh>();
  auto white = std::make_shared<sb::Mesh>();
  for (int k = 0; k < 6; ++k) {
    const float x = 0.4f + k * 0.27f;
    appendBox(k % 2 ? *white : *orange, {x, 0.0f, -half}, {x + 0.27f, 0.03f, half});
  }
  MeshPtr orangeMesh = orange, whiteMesh = white;
  // The pennant hangs from the gate's top bar (3.6 up) and swings back as the car goes under.
  const sb::Vec3 pennantAt = gate.center + sb::Vec3(0.0f, 3.55f, 0.0f);
  const Box pennantVolume = across(section, 0.0f, 1.0f);
  // A pennant: a cloth tapering from its bar to a point, a white band across it.
  sb::MeshBuilder cloth;
  cloth.taper({0.0f, -0.525f, 0.0f}, {0.08f, 0.06f}, {0.08f, 2.2f}, 1.05f);
  sb::MeshBuilder band;
  band.taper({0.0f, -0.65f, 0.0f}, {0.1f, 2.2f * 0.3f / 1.05f}, {0.1f, 2.2f * 0.5f / 1.05f}, 0.2f);
  const MeshPtr pennant = cloth.build(0.0f), pennantStripe = band.build(0.0f);
  const sb::Vec3 emblemAt = gate.center + sb::Vec3(0.0f, 5.0f, 0.0f);
  const MeshPtr x = emblem();
  return [=](sb::World& w, sb::GameObject& root) {
    volumeObject(w, root, "XGamesCamera", camera.center, camera).addComponent<XGamesCamera>();
    sb::GameObject& s = volumeObject(w, root, "SlowDown", stripMid.center, strip);
    look(w, s, "Chevrons", orangeMesh, kStripOrange,
         gate.center - stripMid.center + sb::Vec3(0.0f, 0.015f, 0.0f));
    look(w, s, "Gaps", whiteMesh, kWhite,
         gate.center - stripMid.center + sb::Vec3(0.0f, 0.015f, 0.0f));
    s.addComponent<SlowDown>();
    sb::GameObject& p = volumeObject(w, root, "BlueEffect", pennantAt, pennantVolume);
    p.addComponent<sb::MeshRenderer>(pennant, kPennantBlue);
    look(w, p, "Stripe", pennantStripe, kWhite);
    p.addComponent<BlueEffect>();
    sb::GameObject& e = w.createObject("CameraRotator", &root);
    e.transform().setLocalPosition(emblemAt);
    e.addComponent<sb::MeshRenderer>(x, kStripOrange);
    e.addComponent<CameraRotator>();
  };
}

// A torii over the road, standing across a -z heading. Its beams stand higher than the follow
// camera ever rides over the car (8.5 at rest, about 5 in the drift zone's chase), so the line
// from the camera to the car always passes under them.
constexpr float kToriiBeam = 10.2f;

// Round pillars on black feet, the tie beam (nuki) through them, a short strut up to the lintel
// and the black top beam (kasagi) sweeping up at both ends.
void toriiMeshes(float width, MeshPtr& red, MeshPtr& black) {
  const float half = width * 0.5f + 0.5f;
  const float top = kToriiBeam + 1.4f;
  sb::MeshBuilder r;
  for (float side : {-1.0f, 1.0f})
    r.cylinder({side * half, top * 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.3f, top, 14);
  r.box({0.0f, kToriiBeam + 0.2f, 0.0f}, {2.0f * half + 1.1f, 0.4f, 0.36f})
      .box({0.0f, (kToriiBeam + top) * 0.5f + 0.2f, 0.0f}, {0.4f, top - kToriiBeam - 0.4f, 0.3f})
      .box({0.0f, top + 0.175f, 0.0f}, {2.0f * half + 2.4f, 0.35f, 0.72f});
  sb::MeshBuilder b;
  const float beam = 2.0f * half + 1.6f;
  b.box({0.0f, top + 0.5f, 0.0f}, {beam, 0.3f, 0.8f});
  for (float side : {-1.0f, 1.0f}) {
    // The ends: a block tipped up and out, so the top beam reads as a curve.
    sb::MeshBuilder end;
    end.taper(sb::Vec3(0.0f), {0.7f, 0.8f}, {0.9f, 0.8f}, 0.3f);
    const sb::Mat4 at =
        glm::translate(sb::Mat4(1.0f), {side * (beam * 0.5f + 0.38f), top + 0.6f, 0.0f}) *
        glm::mat4_cast(glm::angleAxis(glm::radians(side * 12.0f), sb::Vec3(0, 0, 1)));
    b.add(*end.build(0.0f), at);
  }
  for (float side : {-1.0f, 1.0f})
    b.cylinder({side * half, 0.35f, 0.0f}, {0, 1, 0}, 0.38f, 0.7f, 14);
  red = r.build();
  black = b.build();
}

FeatureBuilder driftZoneFeatures(const PieceShape& shape) {
  const Section& section = shape.sections.front();
  const float length = lengthOf(section);
  const Box tokyo = across(section, 0.0f, 2.0f);
  const Box tokyo2 = across(section, length - 4.5f, length - 2.5f);
  // Where the zone is at its widest, into it and out of it.
  const Station gateIn = stationAt(section, 12.0f);
  const Station gateOut = stationAt(section, length - 12.0f);
  MeshPtr red, black;
  toriiMeshes(std::max(gateIn.width, gateOut.width), red, black);
  return [=](sb::World& w, sb::GameObject& root) {
    volumeObject(w, root, "Tokyo", tokyo.center, tokyo).addComponent<Tokyo>();
    volumeObject(w, root, "Tokyo2", tokyo2.center, tokyo2).addComponent<Tokyo2>();
    for (const Station& g : {gateIn, gateOut}) {
      sb::GameObject& torii = w.createObject("Torii", &root);
      torii.transform().setLocalPosition(g.center);
      torii.addComponent<sb::MeshRenderer>(red, kToriiRed);
      look(w, torii, "Kasagi", black, kToriiBlack);
    }
  };
}

// A road sign at each edge before the fork splits, its arrow pointing down that edge's branch.
// Where the trunk still has its plain width: past there the road widens and the branches swing
// out over the ground beside it.
FeatureBuilder forkFeatures(const PieceShape& shape) {
  const Section& trunk = shape.sections.front();
  std::size_t plain = 0;
  while (plain + 1 < trunk.size() && trunk[plain + 1].width < trunk.front().width + 0.01f) ++plain;
  const Station split = trunk[plain > 2 ? plain - 2 : plain];
  const sb::Vec3 heading = glm::normalize(glm::cross(split.right, split.up));
  struct Sign {
    sb::Vec3 at;
    MeshPtr post, arrow;
  };
  std::vector<Sign> signs;
  for (float side : {-1.0f, 1.0f}) {
    // In the sign's frame: x along the road, z to the driver's left.
    sb::MeshBuilder post;
    post.cylinder({0.0f, 0.4f, 0.0f}, {0, 1, 0}, 0.09f, 3.0f, 8)
        .box({0.0f, 2.35f, 0.0f}, {0.12f, 0.9f, 1.7f});
    sb::MeshBuilder arrow;
    // A chevron on the face towards the driver, pointing out to this side.
    for (float arm : {1.0f, -1.0f})
      arrow.add(*sb::MeshBuilder().box(sb::Vec3(0.0f), {0.04f, 0.16f, 0.6f}, 0.0f).build(),
                glm::translate(sb::Mat4(1.0f), {-0.08f, 2.35f + arm * 0.17f, -side * 0.05f}) *
                    glm::rotate(sb::Mat4(1.0f), glm::radians(-side * arm * 35.0f), {1, 0, 0}));
    const sb::Vec3 at = split.center + split.right * side * (split.width * 0.5f + 0.7f);
    signs.push_back({at, post.build(), arrow.build(0.0f)});
  }
  const float yaw = std::atan2(-heading.z, heading.x);
  return [=](sb::World& w, sb::GameObject& root) {
    for (const Sign& sign : signs) {
      sb::GameObject& post = w.createObject("ForkSign", &root);
      post.transform().setLocalPosition(sign.at);
      post.transform().setLocalRotation(glm::angleAxis(yaw, sb::Vec3(0.0f, 1.0f, 0.0f)));
      post.addComponent<sb::MeshRenderer>(sign.post, kSignBoard);
      look(w, post, "Arrow", sign.arrow, kWhite);
    }
  };
}

// Where the long drift ends, ahead of the drift mark's centre: past the mark's far end while the
// road is still wide, so the grip comes back before the zone narrows.
constexpr float kDriftEndAhead = 16.6f;
constexpr float kDriftEndWidth = 22.0f;

}  // namespace

void addItemEffect(sb::World& world, sb::GameObject& item, const ItemSpot& spot) {
  switch (spot.item) {
    case Item::Coins:
      break;
    case Item::Nitro:
      item.addComponent<NITRO>();
      break;
    case Item::Mine:
      // Facing the way the road runs, so that a driver can tell which way to pass it.
      item.transform().setLocalRotation(
          glm::angleAxis(std::atan2(spot.heading.x, spot.heading.z), sb::Vec3(0.0f, 1.0f, 0.0f)));
      item.addComponent<Mine>();
      break;
    case Item::LongDrift: {
      item.addComponent<LongDrift>();
      static const MeshPtr line = boxes({{{-9.0f, 0.0f, -0.3f}, {9.0f, 0.04f, 0.3f}}});
      sb::GameObject& end = world.createObject("LongDriftCancel", &item);
      end.transform().setLocalPosition({0.0f, 0.0f, -kDriftEndAhead});
      end.addComponent<sb::MeshRenderer>(line, kWhite);
      end.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, kClearance + kVolumeHeight * 0.5f, 0.0f),
                                        sb::Vec3(kDriftEndWidth, kVolumeHeight, 2.0f), true);
      end.addComponent<LongDriftCancel>();
      break;
    }
  }
}

FeatureBuilder featuresOf(const PieceShape& shape) {
  switch (shape.piece) {
    case Piece::TurnRightPlatform:
    case Piece::TurnRightInvertPlatform:
    case Piece::LRigt:
    case Piece::LInvertRight:
      return turnFeatures(shape);
    case Piece::Double_loop:
      return doubleLoopFeatures(shape);
    case Piece::Small_Jump:
      return smallJumpFeatures(shape);
    case Piece::XGames:
      return xGamesFeatures(shape);
    case Piece::DriftZone:
      return driftZoneFeatures(shape);
    case Piece::Kilit:
      return forkFeatures(shape);
    case Piece::HorizontalPlatform:
    case Piece::VerticalPlatform:
      break;
  }
  return {};
}

}  // namespace road
