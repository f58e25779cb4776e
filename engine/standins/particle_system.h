#pragma once
// A particle effect: plays for `duration` seconds of game time (or until stopped when it loops),
// emitting `emissionCount` particles evenly over each cycle. Nothing is simulated here; drawing
// and tests read the play state, the time into the cycle and how many particles have come out.
// With playOnAwake (the default) it plays whenever it is enabled, so activating its object
// switches it on; disabling it stops and clears it.

#include "engine/core/world.h"
#include "engine/standins/color.h"

namespace Engine {

class ParticleSystem final : public Behaviour {
 public:
  ParticleSystem() { SetFrameMoments(FrameMoment::None); }

  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  int emissionCount = 10;  // particles per cycle
  // How the particles look when drawn: each flies out at about `speed` units a second (up and
  // back, scattered), falls under gravity and shrinks away over `lifetime` seconds.
  Color startColor = Color::White();
  float startSize = 0.12f;
  float lifetime = 0.5f;
  float speed = 2.5f;
  bool round = false;  // drawn as little balls (smoke, sparkles) rather than cubes (debris)

  // Starts from the beginning (again, if it was playing).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since Play (game time); 0 when not playing.
  float time() const;
  // Particles emitted since Play: all cycles so far, emissionCount per full cycle.
  int emittedCount() const;
  int playCount() const { return _playCount; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Ticks Elapsed() const;

  Ticks _startedAt{};
  int _playCount = 0;
  bool _playing = false;
};

}  // namespace Engine
