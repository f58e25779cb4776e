/*
 * Checks the synthesised effects, the mixer and the opening of an SDL device. The mixer tests open
 * no device and call Mix themselves, so each buffer holds exact, predictable values. The last two
 * tests choose SDL's audio driver through an environment variable, one that opens and one that
 * does not exist. ScopedEnv restores that variable so the choice does not leak into other tests.
 */
#include "engine/render/sdl_audio_backend.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/synth_sounds.h"

namespace Engine {
namespace {

constexpr int Rate = 44100;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again rather than left empty.
    if (_old) setenv(_name, _old->c_str(), 1); else unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

// Calls the synthesiser directly, so a failure here is in the samples and not in the mixing.
TEST(SynthSounds, EachIsShortAudibleInRangeAndRepeatable) {
  for (const char* name : {"blip", "pop", "coin", "whoosh"}) {
    std::vector<float> s = SynthByName(name, Rate);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_LT(s.size(), static_cast<size_t>(Rate / 2)) << name << " is over half a second";
    double energy = 0;
    float peak = 0;
    for (float v : s) {
      energy += v * v;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.0f) << name;
    // This is the root mean square, so a single loud peak in a nearly silent sound would not be
    // enough.
    EXPECT_GT(std::sqrt(energy / s.size()), 0.02) << name << " is too quiet to hear";
    // Starts and ends at rest: no click.
    EXPECT_LT(std::abs(s.front()), 0.01f) << name;
    EXPECT_LT(std::abs(s.back()), 0.01f) << name;
    // Exact equality: the same name and rate must give the same samples each time, including any
    // noise in them.
    EXPECT_EQ(SynthByName(name, Rate), s) << name;
  }
  EXPECT_TRUE(SynthByName("boing", Rate).empty());
}

// Mix() driven by hand: no device, no audio thread.
class MixTest : public ::testing::Test {
 protected:
  // Master volume 1 leaves each expected value as the sample times the volume given to Play.
  MixTest() : audio(log, {.sampleRate = Rate, .volume = 1.0f, .openDevice = false}) {
    audio.AddSound("ramp", {0.1f, 0.2f, 0.3f, 0.4f});
    audio.AddSound("loud", std::vector<float>(8, 0.7f));
  }
  std::vector<float> Mix(int frames) {
    // The 99 filler shows up in the results if Mix adds to the old contents instead of overwriting
    // them.
    std::vector<float> out(frames, 99.0f);
    audio.Mix(out.data(), frames);
    return out;
  }
  // Declared before `audio`, which keeps a reference to it and so must be built later and
  // destroyed earlier.
  Log log;
  SdlAudioBackend audio;
};

// At volume 0.5 the ramp gives 0.05, 0.1 and 0.15 in the first buffer. The second holds the
// remaining 0.4 as 0.2, then silence, and the voice is freed.
TEST_F(MixTest, PlaysTheNamedSoundAtItsVolumeAndThenFallsSilent) {
  EXPECT_TRUE(audio.HasSound("coin"));
  ASSERT_TRUE(audio.Play("ramp", 0.5f));
  EXPECT_EQ(audio.ActiveVoices(), 1);
  std::vector<float> first = Mix(3);
  EXPECT_FLOAT_EQ(first[0], 0.05f);
  EXPECT_FLOAT_EQ(first[2], 0.15f);
  std::vector<float> rest = Mix(3);
  EXPECT_FLOAT_EQ(rest[0], 0.2f) << "carries on where the last buffer stopped";
  EXPECT_EQ(rest[1], 0.0f);
  EXPECT_EQ(rest[2], 0.0f);
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(MixTest, OverlappingSoundsAddUpAndClip) {
  audio.Play("ramp");
  audio.Play("ramp");
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.2f);
  // Clears the two ramps, which still have samples left and would add to the next sum.
  audio.StopAll();
  audio.Play("loud");
  audio.Play("loud");
  // The sum is 0.7 + 0.7 = 1.4 before clamping.
  EXPECT_EQ(Mix(1)[0], 1.0f) << "clipped, not wrapped";
}

TEST_F(MixTest, UnknownNamesPlayNothing) {
  EXPECT_FALSE(audio.Play("nope"));
  EXPECT_EQ(audio.ActiveVoices(), 0);
  EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
}

TEST_F(MixTest, MutingStopsWhatPlaysAndStartsNothing) {
  audio.Play("loud");
  audio.SetMuted(true);
  EXPECT_EQ(audio.ActiveVoices(), 0);
  EXPECT_TRUE(audio.Play("loud")) << "a known name, just silenced";
  EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
  audio.SetMuted(false);
  EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f)) << "nothing comes back on unmute";
  audio.Play("loud");
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.7f);
}

TEST_F(MixTest, WithEveryVoiceBusyTheOldestIsCut) {
  audio.AddSound("long", std::vector<float>(100, 0.01f));
  audio.Play("loud");  // the oldest
  // Starts at 1 because "loud" already holds a voice, so seven more fill all eight.
  for (int i = 1; i < SdlAudioBackend::MaxVoices; ++i) audio.Play("long");
  EXPECT_EQ(audio.ActiveVoices(), SdlAudioBackend::MaxVoices);
  audio.Play("long");
  EXPECT_EQ(audio.ActiveVoices(), SdlAudioBackend::MaxVoices);
  // Eight quiet voices and no loud one.
  EXPECT_NEAR(Mix(1)[0], 8 * 0.01f, 1e-6f);
}

// The old voice must not carry on into the new, shorter samples; a fresh Play starts them from the
// beginning.
TEST_F(MixTest, ReplacingASoundStopsItsVoices) {
  audio.Play("loud");
  audio.AddSound("loud", {0.5f});
  EXPECT_EQ(audio.ActiveVoices(), 0);
  audio.Play("loud");
  EXPECT_FLOAT_EQ(Mix(2)[0], 0.5f);
}

TEST(SdlAudioBackend, OpensTheDummyDevice) {
  // Must come before the backend, whose constructor is where SDL picks the driver.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Log log;
  SdlAudioBackend audio(log);
  ASSERT_TRUE(audio.IsOpen()) << (log.Records().empty() ? "" : log.Records().back().text);
  EXPECT_TRUE(audio.Play("coin"));
  // The device's thread mixes the coin away within a second.
  for (int i = 0; i < 100 && audio.ActiveVoices() > 0; ++i) SDL_Delay(10);
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST(SdlAudioBackend, WithNoDeviceItLogsAndCarriesOnSilently) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Log log;
  SdlAudioBackend audio(log);
  EXPECT_FALSE(audio.IsOpen());
  // A missing device counts as normal, so it is logged once as Info and not as an Error.
  EXPECT_EQ(log.Count(LogSeverity::Info, "Audio: no sound"), 1u);
  EXPECT_EQ(log.Count(LogSeverity::Error), 0u);
  // True means the name is known, not that it can be heard.
  EXPECT_TRUE(audio.Play("pop"));
  audio.SetMuted(true);
}

}  // namespace
}  // namespace Engine
