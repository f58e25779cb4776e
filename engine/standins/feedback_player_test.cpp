/*
 * Tests the feedback player in a World whose clock moves 0.05 s per step, so punch progress can be
 * worked out by counting frames. Each test builds objects, fills the player's list, calls
 * PlayFeedbacks and then checks the components, the records or the scale. Punches need steps to
 * move and settle, while the other feedbacks are checked right after the call.
 */
#include "engine/standins/feedback_player.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

class FeedbackPlayerTest : public ::testing::Test {
 protected:
  FeedbackPlayerTest() { world.SetManualFrameTime(0.05f); }
  World world;
};

TEST_F(FeedbackPlayerTest, PlaysEveryAuthoredFeedbackAndRecordsIt) {
  GameObject& peg = world.CreateGameObject("peg");
  auto& sparks = world.CreateGameObject("sparks", &peg.transform()).AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  auto& click = peg.AddComponent<AudioSource>("click");
  Camera& cam = world.CreateGameObject("cam").AddComponent<Camera>();
  cam.gameObject().SetTag(Camera::MainCameraTag);

  auto& player = peg.AddComponent<FeedbackPlayer>();
  Feedback punch;
  punch.kind = FeedbackKind::PunchScale;
  Feedback particles;
  particles.kind = FeedbackKind::ParticlePlay;
  particles.particles = Handle<ParticleSystem>(sparks);
  Feedback sound;
  sound.kind = FeedbackKind::SoundPlay;
  sound.sound = Handle<AudioSource>(click);
  Feedback shake;
  shake.kind = FeedbackKind::CameraShake;
  shake.duration = 0.2f;
  // The order here is the order of the records, so index 1 is the particles and index 3 the shake.
  player.feedbacks = {punch, particles, sound, shake};

  player.PlayFeedbacks();
  EXPECT_TRUE(sparks.isPlaying());
  EXPECT_TRUE(click.isPlaying());
  EXPECT_TRUE(cam.isShaking()) << "no camera given: the main camera shakes";
  EXPECT_TRUE(player.isPunching());
  EXPECT_EQ(player.playCount(), 1);
  ASSERT_EQ(player.records().size(), 4u);
  EXPECT_EQ(player.records()[1].kind, FeedbackKind::ParticlePlay);
  EXPECT_TRUE(player.records()[3].played);
}

TEST_F(FeedbackPlayerTest, APunchSwingsAndSettlesExactlyOnTheRestScaleEvenWhenRepeated) {
  GameObject& sack = world.CreateGameObject("sack");
  sack.transform().SetLocalScale(glm::vec3(1.5f));
  auto& player = sack.AddComponent<FeedbackPlayer>();
  Feedback punch;
  punch.punch = glm::vec3(0.2f);
  punch.duration = 0.3f;
  player.feedbacks = {punch};

  player.PlayFeedbacks();
  world.Step();
  // One step is 0.05 of 0.3 s, so u = 1/6 and the scale is about 1.5 + 0.2 × 5/6 = 1.667.
  float swung = sack.transform().localScale().x;
  EXPECT_GT(std::abs(swung - 1.5f), 0.01f);
  EXPECT_LE(std::abs(swung - 1.5f), 0.2f + 1e-5f);
  player.PlayFeedbacks();  // again mid-swing: must restart from 1.5, not from the swung scale
  world.StepFrames(2);
  player.PlayFeedbacks();
  // Six frames cover the last punch's 0.3 s, so seven are enough to end it.
  world.StepFrames(7);
  EXPECT_FALSE(player.isPunching());
  // Exact equality holds because the end assigns the stored rest scale instead of evaluating the
  // swing.
  EXPECT_EQ(sack.transform().localScale(), glm::vec3(1.5f));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(FeedbackPlayerTest, MissingTargetsAreSkippedWithAWarningAndTheRestStillPlays) {
  GameObject& peg = world.CreateGameObject("peg");
  auto& click = peg.AddComponent<AudioSource>("click");
  auto& gone = world.CreateGameObject("gone").AddComponent<ParticleSystem>();
  auto& player = peg.AddComponent<FeedbackPlayer>();
  Feedback particles;
  particles.kind = FeedbackKind::ParticlePlay;
  particles.particles = Handle<ParticleSystem>(gone);
  Feedback sound;
  sound.kind = FeedbackKind::SoundPlay;
  sound.sound = Handle<AudioSource>(click);
  Feedback shake;
  shake.kind = FeedbackKind::CameraShake;  // no camera in the world
  player.feedbacks = {particles, sound, shake};
  // Destroyed after its handle was stored, so the handle is set but resolves to nothing; the shake
  // instead has a null handle and finds no main camera.
  world.DestroyImmediate(&gone.gameObject());

  player.PlayFeedbacks();
  EXPECT_TRUE(click.isPlaying());
  ASSERT_EQ(player.records().size(), 3u);
  EXPECT_FALSE(player.records()[0].played);
  EXPECT_TRUE(player.records()[1].played);
  EXPECT_FALSE(player.records()[2].played);
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "has no target"), 2u);
}

TEST_F(FeedbackPlayerTest, HitAfterHitKeepsTheNewestRecordsInOneBufferAndEachPunchFromRest) {
  GameObject& peg = world.CreateGameObject("peg");
  GameObject& visual = world.CreateGameObject("visual", &peg.transform());
  visual.transform().SetLocalScale(glm::vec3(2.0f));
  auto& player = peg.AddComponent<FeedbackPlayer>();
  Feedback punch;
  punch.target = Handle<Transform>(visual.transform());
  punch.duration = 0.1f;
  player.feedbacks = {punch, punch};  // the same target twice: one punch runs
  const FeedbackPlayRecord* buffer = player.records().data();
  // 768 hits with two feedbacks make 1536 records, enough to trim the list many times.
  const int hits = static_cast<int>(FeedbackPlayer::RecordCapacity) * 3;
  for (int i = 0; i < hits; ++i) {
    player.PlayFeedbacks();
    // One 0.05 s step is half the 0.1 s punch, so the next hit usually lands mid-swing and must
    // take over the stored rest scale.
    world.Step();
    if (i % 7 == 0) world.StepSeconds(0.2f);  // some punches end before the next hit
  }
  EXPECT_EQ(player.records().data(), buffer) << "a hit grew the record list";
  ASSERT_GE(player.records().size(), FeedbackPlayer::RecordCapacity / 2);
  EXPECT_LE(player.records().size(), FeedbackPlayer::RecordCapacity);
  // The last i is 767, which is not a multiple of 7, so a single step followed the last hit and
  // the frame count is one ahead.
  EXPECT_EQ(player.records().back().frame, world.time().frameCount() - 1) << "the newest hit is kept";
  world.StepSeconds(0.2f);
  EXPECT_FALSE(player.isPunching());
  EXPECT_EQ(visual.transform().localScale(), glm::vec3(2.0f)) << "punch after punch, the rest scale holds";
}

TEST_F(FeedbackPlayerTest, DeactivatingMidPunchLeavesTheRestScale) {
  GameObject& peg = world.CreateGameObject("peg");
  auto& player = peg.AddComponent<FeedbackPlayer>();
  player.feedbacks = {Feedback{}};
  player.PlayFeedbacks();
  world.Step();
  // No step follows, so OnDisabled itself must restore the scale, which the swing had moved to
  // about 1.167.
  peg.SetActive(false);
  EXPECT_EQ(peg.transform().localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(player.isPunching());
}

}  // namespace
}  // namespace Engine
