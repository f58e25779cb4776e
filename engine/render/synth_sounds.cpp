/*
 * Computes each effect sample by sample from time: an envelope shapes sine tones or filtered
 * noise, then Fade tapers both ends. SynthByName picks the generator by an exact, case-sensitive
 * match. Phase, noise and filter memory are local, so calls do not affect one another.
 */
#include "engine/render/synth_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Engine {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest frame: 0.07 s at 44100 Hz gives 3087. A negative rate would turn into a
// huge size_t.
size_t Frames(int sampleRate, float seconds) { return static_cast<size_t>(std::lround(sampleRate * seconds)); }

// A few milliseconds of fade at both ends so no sound starts or stops with a click.
void Fade(std::vector<float>& s, int sampleRate, float attack, float release) {
  // Capping at the buffer size keeps both loops in range for very short sounds, where the two
  // ramps may overlap and multiply.
  size_t a = std::min(s.size(), Frames(sampleRate, attack));
  size_t r = std::min(s.size(), Frames(sampleRate, release));
  for (size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (size_t i = 0; i < r; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(r);
}

}  // namespace

std::vector<float> SynthBlip(int sampleRate) {
  std::vector<float> s(Frames(sampleRate, 0.07f));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / sampleRate;
    float env = std::exp(-t * 45.0f);
    s[i] = 0.45f * env * (std::sin(TwoPi * 1320.0f * t) + 0.25f * std::sin(TwoPi * 2640.0f * t));
  }
  Fade(s, sampleRate, 0.002f, 0.01f);
  return s;
}

std::vector<float> SynthPop(int sampleRate) {
  std::vector<float> s(Frames(sampleRate, 0.11f));
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / sampleRate;
    float freq = 180.0f + 520.0f * std::exp(-t * 40.0f);  // a quick fall in pitch
    // The phase is summed step by step because the frequency changes, from 700 Hz down towards 180
    // Hz; sin(TwoPi * freq * t) would give a different pitch curve.
    phase += TwoPi * freq / sampleRate;
    s[i] = 0.6f * std::exp(-t * 32.0f) * std::sin(phase);
  }
  Fade(s, sampleRate, 0.001f, 0.015f);
  return s;
}

std::vector<float> SynthCoin(int sampleRate) {
  std::vector<float> s(Frames(sampleRate, 0.3f));
  const float split = 0.07f;  // the first, lower note
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / sampleRate;
    bool second = t >= split;
    float f = second ? 1318.5f : 987.8f;
    // The decay restarts with the second note: at t = 0.17 `local` is 0.1 and `env` is exp(-1.1),
    // about 0.33.
    float local = second ? t - split : t;
    float env = second ? std::exp(-local * 11.0f) : 1.0f;
    // A square-ish tone from its first odd harmonics: bright without aliasing.
    float tone = std::sin(TwoPi * f * t) + std::sin(3.0f * TwoPi * f * t) / 3.0f + std::sin(5.0f * TwoPi * f * t) / 5.0f;
    s[i] = 0.3f * env * tone;
  }
  Fade(s, sampleRate, 0.002f, 0.03f);
  return s;
}

std::vector<float> SynthWhoosh(int sampleRate) {
  std::vector<float> s(Frames(sampleRate, 0.32f));
  uint32_t noise = 0x9E3779B9u;  // fixed seed: the same whoosh every time
  float low = 0.0f, band = 0.0f;
  const float length = static_cast<float>(s.size()) / sampleRate;
  for (size_t i = 0; i < s.size(); ++i) {
    // A xorshift step, which never reaches 0 from a non-zero seed; a zero seed would stay 0.
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    float white = static_cast<float>(noise) / 2147483648.0f - 1.0f;
    float t = static_cast<float>(i) / sampleRate;
    float x = t / length;
    // A state-variable band-pass whose centre sweeps up and back down.
    float centre = 400.0f + 1800.0f * std::sin(std::numbers::pi_v<float> * x);
    // The filter's tuning coefficient, about 0.31 for 2200 Hz at a 44100 Hz rate. The recursion is
    // stable only while this stays small, so the rate must be well above the centre.
    float f = 2.0f * std::sin(std::numbers::pi_v<float> * centre / sampleRate);
    float high = white - low - 0.6f * band;
    band += f * high;
    low += f * band;
    float env = std::sin(std::numbers::pi_v<float> * x);
    s[i] = std::clamp(0.9f * env * env * band, -1.0f, 1.0f);
  }
  Fade(s, sampleRate, 0.005f, 0.02f);
  return s;
}

std::vector<float> SynthByName(std::string_view name, int sampleRate) {
  if (name == "blip") return SynthBlip(sampleRate);
  if (name == "pop") return SynthPop(sampleRate);
  if (name == "coin") return SynthCoin(sampleRate);
  if (name == "whoosh") return SynthWhoosh(sampleRate);
  return {};
}

}  // namespace Engine
