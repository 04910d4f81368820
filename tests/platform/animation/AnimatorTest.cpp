/*
 * Plays keyframed clips and checks the poses that come out. Tracks are first sampled on their own;
 * after that a clip gathers several tracks, an animator keeps the clip under a state name, and
 * play starts it from its first key. Each world frame moves the clip on and writes the sampled
 * values into transforms, lights, images and the scene's render settings. The worlds step 0.1 s a
 * frame, and the frame a state is played in shows time 0, so n frames after play show the pose at
 * (n - 1) tenths of a second.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace {

using sb::AnimatedProperty;
using sb::Vec3;
using sb::Vec4;

// Between keys the value is linear, and outside them the nearest key holds. At 2.0 the time is
// halfway from the key at 1 to the key at 3, so y is half of 4; at -1 and 9 the first and last
// keys answer.
TEST(AnimationTrack, SamplesBetweenAndBeyondItsKeys) {
  sb::AnimationTrack move{"", AnimatedProperty::LocalPosition, {}};
  move.keys = {{0.0f, sb::key(Vec3(0, 0, 0))},
               {1.0f, sb::key(Vec3(10, 0, 0))},
               {3.0f, sb::key(Vec3(10, 4, 0))}};
  struct Case {
    float time;
    Vec3 expected;
  };
  for (Case c : {Case{-1.0f, {0, 0, 0}}, Case{0.0f, {0, 0, 0}}, Case{0.25f, {2.5f, 0, 0}},
                 Case{1.0f, {10, 0, 0}}, Case{2.0f, {10, 2, 0}}, Case{3.0f, {10, 4, 0}},
                 Case{9.0f, {10, 4, 0}}}) {
    const Vec3 got(move.sample(c.time));
    EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f) << "at " << c.time;
  }

  sb::AnimationTrack shown{"", AnimatedProperty::Shown, {}};
  shown.keys = {{0.0f, sb::key(0.0f)}, {0.5f, sb::key(1.0f)}};
  EXPECT_EQ(shown.sample(0.49f).x, 0.0f) << "shown steps, it does not fade";
  EXPECT_EQ(shown.sample(0.5f).x, 1.0f);

  sb::AnimationTrack turn{"", AnimatedProperty::LocalRotation, {}};
  turn.keys = {{0.0f, sb::key(sb::eulerDegrees(0, 0, 0))},
               {1.0f, sb::key(sb::eulerDegrees(0, 90, 0))}};
  const Vec4 half = turn.sample(0.5f);
  // The sample carries the quaternion as x, y, z, w, while Quat's constructor takes w first, hence
  // the reordering. Halfway through a 90 degree turn gives 45.
  EXPECT_NEAR(sb::toEulerDegrees(sb::Quat(half.w, half.x, half.y, half.z)).y, 45.0f, 1e-3f);
}

// One clip of a second drives three targets: the panel's height from 0 to 100, the child lamp's
// intensity from 0 to 2 and the image's alpha from 1 to 0. An empty track path means the
// animator's own object, and "Lamp" names its child.
struct Animated : ::testing::Test {
  sbtest::TestWorld t{1, 0.1f};
  sb::GameObject* root = nullptr;
  sb::GameObject* lamp = nullptr;
  sb::Animator* animator = nullptr;

  void SetUp() override {
    root = &t.world.createObject("Panel");
    lamp = &t.world.createObject("Lamp", root);
    lamp->addComponent<sb::Light>().intensity = 0.0f;
    auto clip = std::make_shared<sb::AnimationClip>();
    clip->track("", AnimatedProperty::LocalPosition).keys = {{0.0f, sb::key(Vec3(0))},
                                                             {1.0f, sb::key(Vec3(0, 100, 0))}};
    clip->track("Lamp", AnimatedProperty::LightIntensity).keys = {{0.0f, sb::key(0.0f)},
                                                                  {1.0f, sb::key(2.0f)}};
    root->addComponent<sb::Image>();
    clip->track("", AnimatedProperty::WidgetAlpha).keys = {{0.0f, sb::key(1.0f)},
                                                           {1.0f, sb::key(0.0f)}};
    animator = &root->addComponent<sb::Animator>();
    animator->addState("MoveUp", clip);
    t.stepFrames(1);
  }
};

TEST_F(Animated, PlayingAStatePosesItsTargetsAtTheClipsTimesAndHoldsTheEnd) {
  animator->play("MoveUp");
  t.stepFrames(1);  // the frame it is played in shows the first pose
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 0.0f);
  // Five frames since play put the clip at 0.4 s: height 40, intensity 0.8, alpha 0.6.
  t.stepFrames(4);
  EXPECT_NEAR(root->transform().localPosition().y, 40.0f, 1e-3f);
  EXPECT_NEAR(lamp->getComponent<sb::Light>()->intensity, 0.8f, 1e-5f);
  EXPECT_NEAR(root->getComponent<sb::Image>()->color.a, 0.6f, 1e-5f);
  // Runs past the one second of the clip. The last pose stays in place although the animator no
  // longer plays.
  t.stepFrames(10);
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 100.0f);
  EXPECT_FALSE(animator->isPlaying());

  animator->play("MoveUp");  // from the start again
  t.stepFrames(2);
  EXPECT_NEAR(root->transform().localPosition().y, 10.0f, 1e-3f);
}

TEST_F(Animated, AFrozenGameFreezesTheAnimationUnlessItRunsOnRealTime) {
  animator->play("MoveUp");
  // Three frames reach 0.2 s, which is height 20. The five frozen frames leave it there, and five
  // more on real time add 0.5 s, giving 70.
  t.stepFrames(3);
  t.world.setTimeScale(0.0f);
  t.stepFrames(5);
  EXPECT_NEAR(root->transform().localPosition().y, 20.0f, 1e-3f);
  animator->unscaledTime = true;
  t.stepFrames(5);
  EXPECT_NEAR(root->transform().localPosition().y, 70.0f, 1e-3f);
}

TEST(Animator, ColoursALightAndTheScenesFogAndSky) {
  sbtest::TestWorld t{1, 0.1f};
  sb::GameObject& sun = t.world.createObject("Sun");
  auto& light = sun.addComponent<sb::Light>();
  auto clip = std::make_shared<sb::AnimationClip>();
  clip->track("", AnimatedProperty::LightColor).keys = {{0.0f, sb::key(Vec3(1, 1, 1))},
                                                        {1.0f, sb::key(Vec3(0, 0, 1))}};
  clip->track("", AnimatedProperty::FogColor).keys = {{0.0f, sb::key(Vec3(1, 0, 0))},
                                                      {1.0f, sb::key(Vec3(0, 1, 0))}};
  clip->track("", AnimatedProperty::BackgroundColor).keys = {{0.0f, sb::key(Vec3(0, 0, 0))},
                                                             {1.0f, sb::key(Vec3(1, 1, 1))}};
  auto& animator = sun.addComponent<sb::Animator>();
  animator.addState("Dusk", clip);
  t.stepFrames(1);
  animator.play("Dusk");
  // The first of the six frames shows time 0, so the clip is at 0.5 s and each colour lies midway
  // between its two keys.
  t.stepFrames(6);  // half a second in
  const sb::RenderSettings& look = t.world.system<sb::Renderer>()->settings;
  EXPECT_NEAR(glm::distance(light.color, Vec3(0.5f, 0.5f, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(look.fogColor, Vec3(0.5f, 0.5f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(look.backgroundColor, Vec3(0.5f)), 0.0f, 1e-5f);
  // Past the end the last key is written as it is, so exact equality holds where the blended
  // colours needed a tolerance.
  t.stepFrames(10);
  EXPECT_EQ(light.color, Vec3(0, 0, 1));
  EXPECT_EQ(look.fogColor, Vec3(0, 1, 0));
  EXPECT_EQ(look.backgroundColor, Vec3(1));
}

}  // namespace
