#pragma once
// Puts the SDL audio device behind the engine's AudioService, so AudioSource::Play makes sound.
// The game's clips are played with the synthesised effects: a clip named like one of them
// ("coin", "pop", ...) plays it, any other clip plays the effect its name suggests (money sounds
// ring like coins, throws whoosh, breaks and hits pop) and a plain tick otherwise.
//
// The effects are short and fire-and-forget: a looping clip plays once, and stopping a source or
// changing its volume leaves an effect that already started to finish on its own.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sdl_audio_backend.h"
#include "engine/standins/audio_backend.h"

namespace Engine {

class SdlAudioAdapter final : public AudioBackend {
 public:
  explicit SdlAudioAdapter(std::unique_ptr<SdlAudioBackend> device);

  // The effect a clip plays (see above); always one of the device's sounds.
  static std::string_view SoundFor(std::string_view clip);

  void Play(uint64_t voice, const std::string& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override;
  void SetVolume(uint64_t voice, float volume) override;
  // The length of the effect the clip plays, in seconds.
  float ClipLength(const std::string& clip) const override;

  SdlAudioBackend& device() { return *_device; }
  // How many Play calls reached the device (muted or not).
  int playRequests() const { return _playRequests; }

 private:
  std::unique_ptr<SdlAudioBackend> _device;
  std::unordered_map<std::string, float> _lengths;  // by effect name
  int _playRequests = 0;
};

}  // namespace Engine
