/*
 * Derives the whole play state from the start tick and the current game time, so nothing needs
 * updating per frame. Play resets the start tick, and Stop clears the flag that the queries check
 * first.
 */
#include "engine/standins/particle_system.h"


namespace Engine {

void ParticleSystem::Play() {
  _startedAt = world().time().GameTicks();
  _playing = true;
  ++_playCount;
}

void ParticleSystem::Stop() { _playing = false; }

Ticks ParticleSystem::Elapsed() const { return world().time().GameTicks() - _startedAt; }

bool ParticleSystem::isPlaying() const {
  if (!_playing) return false;
  return loop || Elapsed() < Ticks::FromSeconds(duration);
}

float ParticleSystem::time() const { return _playing ? static_cast<float>(Elapsed().Seconds()) : 0.0f; }

int ParticleSystem::emittedCount() const {
  if (!_playing || emissionCount <= 0) return 0;
  Ticks cycle = Ticks::FromSeconds(duration);
  // Without a cycle length everything comes out at once.
  if (cycle.value <= 0) return emissionCount;
  Ticks elapsed = Elapsed();
  // A finished one-shot keeps its full count. With 10 per 1 s cycle, 2.5 s gives 10, or 25 when
  // looping.
  if (!loop && elapsed > cycle) elapsed = cycle;
  // Integer ticks, so a whole cycle gives exactly emissionCount.
  return static_cast<int>(static_cast<__int128>(elapsed.value) * emissionCount / cycle.value);
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() { Stop(); }

}  // namespace Engine
