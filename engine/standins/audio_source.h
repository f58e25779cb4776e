#pragma once
// A sound played from an object. `isPlaying` holds from Play until the clip's length has passed in
// real time (audio does not follow the time scale), or until Stop; a looping source plays until
// stopped. Disabling the source (or deactivating its object) stops it.

#include <string>

#include "engine/core/world.h"

namespace Engine {

class AudioSource final : public Behaviour {
 public:
  AudioSource() { SetFrameMoments(FrameMoment::None); }
  explicit AudioSource(std::string clipName) : AudioSource() { clip = std::move(clipName); }

  std::string clip;
  bool loop = false;
  bool playOnAwake = false;  // plays whenever the source is enabled
  // The clip's length in seconds; 0 asks the backend.
  float clipLength = 0.0f;

  float volume() const { return _volume; }
  // Clamped to 0 … 1; reaches a playing sound at once.
  void SetVolume(float volume);

  // Starts the clip from its beginning (again, if it was playing). No clip: a warning.
  void Play();
  void Stop();
  bool isPlaying() const;
  // How many times Play started the clip.
  int playCount() const { return _playCount; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  uint64_t Voice() const;

  float _volume = 1.0f;
  Ticks _startedAt{};
  Ticks _length{};
  int _playCount = 0;
  bool _playing = false;
};

}  // namespace Engine
