/*
 * Turns clip names into one of four synthesised effects and passes them to the SDL device. The
 * constructor measures each effect once at the device's sample rate. Play and ClipLength both
 * choose through SoundFor, so the length reported for a clip belongs to the effect that is heard.
 */
#include "engine/render/sdl_audio_adapter.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/render/synth_sounds.h"

namespace Engine {

namespace {

// These names must match sounds the device has, since Play here ignores the device's false for an
// unknown name.
constexpr std::array<std::string_view, 4> Effects = {"blip", "pop", "coin", "whoosh"};

struct Hint {
  std::string_view word;
  std::string_view effect;
};
// Checked in order: the first word found in the clip's name picks the effect.
constexpr Hint Hints[] = {
    {"coin", "coin"},   {"money", "coin"},  {"gold", "coin"},    {"cash", "coin"},    {"buy", "coin"},
    {"earn", "coin"},   {"reward", "coin"}, {"upgrade", "coin"}, {"throw", "whoosh"}, {"swing", "whoosh"},
    {"swoosh", "whoosh"}, {"whoosh", "whoosh"}, {"jump", "whoosh"}, {"spill", "whoosh"}, {"pop", "pop"},
    {"break", "pop"},   {"crack", "pop"},   {"hit", "pop"},      {"merge", "pop"},    {"land", "pop"},
    {"bounce", "pop"},  {"peg", "pop"},     {"drop", "pop"},     {"catch", "pop"},
};

}  // namespace

SdlAudioAdapter::SdlAudioAdapter(std::unique_ptr<SdlAudioBackend> device) : _device(std::move(device)) {
  // Seconds are samples over rate, so 4410 samples at 44100 Hz give 0.1. The body reads _device
  // because the parameter has been moved from.
  for (std::string_view effect : Effects) {
    const size_t samples = SynthByName(effect, _device->SampleRate()).size();
    _lengths.emplace(std::string(effect), static_cast<float>(samples) / static_cast<float>(_device->SampleRate()));
  }
}

std::string_view SdlAudioAdapter::SoundFor(std::string_view clip) {
  std::string lower(clip);
  // The unsigned char keeps negative char values out of std::tolower, where they are undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view effect : Effects) {
    if (lower == effect) return effect;
  }
  // Order settles names with two hints: "coin_drop" gives "coin", because that entry comes before
  // "drop".
  for (const Hint& hint : Hints) {
    if (lower.find(hint.word) != std::string::npos) return hint.effect;
  }
  return "blip";
}

void SdlAudioAdapter::Play(uint64_t voice, const std::string& clip, float volume, bool loop) {
  (void)voice, (void)loop;
  ++_playRequests;
  _device->Play(SoundFor(clip), volume);
}

void SdlAudioAdapter::Stop(uint64_t voice) { (void)voice; }

void SdlAudioAdapter::SetVolume(uint64_t voice, float volume) { (void)voice, (void)volume; }

float SdlAudioAdapter::ClipLength(const std::string& clip) const {
  auto it = _lengths.find(std::string(SoundFor(clip)));
  return it != _lengths.end() ? it->second : 0.0f;
}

}  // namespace Engine
