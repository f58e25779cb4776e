/*
 * Runs audio sources and particle systems on a manual clock of 0.1 s a frame, so a number of
 * frames stands for an exact time. The audio tests read what reached the recording backend, or
 * install their own. The particle tests reuse the fixture for its clock and show the contrast:
 * sounds follow real time, particles follow scaled game time.
 */
#include "engine/standins/audio_source.h"

#include <gtest/gtest.h>

#include "engine/standins/audio_service.h"
#include "engine/standins/particle_system.h"

namespace Engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { world.SetManualFrameTime(0.1f); }
  World world;
  // recording() is null once another backend is installed, so this helper is only for tests that
  // keep the default one.
  RecordingAudioBackend& backend() { return *world.Service<AudioService>().recording(); }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeEvenWhilePaused) {
  backend().SetClipLength("catch", 0.3f);
  auto& source = world.CreateGameObject("sack").AddComponent<AudioSource>("catch");
  source.SetVolume(0.5f);
  source.Play();
  ASSERT_EQ(backend().calls().size(), 1u);
  const AudioCall& call = backend().calls()[0];
  EXPECT_EQ(call.kind, AudioCallKind::Play);
  EXPECT_EQ(call.clip, "catch");
  EXPECT_FLOAT_EQ(call.volume, 0.5f);
  EXPECT_FALSE(call.loop);

  world.time().SetTimeScale(0.0f);  // a pause does not hold sounds
  world.StepFrames(2);
  EXPECT_TRUE(source.isPlaying());
  // Two frames made 0.2 s. The third reaches 0.3 s, and isPlaying needs the elapsed time to be
  // below the length.
  world.Step();
  EXPECT_FALSE(source.isPlaying()) << "0.3 s of real time have passed";
  EXPECT_EQ(source.playCount(), 1);
}

TEST_F(AudioSourceTest, AuthoredLengthAndLoopWinOverTheBackendAndStopEndsIt) {
  auto& source = world.CreateGameObject("roll").AddComponent<AudioSource>("roll");
  source.clipLength = 0.15f;
  source.Play();
  world.StepFrames(2);
  EXPECT_FALSE(source.isPlaying()) << "the authored 0.15 s beat the backend's default of 1 s";

  source.loop = true;
  source.Play();
  // 3 s is far past the 0.15 s length, so only the loop flag can keep it playing.
  world.StepFrames(30);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().calls().back().kind, AudioCallKind::Stop);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakeRestarts) {
  auto& source = world.CreateGameObject("door").AddComponent<AudioSource>("hit");
  // Set after the component was added, so adding it did not play. The two counted plays are the
  // call below and the later activation.
  source.playOnAwake = true;
  source.loop = true;
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().calls().back().kind, AudioCallKind::Stop);
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);
}

TEST_F(AudioSourceTest, NoClipIsAWarningAndNoCall) {
  auto& source = world.CreateGameObject("mute").AddComponent<AudioSource>();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend().calls().empty());
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "has no clip"));
}

TEST_F(AudioSourceTest, AnInstalledBackendReceivesTheCalls) {
  struct Counting : AudioBackend {
    int* plays;
    explicit Counting(int* p) : plays(p) {}
    void Play(uint64_t, const std::string&, float, bool) override { ++*plays; }
    void Stop(uint64_t) override {}
    void SetVolume(uint64_t, float) override {}
    float ClipLength(const std::string&) const override { return 2.0f; }
  };
  int plays = 0;
  world.Service<AudioService>().SetBackend(std::make_unique<Counting>(&plays));
  EXPECT_EQ(world.Service<AudioService>().recording(), nullptr);
  auto& source = world.CreateGameObject("s").AddComponent<AudioSource>("x");
  source.Play();
  // 1.5 s lies between the recording backend's default of 1 s and this backend's 2 s, so the check
  // tells which length was used.
  world.StepFrames(15);
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(source.isPlaying()) << "the backend's length of 2 s is used";
}

class ParticleSystemTest : public AudioSourceTest {};

TEST_F(ParticleSystemTest, PlaysOverItsDurationInGameTimeAndEmitsEvenly) {
  GameObject& go = world.CreateGameObject("smoke");
  // With the object inactive, the duration and count are in place before the effect first plays.
  go.SetActive(false);
  auto& p = go.AddComponent<ParticleSystem>();
  p.duration = 0.5f;
  p.emissionCount = 10;
  EXPECT_FALSE(p.isPlaying());
  go.SetActive(true);  // switching the object on plays it
  EXPECT_TRUE(p.isPlaying());
  world.StepFrames(2);
  // 0.2 s of 0.5 s is 0.4 of the duration, and 0.4 of 10 particles is 4.
  EXPECT_EQ(p.emittedCount(), 4);
  world.time().SetTimeScale(0.0f);
  world.StepFrames(10);
  EXPECT_TRUE(p.isPlaying()) << "paused game time holds the effect";
  world.time().SetTimeScale(1.0f);
  // The ten paused frames added nothing, so these three bring game time from 0.2 s to the full 0.5
  // s.
  world.StepFrames(3);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.emittedCount(), 10);
}

TEST_F(ParticleSystemTest, LoopsUntilStoppedAndDeactivationClears) {
  auto& p = world.CreateGameObject("debris").AddComponent<ParticleSystem>();
  p.loop = true;
  p.duration = 0.2f;
  p.emissionCount = 5;
  world.StepFrames(5);
  EXPECT_TRUE(p.isPlaying());
  // 0.5 s over 0.2 s is 2.5 cycles; times 5 that is 12.5, counted as 12 whole particles.
  EXPECT_EQ(p.emittedCount(), 12);  // 2.5 cycles
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.emittedCount(), 0);
  p.playOnAwake = false;
  p.gameObject().SetActive(true);
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  // The first play came from adding the component to an active object. The activation with
  // playOnAwake off added none.
  EXPECT_EQ(p.playCount(), 2);
}

}  // namespace
}  // namespace Engine
