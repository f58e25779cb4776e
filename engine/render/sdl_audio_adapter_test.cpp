// The game's audio sources make sound through the SDL device: every clip plays one of the
// synthesised effects, and mute silences them.

#include "engine/render/sdl_audio_adapter.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/standins/audio_service.h"
#include "engine/standins/audio_source.h"

namespace Engine {
namespace {

// The mixed-case names rely on SoundFor lowering the clip first: "CubeBreak" becomes "cubebreak",
// which contains "break" and so gives "pop".
TEST(SdlAudioAdapterTest, ClipsPlayTheEffectTheirNameSuggests) {
  struct Case {
    const char* clip;
    const char* effect;
  };
  const Case cases[] = {{"coin", "coin"},          {"Whoosh", "whoosh"},       {"MoneyGained", "coin"},
                        {"ball_throw", "whoosh"},  {"CubeBreak", "pop"},       {"sack_merge", "pop"},
                        {"UpgradeBought", "coin"}, {"button_click", "blip"},   {"", "blip"}};
  for (const Case& c : cases) EXPECT_EQ(SdlAudioAdapter::SoundFor(c.clip), c.effect) << c.clip;
}

// Runs real AudioSources in a World whose audio service uses the adapter, so each test covers the
// path from source to mixed samples.
class SdlAudioAdapterWorldTest : public ::testing::Test {
 protected:
  World world;
  // Not owned: the service holds the adapter, and this pointer is kept to inspect it.
  SdlAudioAdapter* adapter = nullptr;

  SdlAudioAdapterWorldTest() {
    // No device: the mixer is driven by hand, as the device's callback would.
    auto device = std::make_unique<SdlAudioBackend>(world.log(), AudioDef{.openDevice = false});
    auto owned = std::make_unique<SdlAudioAdapter>(std::move(device));
    // The pointer has to be taken before the move below empties `owned`.
    adapter = owned.get();
    world.Service<AudioService>().SetBackend(std::move(owned));
  }
  AudioSource& Source(const char* clip) { return world.CreateGameObject("source").AddComponent<AudioSource>(clip); }
  // Returns the highest absolute sample of the next 512 frames, about 12 ms at 44.1 kHz. Mixing
  // advances the voices, so each call hears a later part of the sound.
  float Loudness() {
    std::vector<float> out(512);
    adapter->device().Mix(out.data(), static_cast<int>(out.size()));
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
  }
};

TEST_F(SdlAudioAdapterWorldTest, PlayingASourceMakesSoundForAsLongAsItsEffectLasts) {
  AudioSource& source = Source("CoinPickup");
  source.Play();
  EXPECT_EQ(adapter->playRequests(), 1);
  EXPECT_EQ(adapter->device().ActiveVoices(), 1);
  EXPECT_GT(Loudness(), 0.01f);
  const float length = adapter->ClipLength("CoinPickup");
  EXPECT_GT(length, 0.05f);
  EXPECT_LT(length, 2.0f);
  // Both names resolve to "coin", so the lengths come from the same stored entry and can be
  // compared exactly.
  EXPECT_EQ(length, adapter->ClipLength("coin"));
  EXPECT_TRUE(source.isPlaying());
  // World time ends the source here, not the mixer, which has advanced by just 512 frames. The
  // extra 0.05 s steps past the end.
  world.StepSeconds(length + 0.05f);
  EXPECT_FALSE(source.isPlaying()) << "the source's play time is the effect's length";
}

// Muting comes before Play, so the request reaches the device but takes no voice.
TEST_F(SdlAudioAdapterWorldTest, MutedNothingSounds) {
  adapter->device().SetMuted(true);
  Source("pop").Play();
  EXPECT_EQ(adapter->device().ActiveVoices(), 0);
  EXPECT_EQ(Loudness(), 0.0f);
}

}  // namespace
}  // namespace Engine
