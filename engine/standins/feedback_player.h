#pragma once
// Plays an authored list of feedbacks at once: a scale punch, a particle effect, a sound, a camera
// shake (a peg that blinks and clicks when a ball hits it). Each PlayFeedbacks is recorded, with
// what each feedback did, so tests can read it. A feedback whose target is gone logs a warning and
// is skipped; the others still play.
//
// The punch runs as a routine of the player: the target's scale swings around its rest scale by
// up to `punch` and settles back exactly on it after `duration` seconds of game time. A new punch
// of the same target restarts from the rest scale, so punches never creep.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/particle_system.h"

namespace Engine {

enum class FeedbackKind { PunchScale, ParticlePlay, SoundPlay, CameraShake };

const char* ToString(FeedbackKind kind);

struct Feedback {
  FeedbackKind kind = FeedbackKind::PunchScale;
  // PunchScale: the transform punched (empty: the player's own).
  Handle<Transform> target;
  glm::vec3 punch{0.2f};
  int vibrato = 1;  // swings to each side
  // PunchScale and CameraShake: seconds.
  float duration = 0.3f;
  // ParticlePlay.
  Handle<ParticleSystem> particles;
  // SoundPlay.
  Handle<AudioSource> sound;
  // CameraShake: the camera shaken (empty: the main camera at the time of playing), in world units.
  Handle<Camera> camera;
  float amplitude = 0.1f;
};

struct FeedbackPlayRecord {
  int64_t frame;
  FeedbackKind kind;
  bool played;  // false when its target was missing
};

class FeedbackPlayer final : public Behaviour {
 public:
  static constexpr size_t RecordCapacity = 256;
  static constexpr size_t PunchRoom = 4;

  // The record list holds its full capacity from the start and there is room for a few punches,
  // so a hit grows nothing (OnEnabled makes room for every authored punch).
  FeedbackPlayer() {
    SetFrameMoments(FrameMoment::None);
    _records.reserve(RecordCapacity);
    _punches.reserve(PunchRoom);
  }

  std::vector<Feedback> feedbacks;

  void PlayFeedbacks();
  int playCount() const { return _playCount; }
  // One entry per feedback per play, oldest first (at least the newest RecordCapacity / 2).
  const std::vector<FeedbackPlayRecord>& records() const { return _records; }
  bool isPunching() const { return !_punches.empty(); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Punch {
    Handle<Transform> target;
    glm::vec3 rest;
    glm::vec3 punch;
    int vibrato;
    Ticks start;
    Ticks duration;
  };
  bool StartPunch(const Feedback& f);
  Routine RunPunches();
  void Record(FeedbackKind kind, bool played);

  std::vector<Punch> _punches;
  std::vector<FeedbackPlayRecord> _records;
  RoutineHandle _routine;
  // The first run's routine, made when enabled: a board's pegs all hit at once the first time, and
  // later runs take the frames the ended ones gave back.
  Routine _firstRun;
  int _playCount = 0;
};

}  // namespace Engine
