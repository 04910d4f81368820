#include "content/road/RoadPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/road/FlatStretches.h"
#include "platform/render/MeshBuilder.h"

namespace road {

namespace {

constexpr float kSpacing = 1.0f;
constexpr float kScoringClearance = 0.1f;  // keeps the scoring volume off the road surface
constexpr float kScoringHeight = 3.5f;
constexpr float kSecretReach = 2.2f;  // the hidden spot's side, in from the corner's tip

const sb::Vec4 kAsphalt{0.24f, 0.25f, 0.31f, 1.0f};  // the palette's road, #3C4150
const sb::Vec4 kRoadPaint{0.95f, 0.95f, 0.95f, 1.0f};
constexpr float kPaintInset = 0.18f, kPaintWidth = 0.16f;  // edge lines: in from the edge, wide
const sb::Vec4 kTurnAsphalt{0.31f, 0.31f, 0.36f, 1.0f};
const sb::Vec4 kLoopOrange{1.0f, 0.54f, 0.24f, 1.0f};  // the palette's double loop, #FF8A3D
const sb::Vec4 kJumpYellow{0.93f, 0.73f, 0.18f, 1.0f};
const sb::Vec4 kDriftTeal{0.16f, 0.55f, 0.56f, 1.0f};
const sb::Vec4 kThemePurple{0.45f, 0.22f, 0.62f, 1.0f};
const sb::Vec4 kThemeOrange{1.0f, 0.5f, 0.08f, 1.0f};
const sb::Vec4 kForkGreen{0.24f, 0.5f, 0.27f, 1.0f};

std::function<float(float)> linear(float from, float to, float length) {
  return [=](float s) { return from + (to - from) * std::clamp(s / length, 0.0f, 1.0f); };
}

// Axis-aligned box around the stations' road edges in [from, to) of each section's list, raised
// to sit just above the surface.
Box volumeOver(const std::vector<const Station*>& stations) {
  sb::Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Station* s : stations)
    for (const ProfilePoint& p : flatProfile()) {
      const sb::Vec3 q = profilePoint(*s, p);
      lo = glm::min(lo, q);
      hi = glm::max(hi, q);
    }
  lo.y += kScoringClearance;
  hi.y = lo.y + kScoringHeight;
  return {(lo + hi) * 0.5f, hi - lo};
}

std::vector<const Station*> all(const Section& section) {
  std::vector<const Station*> out;
  for (const Station& s : section) out.push_back(&s);
  return out;
}

// The stations whose distance along the section's path is at least `from`.
std::vector<const Station*> tail(const Section& section, float from) {
  std::vector<const Station*> out;
  float s = 0.0f;
  for (std::size_t i = 0; i < section.size(); ++i) {
    if (i > 0) s += glm::length(section[i].center - section[i - 1].center);
    if (s >= from - 1e-3f) out.push_back(&section[i]);
  }
  return out;
}

const Station& middle(const Section& section) { return section[section.size() / 2]; }

void finish(PieceShape& shape, const std::vector<ProfilePoint>& profile) {
  auto surface = std::make_shared<sb::Mesh>();
  auto slab = std::make_shared<sb::Mesh>();
  auto paint = std::make_shared<sb::Mesh>();
  for (const Section& s : shape.sections) {
    appendSurface(*surface, s, profile);
    appendSlab(*slab, s, profile, kSlabThickness);
    appendMarkings(*paint, s, profile, kPaintInset, kPaintWidth, profile.size() == 2);
  }
  shape.surface = surface;
  shape.slab = slab;
  shape.decor.push_back({paint, kRoadPaint});
}

sb::Vec3 headingOf(const Station& s) { return glm::normalize(glm::cross(s.right, s.up)); }

void threeItems(PieceShape& shape, const Station& at) {
  const sb::Vec3 h = headingOf(at);
  shape.items = {
      {Item::Coins, at.center, h}, {Item::Nitro, at.center, h}, {Item::Mine, at.center, h}};
}

PieceShape straightPiece(Piece piece) {
  PieceShape shape{piece, joinOf(piece)};
  const Join& j = shape.join;
  const sb::Vec3 flat(j.exit.x - j.entry.x, 0.0f, j.exit.z - j.entry.z);
  Course course(j.entry, flat);
  course.straight(glm::length(flat));
  shape.sections.push_back(
      course.sample(course.length(), {linear(0.0f, j.exit.y - j.entry.y, course.length())}));
  shape.color = kAsphalt;
  finish(shape, flatProfile());
  shape.scoring = volumeOver(all(shape.sections[0]));
  threeItems(shape, middle(shape.sections[0]));
  return shape;
}

// A quarter turn: straight on, an arc as wide as the two ends allow, straight on.
PieceShape turnPiece(Piece piece, bool fillOuterCorner, int items) {
  PieceShape shape{piece, joinOf(piece)};
  const Join& j = shape.join;
  const sb::Vec3 d = j.exit - j.entry;
  const float along = glm::dot(d, j.entryHeading);
  const float across = glm::dot(d, j.exitHeading);
  const float radius = std::min(along, across);
  const bool right = glm::dot(rightOf(j.entryHeading), j.exitHeading) > 0.0f;
  Course course(j.entry, j.entryHeading);
  course.straight(along - radius);
  const float arcStart = course.length();
  course.arc(radius, right ? 90.0f : -90.0f);
  const float arcEnd = course.length();
  course.straight(across - radius);
  Section section = course.sample(0.5f, {linear(0.0f, d.y, course.length())});
  shape.sections.push_back(section);
  shape.color = kTurnAsphalt;
  finish(shape, flatProfile());

  if (fillOuterCorner) {
    // A tight corner gets its outside filled square, so a drifting car has room to swing wide.
    const float half = kRoadWidth * 0.5f;
    const sb::Vec3 outward = right ? -rightOf(j.entryHeading) : rightOf(j.entryHeading);
    sb::Vec3 corner = j.entry + j.entryHeading * (along + half) + outward * half;
    std::vector<sb::Vec3> rim;
    float s = 0.0f;
    for (std::size_t i = 0; i < section.size(); ++i) {
      if (i > 0) s += glm::length(section[i].center - section[i - 1].center);
      if (s < arcStart - 1e-3f || s > arcEnd + 1e-3f) continue;
      const float side = right ? -1.0f : 1.0f;
      rim.push_back(profilePoint(section[i], {side, 0.0f}));
    }
    corner.y = (rim.front().y + rim.back().y) * 0.5f;
    auto surface = std::make_shared<sb::Mesh>(*shape.surface);
    auto slab = std::make_shared<sb::Mesh>(*shape.slab);
    appendFan(*surface, corner, rim, {0, 1, 0});
    appendFan(*slab, corner, rim, {0, 1, 0});
    std::vector<sb::Vec3> under = rim;
    for (auto& p : under) p.y -= kSlabThickness;
    appendFan(*slab, corner - sb::Vec3(0, kSlabThickness, 0), under, {0, -1, 0});
    shape.surface = surface;
    shape.slab = slab;
  }

  std::vector<const Station*> stations = all(section);
  shape.scoring = volumeOver(stations);
  if (fillOuterCorner) {
    // Reach over the filled corner too.
    const float half = kRoadWidth * 0.5f;
    const sb::Vec3 outward = right ? -rightOf(j.entryHeading) : rightOf(j.entryHeading);
    const sb::Vec3 corner = j.entry + j.entryHeading * (along + half) + outward * half;
    sb::Vec3 lo = shape.scoring.center - shape.scoring.size * 0.5f;
    sb::Vec3 hi = shape.scoring.center + shape.scoring.size * 0.5f;
    lo.x = std::min(lo.x, corner.x);
    lo.z = std::min(lo.z, corner.z);
    hi.x = std::max(hi.x, corner.x);
    hi.z = std::max(hi.z, corner.z);
    shape.scoring = {(lo + hi) * 0.5f, hi - lo};
  }
  if (fillOuterCorner && piece == Piece::TurnRightPlatform) {
    // The hidden spot: the tip of the filled corner, well outside the line through the turn,
    // where only a car swung wide or run straight on ends up.
    const float half = kRoadWidth * 0.5f;
    const sb::Vec3 outward = right ? -rightOf(j.entryHeading) : rightOf(j.entryHeading);
    const sb::Vec3 tip = j.entry + j.entryHeading * (along + half) + outward * half;
    const sb::Vec3 inner = tip - j.entryHeading * kSecretReach - outward * kSecretReach;
    sb::Vec3 lo = glm::min(tip, inner), hi = glm::max(tip, inner);
    lo.y = std::min(tip.y, inner.y) + kScoringClearance;
    hi.y = lo.y + kScoringHeight;
    shape.awards.push_back({Award::Secret, {(lo + hi) * 0.5f, hi - lo}});
  }
  const Station& spot = middle(section);
  if (items >= 3)
    threeItems(shape, spot);
  else
    shape.items = {{Item::Coins, spot.center, headingOf(spot)},
                   {Item::Nitro, spot.center, headingOf(spot)}};
  return shape;
}

PieceShape smallJump() {
  PieceShape shape{Piece::Small_Jump, joinOf(Piece::Small_Jump)};
  const Join& j = shape.join;
  const float total = j.entry.z - j.exit.z;
  constexpr float kApproach = 18.0f, kKicker = 6.0f, kKickerRise = 1.1f;
  constexpr float kGap = 3.0f, kLanding = 8.0f, kLandingHeight = 0.7f;
  const float dy = j.exit.y - j.entry.y;

  Course takeOff(j.entry, kAlongMinusZ);
  takeOff.straight(kApproach + kKicker);
  shape.sections.push_back(takeOff.sample(kSpacing, {[&](float s) {
                                            const float t = std::max(0.0f, s - kApproach) / kKicker;
                                            return kKickerRise * t * t + dy * s / total;
                                          }}));

  // The landing lines up with the far end; the sideways step hides in the gap.
  const float landAt = kApproach + kKicker + kGap;
  Course landing({j.exit.x, j.entry.y, j.entry.z - landAt}, kAlongMinusZ);
  landing.straight(total - landAt);
  shape.sections.push_back(landing.sample(kSpacing, {[&](float s) {
                                            const float t = std::max(0.0f, 1.0f - s / kLanding);
                                            return kLandingHeight * t * t +
                                                   dy * (landAt + s) / total;
                                          }}));
  shape.color = kJumpYellow;
  finish(shape, flatProfile());
  shape.scoring = volumeOver(tail(shape.sections[1], kLanding + 2.0f));
  {
    // From the top of the kicker over the gap: a car that reaches the lip is jumping.
    constexpr float kLip = 2.0f, kAirHeight = 5.0f;
    Box air = volumeOver(tail(shape.sections[0], kApproach + kKicker - kLip));
    sb::Vec3 lo = air.center - air.size * 0.5f, hi = air.center + air.size * 0.5f;
    lo.z = j.entry.z - landAt;
    lo.x = std::min(lo.x, j.exit.x - kRoadWidth * 0.5f);
    hi.x = std::max(hi.x, j.exit.x + kRoadWidth * 0.5f);
    hi.y = lo.y + kAirHeight;
    shape.awards.push_back({Award::Jump, {(lo + hi) * 0.5f, hi - lo}});
  }
  // Coins in the air over the gap, where a good jump passes.
  shape.items = {
      {Item::Coins, {j.entry.x, j.entry.y + 2.0f, j.entry.z - landAt + kGap * 0.5f}, kAlongMinusZ}};
  return shape;
}

PieceShape driftZone() {
  PieceShape shape{Piece::DriftZone, joinOf(Piece::DriftZone)};
  const Join& j = shape.join;
  const sb::Vec3 flat(j.exit.x - j.entry.x, 0.0f, j.exit.z - j.entry.z);
  const float length = glm::length(flat);
  constexpr float kWide = 18.0f, kBank = 1.5f;
  auto wide = [=](float s) {
    return smooth(4.0f, 12.0f, s) * (1.0f - smooth(length - 12.0f, length - 4.0f, s));
  };
  Course course(j.entry, flat);
  course.straight(length);
  shape.sections.push_back(
      course.sample(kSpacing, {linear(0.0f, j.exit.y - j.entry.y, length),
                               [=](float s) { return kRoadWidth + (kWide - kRoadWidth) * wide(s); },
                               nullptr, [=](float s) { return kBank * wide(s); }}));
  shape.color = kDriftTeal;
  finish(shape, bankedProfile());
  shape.scoring = volumeOver(all(shape.sections[0]));
  // The whole wide, banked stretch: a car that gets there is in the drift zone proper.
  std::vector<const Station*> wideStretch;
  for (const Station* st : tail(shape.sections[0], 12.0f))
    if (glm::dot(st->center - j.entry, kAlongMinusZ) <= length - 12.0f + 1e-3f)
      wideStretch.push_back(st);
  shape.awards.push_back({Award::Drift, volumeOver(wideStretch)});
  shape.items = {{Item::LongDrift, middle(shape.sections[0]).center, kAlongMinusZ}};
  return shape;
}

// Frames of one loop: starting at `bottom` heading `heading`, climbing over the top and coming
// down `shift` to the right, so the way out passes beside the way in.
void appendLoop(Section& out, const sb::Vec3& bottom, const sb::Vec3& heading, float radius,
                float shift, float width, int segments) {
  const sb::Vec3 up(0.0f, 1.0f, 0.0f);
  const sb::Vec3 side = rightOf(heading);
  for (int i = 1; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float phi = t * 2.0f * glm::pi<float>();
    Station st;
    st.center = bottom + heading * (radius * std::sin(phi)) +
                up * (radius * (1.0f - std::cos(phi))) + side * (shift * smooth(0.0f, 1.0f, t));
    const sb::Vec3 towardsCentre = -heading * std::sin(phi) + up * std::cos(phi);
    const float dt = 1e-3f;
    const sb::Vec3 next = bottom + heading * (radius * std::sin(phi + dt)) +
                          up * (radius * (1.0f - std::cos(phi + dt))) +
                          side * (shift * smooth(0.0f, 1.0f, t + dt / (2.0f * glm::pi<float>())));
    const sb::Vec3 forward = glm::normalize(next - st.center);
    st.up = glm::normalize(towardsCentre - forward * glm::dot(towardsCentre, forward));
    st.right = glm::normalize(glm::cross(st.up, forward));
    st.width = width;
    out.push_back(st);
  }
}

PieceShape doubleLoop() {
  PieceShape shape{Piece::Double_loop, joinOf(Piece::Double_loop)};
  const Join& j = shape.join;
  const sb::Vec3 h = kAlongMinusZ;
  const sb::Vec3 side = rightOf(h);
  const sb::Vec3 d = j.exit - j.entry;
  const float length = glm::dot(d, h);
  const float sideways = glm::dot(d, side);
  constexpr float kRadius = 3.5f, kShift = 5.0f, kLoopWidth = 4.0f;
  // The way in keeps the road's full width for its first metres and narrows to the loops' only
  // after: a straight's mine stands at its far end, on this joint, and a car that passes beside
  // it needs that room to come back to the middle before the ribbon narrows under it.
  constexpr float kFullWidth = 2.5f, kNarrowed = 5.5f;
  constexpr float kFirst = 7.5f, kSecond = 16.0f;
  constexpr int kSegments = 48;
  auto at = [&](float s, float l) { return j.entry + h * s + side * l; };
  auto flatStation = [&](float s, float l, float w) {
    Station st;
    st.center = at(s, l);
    st.right = side;
    st.width = w;
    return st;
  };

  Section section;
  section.push_back(flatStation(0.0f, 0.0f, kRoadWidth));
  section.push_back(flatStation(kFullWidth, 0.0f, kRoadWidth));
  section.push_back(flatStation(kNarrowed, 0.0f, kLoopWidth));
  section.push_back(flatStation(kFirst, 0.0f, kLoopWidth));
  appendLoop(section, at(kFirst, 0.0f), h, kRadius, kShift, kLoopWidth, kSegments);
  section.push_back(flatStation(kSecond, kShift, kLoopWidth));
  appendLoop(section, at(kSecond, kShift), h, kRadius, kShift, kLoopWidth, kSegments);
  // Ease back across to the far end once clear of the second loop.
  const float easeFrom = kSecond + kRadius + 0.5f, easeTo = length - 6.0f;
  for (float s = easeFrom; s <= easeTo + 1e-3f; s += 1.0f) {
    const float l = 2.0f * kShift + (sideways - 2.0f * kShift) * smooth(easeFrom, easeTo, s);
    section.push_back(flatStation(s, l, kLoopWidth));
  }
  section.push_back(flatStation(length - 3.0f, sideways, kRoadWidth));
  section.push_back(flatStation(length, sideways, kRoadWidth));
  // Heights drift a few millimetres from end to end; share that out along the way.
  float total = 0.0f;
  for (std::size_t i = 1; i < section.size(); ++i)
    total += glm::length(section[i].center - section[i - 1].center);
  float run = 0.0f;
  for (std::size_t i = 1; i < section.size(); ++i) {
    run += glm::length(section[i].center - section[i - 1].center);
    section[i].center.y += d.y * run / total;
  }
  section.back().center = j.exit;
  shape.sections.push_back(section);
  shape.color = kLoopOrange;
  finish(shape, flatProfile());
  const Section& built = shape.sections[0];
  shape.scoring = volumeOver({&built[built.size() - 2], &built.back()});
  {
    // Hanging under the top of the second loop: only a car that has gone round the first and
    // climbed the second is there. Low parts of either loop stay well below it.
    constexpr float kHang = 2.4f, kAlong = 3.0f;
    sb::Vec3 top = at(kSecond, kShift * 1.5f) + sb::Vec3(0.0f, 2.0f * kRadius, 0.0f);
    top.y += d.y * 0.5f;
    const sb::Vec3 size(kLoopWidth + 1.0f, kHang, kAlong);
    shape.awards.push_back({Award::Loop, {top - sb::Vec3(0.0f, kHang * 0.5f, 0.0f), size}});
  }
  shape.items = {{Item::Coins, at((kFirst + kSecond) * 0.5f, kShift), h}};
  return shape;
}

PieceShape xGames() {
  PieceShape shape{Piece::XGames, joinOf(Piece::XGames)};
  const Join& j = shape.join;
  const sb::Vec3 d = j.exit - j.entry;
  constexpr float kLead = 2.0f, kRadius = 6.0f, kSwing = 135.0f, kHump = 1.2f, kRamp = 4.0f;
  const float sw = std::sin(glm::radians(kSwing)), cw = std::cos(glm::radians(kSwing));
  // Right past the heading, a diagonal back, then left into -z: solve the two free lengths.
  const float along = glm::dot(d, j.entryHeading);
  const float across = glm::dot(d, j.exitHeading);
  const float diagonal = (along - kLead - kRadius * sw - kRadius * (sw - 1.0f)) / cw;
  const float last = across - kRadius * (1.0f - cw) - diagonal * sw + kRadius * cw;
  Course course(j.entry, j.entryHeading);
  course.straight(kLead);
  course.arc(kRadius, kSwing);
  const float humpFrom = course.length();
  course.straight(diagonal);
  const float humpTo = course.length();
  course.arc(kRadius, 90.0f - kSwing);
  const float lastFrom = course.length();
  course.straight(last);
  const float length = course.length();
  shape.sections.push_back(course.sample(kSpacing * 0.5f, {[=](float s) {
                                           const float hump =
                                               smooth(humpFrom, humpFrom + kRamp, s) *
                                               (1.0f - smooth(humpTo - kRamp, humpTo, s));
                                           return kHump * hump + d.y * s / length;
                                         }}));
  shape.color = kThemePurple;
  finish(shape, flatProfile());
  shape.scoring = volumeOver(tail(shape.sections[0], lastFrom));
  {
    // The drop off the far side of the ramp section's hump, from its crest down.
    std::vector<const Station*> drop;
    float s = 0.0f;
    const Section& sec = shape.sections[0];
    for (std::size_t i = 0; i < sec.size(); ++i) {
      if (i > 0) s += glm::length(sec[i].center - sec[i - 1].center);
      if (s >= humpTo - kRamp - 1e-3f && s <= humpTo + 1e-3f) drop.push_back(&sec[i]);
    }
    Box box = volumeOver(drop);
    // From the crest's height: the lowest point of the drop is its foot.
    box.size.y += kHump;
    box.center.y += kHump * 0.5f;
    shape.awards.push_back({Award::Vert, box});
  }

  // Its own look: orange posts along both edges and a gate over the way in.
  // Bevelled, like every prop: hard-edged boxes look unfinished.
  sb::MeshBuilder posts;
  auto block = [&](const sb::Vec3& lo, const sb::Vec3& hi) {
    posts.box((lo + hi) * 0.5f, hi - lo);
  };
  const Section& s = shape.sections[0];
  for (std::size_t i = 0; i < s.size(); i += 6)
    for (float side : {-1.0f, 1.0f}) {
      const sb::Vec3 p = profilePoint(s[i], {side, 0.0f});
      block(p - sb::Vec3(0.15f, 0.0f, 0.15f), p + sb::Vec3(0.15f, 1.0f, 0.15f));
    }
  const sb::Vec3 l = profilePoint(s[0], {-1.0f, 0.0f}), r = profilePoint(s[0], {1.0f, 0.0f});
  block(glm::min(l, r) - sb::Vec3(0.2f, 0.0f, 0.2f), glm::min(l, r) + sb::Vec3(0.2f, 4.0f, 0.2f));
  block(glm::max(l, r) - sb::Vec3(0.2f, 0.0f, 0.2f), glm::max(l, r) + sb::Vec3(0.2f, 4.0f, 0.2f));
  block(glm::min(l, r) + sb::Vec3(-0.2f, 3.6f, -0.2f), glm::max(l, r) + sb::Vec3(0.2f, 4.2f, 0.2f));
  shape.decor.push_back({posts.build(), kThemeOrange});

  sb::Vec3 top, heading;
  course.at((humpFrom + humpTo) * 0.5f, top, heading);
  top.y += kHump + d.y * 0.5f;
  shape.items = {{Item::Coins, top, heading}};
  return shape;
}

PieceShape fork() {
  PieceShape shape{Piece::Kilit, joinOf(Piece::Kilit)};
  const Join& j = shape.join;
  constexpr float kTrunk = 9.91f, kApron = 4.0f, kSplit = 16.0f;
  const float total = j.exit.x - j.entry.x;
  const float dy = j.exit.y - j.entry.y;
  Course trunk(j.entry, kAlongX);
  trunk.straight(kTrunk + kApron);
  shape.sections.push_back(trunk.sample(
      kSpacing, {linear(0.0f, dy * (kTrunk + kApron) / total, kTrunk + kApron), [=](float s) {
                   return kRoadWidth * (1.0f + smooth(kTrunk, kTrunk + kApron, s));
                 }}));
  const float laneFrom = kTrunk + kApron;
  const float laneLength = total - laneFrom;
  const sb::Vec3 laneStart = j.entry + kAlongX * laneFrom;
  for (const sb::Vec3& end : {j.exit, j.secondExit}) {
    const float reach = end.z - j.entry.z;  // + is the left branch
    const float sign = reach > 0.0f ? 1.0f : -1.0f;
    const float start = sign * kRoadWidth * 0.5f;
    Course lane(laneStart, kAlongX);
    lane.straight(laneLength);
    // Sideways is measured to the right, which is -z along +x.
    shape.sections.push_back(lane.sample(
        kSpacing, {linear(dy * laneFrom / total, dy, laneLength), nullptr,
                   [=](float s) { return -(start + (reach - start) * smooth(0.0f, kSplit, s)); }}));
  }
  shape.color = kForkGreen;
  finish(shape, flatProfile());
  std::vector<const Station*> ends = tail(shape.sections[1], kSplit);
  for (const Station* s : tail(shape.sections[2], kSplit)) ends.push_back(s);
  shape.scoring = volumeOver(ends);
  for (int lane : {1, 2}) {
    const Section& s = shape.sections[lane];
    std::vector<const Station*> mid = {&s[8], &s[11]};
    Box b = volumeOver(mid);
    b.size.z = kRoadWidth;
    shape.branches.push_back(b);
  }
  return shape;
}

PieceShape shapeOf(Piece piece) {
  switch (piece) {
    case Piece::HorizontalPlatform:
    case Piece::VerticalPlatform:
      return straightPiece(piece);
    case Piece::TurnRightPlatform:
      return turnPiece(piece, true, 2);
    case Piece::TurnRightInvertPlatform:
      return turnPiece(piece, true, 2);
    case Piece::LRigt:
      return turnPiece(piece, false, 3);
    case Piece::LInvertRight:
      return turnPiece(piece, false, 3);
    case Piece::Small_Jump:
      return smallJump();
    case Piece::DriftZone:
      return driftZone();
    case Piece::Double_loop:
      return doubleLoop();
    case Piece::XGames:
      return xGames();
    case Piece::Kilit:
      return fork();
  }
  return {};
}

}  // namespace

PieceShape buildPiece(Piece piece) {
  PieceShape shape = shapeOf(piece);
  splitFlatStretches(shape);
  return shape;
}

// The tutorial's turns are driven with the arrow held all the way through, so they bend about as
// tightly as car 0 does at full lock; around them the road widens to the outside, where a car
// that comes in fast runs wide. The drift is taught on a wider bend of its own, driven with the
// gas and the arrow still held while the brake swings the tail out.
constexpr float kTutorialTurnRadius = 4.5f;
constexpr float kTurnWidening = 3.0f;
constexpr float kTurnShift = 1.5f;
constexpr float kDriftRadius = 7.0f;
constexpr float kDriftWidening = 12.0f;
// Distances past a turn's end (or into the drift bend) where car 0, driven as the panel asks,
// has come round to the road's heading.
constexpr float kRightDone = 2.6f;
constexpr float kLeftDone = 2.7f;
constexpr float kDriftAt = 3.0f;
constexpr float kDriftDone = 9.0f;

TutorialShape buildTutorial(const sb::Vec3& placedAt) {
  TutorialShape shape;
  const sb::Vec3 start = kCarStart + sb::Vec3(-7.0f, 0.0f, 0.0f) - placedAt;
  Course course(start, kAlongX);
  course.straight(26.0f);
  const float right = course.length();
  course.arc(kTutorialTurnRadius, 90.0f);
  const float afterRight = course.length();
  course.straight(8.0f);
  const float left = course.length();
  course.arc(kTutorialTurnRadius, -90.0f);
  const float afterLeft = course.length();
  course.straight(12.0f);
  const float drift = course.length();
  course.arc(kDriftRadius, 90.0f);
  course.straight(14.0f);
  const float final = course.length();
  course.straight(6.0f);
  // 0 away from a turn, 1 through it.
  auto around = [](float from, float to, float s) {
    return smooth(from - 4.0f, from, s) * (1.0f - smooth(to, to + 4.0f, s));
  };
  auto width = [=](float s) {
    return kRoadWidth +
           kTurnWidening * (around(right, afterRight, s) + around(left, afterLeft, s)) +
           kDriftWidening * smooth(drift - 2.0f, drift + 4.0f, s);
  };
  auto sideways = [=](float s) {
    return kTurnShift * (around(left, afterLeft, s) - around(right, afterRight, s));
  };
  shape.sections.push_back(course.sample(kSpacing, {nullptr, width, sideways}));
  auto surface = std::make_shared<sb::Mesh>();
  auto slab = std::make_shared<sb::Mesh>();
  appendSurface(*surface, shape.sections[0], flatProfile());
  appendSlab(*slab, shape.sections[0], flatProfile(), kSlabThickness);
  shape.surface = surface;
  shape.slab = slab;
  auto paint = std::make_shared<sb::Mesh>();
  appendMarkings(*paint, shape.sections[0], flatProfile(), kPaintInset, kPaintWidth, true);
  shape.paint = {paint, kRoadPaint};
  auto mark = [&](const char* name, float s) {
    sb::Vec3 p, h;
    course.at(s, p, h);
    shape.marks.push_back({name, p + rightOf(h) * sideways(s), h, width(s)});
  };
  // The gas instruction is timed from the start tap; its mark only shows where it is given.
  mark("Gas", 4.0f);
  // A car's nose reaches a volume a little before its middle: the freeze comes as the road bends.
  mark("TurnRight", right + 2.5f);
  // Where a car held at full lock has come round to the road's heading.
  mark("NoTurnAfterRight", afterRight + kRightDone);
  mark("TurnLeft", left + 2.5f);
  mark("NoTurnAfterLeft", afterLeft + kLeftDone);
  mark("TurnRightToDrift", drift + 1.0f);
  // Into the bend with the gas and the arrow held: the brake then starts a drift.
  mark("Drift", drift + kDriftAt);
  mark("NoTurnAfterDrift", drift + kDriftDone);
  // From here every pedal answers and nothing freezes; the finishing line is near the end, so a
  // car left to roll goes over the edge and the run ends on its panel.
  mark("Final", final);
  mark("Finish", course.length() - 2.0f);
  return shape;
}

}  // namespace road
