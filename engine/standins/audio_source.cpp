/*
 * Tracks playback by clock: Play stores the start time and length, and isPlaying compares them
 * with real time, so the backend never reports an end. SetVolume, Stop and OnDisabled act on that
 * answer or on the `_playing` flag beneath it.
 */
#include "engine/standins/audio_source.h"

#include <algorithm>

#include "engine/standins/audio_service.h"

namespace Engine {

// Index 3 with generation 2 gives 0x0000000300000002, so another generation of the same index is
// another voice.
uint64_t AudioSource::Voice() const { return (uint64_t(Id().index) << 32) | Id().generation; }

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (isPlaying()) world().Service<AudioService>().backend().SetVolume(Voice(), _volume);
}

void AudioSource::Play() {
  if (clip.empty()) {
    world().log().Warning("AudioSource on '" + name() + "' was asked to play but has no clip");
    return;
  }
  AudioBackend& backend = world().Service<AudioService>().backend();
  float length = clipLength > 0 ? clipLength : backend.ClipLength(clip);
  _length = Ticks::FromSeconds(length > 0 ? length : 0.0f);
  _startedAt = world().time().RealTicks();
  _playing = true;
  ++_playCount;
  backend.Play(Voice(), clip, _volume, loop);
}

void AudioSource::Stop() {
  if (!_playing) return;
  _playing = false;
  if (auto* audio = world().FindService<AudioService>()) audio->backend().Stop(Voice());
}

bool AudioSource::isPlaying() const {
  if (!_playing) return false;
  return loop || world().time().RealTicks() - _startedAt < _length;
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  // A sound that already ended needs no stop call.
  if (isPlaying()) {
    Stop();
  } else {
    // `_playing` stays set after a clip runs out, so it is cleared here.
    _playing = false;
  }
}

}  // namespace Engine
