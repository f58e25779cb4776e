#pragma once
// The game's short effects made from code, so the build ships no sound files: mono float PCM,
// -1..1, at the sample rate asked for. The same rate always gives the same samples.

#include <string_view>
#include <vector>

namespace Engine {

// A short high tick for taps and selections.
std::vector<float> SynthBlip(int sampleRate);
// A soft falling pop for a cube breaking or a ball landing.
std::vector<float> SynthPop(int sampleRate);
// Two rising bright notes for money.
std::vector<float> SynthCoin(int sampleRate);
// A swell of filtered noise for throws and camera swings.
std::vector<float> SynthWhoosh(int sampleRate);

// The sound by name ("blip", "pop", "coin", "whoosh"); empty for other names.
std::vector<float> SynthByName(std::string_view name, int sampleRate);

}  // namespace Engine
