#pragma once
// Holds the world's audio backend: the recording one until the app installs its own.

#include <memory>

#include "engine/core/world.h"
#include "engine/standins/audio_backend.h"

namespace Engine {

class AudioService final : public WorldService {
 public:
  explicit AudioService(World&) : _backend(std::make_unique<RecordingAudioBackend>()) {}

  AudioBackend& backend() { return *_backend; }
  // The recording backend, or nullptr once another backend was installed.
  RecordingAudioBackend* recording() { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }
  // A null backend puts the recording one back.
  void SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
  }

 private:
  std::unique_ptr<AudioBackend> _backend;
};

}  // namespace Engine
