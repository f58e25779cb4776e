#pragma once
// Where sounds go. The app implements it with SDL; tests use the recording backend, which plays
// nothing and keeps a record of the calls; headless runs use the silent one, which keeps nothing
// (a record of every call grows without end over a long session). A voice is one audio source: a
// new Play on a voice replaces what it played.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(uint64_t voice, const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  // The clip's length in seconds; 0 or less when the backend does not know the clip.
  virtual float ClipLength(const std::string& clip) const = 0;
};

enum class AudioCallKind { Play, Stop, SetVolume };

struct AudioCall {
  AudioCallKind kind;
  uint64_t voice;
  std::string clip;  // Play only
  float volume = 0.0f;
  bool loop = false;
};

class RecordingAudioBackend final : public AudioBackend {
 public:
  // Clips it has not been told about last this long.
  float defaultClipLength = 1.0f;

  void SetClipLength(const std::string& clip, float seconds) { _lengths[clip] = seconds; }

  void Play(uint64_t voice, const std::string& clip, float volume, bool loop) override {
    _calls.push_back({AudioCallKind::Play, voice, clip, volume, loop});
  }
  void Stop(uint64_t voice) override { _calls.push_back({AudioCallKind::Stop, voice, {}, 0.0f, false}); }
  void SetVolume(uint64_t voice, float volume) override {
    _calls.push_back({AudioCallKind::SetVolume, voice, {}, volume, false});
  }
  float ClipLength(const std::string& clip) const override {
    auto it = _lengths.find(clip);
    return it != _lengths.end() ? it->second : defaultClipLength;
  }

  const std::vector<AudioCall>& calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }

 private:
  std::vector<AudioCall> _calls;
  std::unordered_map<std::string, float> _lengths;
};

// Plays nothing and keeps nothing; every clip lasts as long as the recording backend says, so a
// headless run times its sounds as the tests do.
class SilentAudioBackend final : public AudioBackend {
 public:
  float defaultClipLength = 1.0f;

  void Play(uint64_t, const std::string&, float, bool) override {}
  void Stop(uint64_t) override {}
  void SetVolume(uint64_t, float) override {}
  float ClipLength(const std::string&) const override { return defaultClipLength; }
};

}  // namespace Engine
