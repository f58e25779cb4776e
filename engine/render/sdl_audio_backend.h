#pragma once
// Real sound for the app: the SDL audio device playing the synthesised effects by name, a few at
// once, with a mute flag. With no device (servers, CI) it logs one line and plays nothing; the
// game runs the same either way.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log;

struct AudioDef {
  int sampleRate = 44100;
  int bufferFrames = 512;   // about 12 ms at 44.1 kHz
  float volume = 0.8f;      // master volume 0..1
  bool openDevice = true;   // false: no device, Mix() is driven by hand (tests, capture)
};

class SdlAudioBackend {
 public:
  static constexpr int MaxVoices = 8;

  explicit SdlAudioBackend(Log& log, const AudioDef& def = {});
  ~SdlAudioBackend();
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // True when a device is playing.
  bool IsOpen() const { return _device != 0; }
  int SampleRate() const { return _sampleRate; }

  // Starts the named sound; false when no sound has that name. With every voice busy the oldest
  // one is cut. Muted, nothing starts.
  bool Play(std::string_view name, float volume = 1.0f);
  // Adds or replaces a sound (mono samples at SampleRate()). "blip", "pop", "coin" and "whoosh"
  // are there from the start.
  void AddSound(std::string_view name, std::vector<float> samples);
  bool HasSound(std::string_view name) const;
  // Muting stops what is playing, so unmuting does not bring back half a sound.
  void SetMuted(bool muted);
  bool IsMuted() const { return _muted; }
  void StopAll();
  int ActiveVoices() const;

  // Fills `frames` mono samples with the playing voices mixed and advances them; the device's
  // callback runs this on SDL's audio thread.
  void Mix(float* out, int frames);

 private:
  struct Sound {
    std::string name;
    std::vector<float> samples;
  };
  struct Voice {
    int sound = -1;  // index into _sounds; -1 when free
    size_t position = 0;
    float volume = 0.0f;
    uint64_t started = 0;
  };
  int FindSound(std::string_view name) const;
  void Lock() const;
  void Unlock() const;

  Log& _log;
  uint32_t _device = 0;
  bool _audioInited = false;
  int _sampleRate = 44100;
  float _volume = 0.8f;
  bool _muted = false;
  uint64_t _playCount = 0;
  std::vector<Sound> _sounds;
  std::array<Voice, MaxVoices> _voices{};
};

}  // namespace Engine
