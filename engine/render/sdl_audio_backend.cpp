/*
 * Mixes named mono sounds into a float buffer, either for SDL's audio callback or for a caller
 * that drives Mix by hand. Play puts a sound's index into a voice, and Mix advances that voice
 * until its samples run out and it becomes free again. The sounds and voices are shared with the
 * audio thread, so changes to them are made between Lock and Unlock. Failing to open a device
 * leaves the object usable, with no callback to consume the voices.
 */
#include "engine/render/sdl_audio_backend.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/synth_sounds.h"

namespace Engine {

namespace {

// SDL counts bytes while Mix counts frames. With one float channel, 2048 bytes are 512 frames.
void AudioCallback(void* user, Uint8* stream, int bytes) {
  static_cast<SdlAudioBackend*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(Log& log, const AudioDef& def)
    : _log(log), _sampleRate(def.sampleRate), _volume(std::clamp(def.volume, 0.0f, 1.0f)) {
  // The sounds are in place before a device can start calling Mix, and they exist even when no
  // device is opened.
  for (const char* name : {"blip", "pop", "coin", "whoosh"}) AddSound(name, SynthByName(name, _sampleRate));
  if (!def.openDevice) return;

  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _log.Info(std::string("Audio: no sound (") + SDL_GetError() + ")");
    return;
  }
  // Set before the device is opened, so the destructor also shuts the subsystem down when opening
  // fails.
  _audioInited = true;
  SDL_AudioSpec want{};
  want.freq = _sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(def.bufferFrames);
  want.callback = AudioCallback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device wants, so Mix always writes mono floats.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (_device == 0) {
    _log.Info(std::string("Audio: no sound (") + SDL_GetError() + ")");
    return;
  }
  _log.Info(std::string("Audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(_sampleRate) + " Hz");
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(_device, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing comes first because it ends the callback, which uses this object's members.
  if (_device) SDL_CloseAudioDevice(_device);
  if (_audioInited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Holds off the audio callback. Without a device there is no callback thread, so nothing is
// locked.
void SdlAudioBackend::Lock() const {
  if (_device) SDL_LockAudioDevice(_device);
}
void SdlAudioBackend::Unlock() const {
  if (_device) SDL_UnlockAudioDevice(_device);
}

int SdlAudioBackend::FindSound(std::string_view name) const {
  for (size_t i = 0; i < _sounds.size(); ++i) {
    if (_sounds[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool SdlAudioBackend::HasSound(std::string_view name) const { return FindSound(name) >= 0; }

void SdlAudioBackend::AddSound(std::string_view name, std::vector<float> samples) {
  // Adding may move the vector's storage as well. Entries are not removed, so the indices held by
  // voices stay valid as the list grows.
  Lock();  // the callback reads _sounds
  int index = FindSound(name);
  if (index >= 0) {
    _sounds[index].samples = std::move(samples);
    for (Voice& v : _voices) {
      if (v.sound == index) v.sound = -1;  // its samples are gone
    }
  } else {
    _sounds.push_back({std::string(name), std::move(samples)});
  }
  Unlock();
}

bool SdlAudioBackend::Play(std::string_view name, float volume) {
  int index = FindSound(name);
  if (index < 0) return false;
  // The name is known, so the result is true although no voice starts. Refusing empty sounds also
  // means a new voice has at least one sample to play.
  if (_muted || _sounds[index].samples.empty()) return true;
  Lock();
  // A free voice ends the search at once. Otherwise the lowest start number wins: with voices
  // numbered 1 to 8, the ninth Play replaces number 1.
  Voice* slot = &_voices[0];
  for (Voice& v : _voices) {
    if (v.sound < 0) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;
  }
  *slot = {index, 0, std::clamp(volume, 0.0f, 1.0f), ++_playCount};
  Unlock();
  return true;
}

void SdlAudioBackend::SetMuted(bool muted) {
  _muted = muted;
  if (muted) StopAll();
}

void SdlAudioBackend::StopAll() {
  Lock();
  for (Voice& v : _voices) v.sound = -1;
  Unlock();
}

int SdlAudioBackend::ActiveVoices() const {
  Lock();
  int count = 0;
  for (const Voice& v : _voices) count += v.sound >= 0 ? 1 : 0;
  Unlock();
  return count;
}

// Takes no lock itself, as SDL already holds the device lock while it runs the callback.
void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : _voices) {
    if (v.sound < 0) continue;
    const std::vector<float>& samples = _sounds[v.sound].samples;
    const float gain = v.volume * _volume;
    // An active voice's position stays below its sample count, so the subtraction cannot wrap.
    // With 4 samples and 3-frame buffers, the first call adds 3 and the second adds 1.
    size_t n = std::min(static_cast<size_t>(frames), samples.size() - v.position);
    for (size_t i = 0; i < n; ++i) out[i] += samples[v.position + i] * gain;
    v.position += n;
    if (v.position >= samples.size()) v.sound = -1;
  }
  // Clamping waits until all voices are summed, so two samples of 0.7 become 1.0 rather than 1.4.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Engine
