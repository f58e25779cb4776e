#pragma once
// The world's tweens: creates them, advances every running one once per frame in the Tweens stage
// (scaled game time, or real time for tweens that ask for it) and kills them with their targets.
// Reached with world.Service<TweenManager>().
//
// Rules game code can rely on:
// - A tween made during a frame before the Tweens stage takes its first step in that frame's stage;
//   one made inside a tween callback waits for the next frame. Start values (the "from") are read
//   at that first step, after the delay.
// - Durations and delays that are negative or NaN count as 0; a zero-length tween completes on its
//   first update (it cannot loop endlessly: it plays once). Infinite durations are capped at 1e9 s.
// - A tween whose target (or owner) is destroyed dies on its next update without any callback and
//   without touching the target. Killing and creating tweens from callbacks is safe.
// - While game time stands still (time scale 0) a started game-time tween neither moves nor calls
//   OnUpdate; real-time tweens go on.
// - Storage is preallocated in chunks and reused: advancing tweens never allocates, and a new tween
//   reuses a killed one's record (reclaimed at the end of each update). Only growing past the most
//   tweens ever alive adds a chunk; callbacks, value getters and sequence timelines that do not fit
//   a std::function's inline buffer allocate when they are made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace Engine {

class Transform;

class TweenManager final : public WorldService {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- transform tweens (each belongs to its transform) ----
  Tween Move(Transform& target, glm::vec3 to, float duration, TweenOptions options = {});
  Tween LocalMove(Transform& target, glm::vec3 to, float duration, TweenOptions options = {});
  // One axis of the world or local position; the other axes stay free for other code to move.
  Tween MoveX(Transform& target, float to, float duration, TweenOptions options = {});
  Tween MoveY(Transform& target, float to, float duration, TweenOptions options = {});
  Tween MoveZ(Transform& target, float to, float duration, TweenOptions options = {});
  Tween LocalMoveX(Transform& target, float to, float duration, TweenOptions options = {});
  Tween LocalMoveY(Transform& target, float to, float duration, TweenOptions options = {});
  Tween LocalMoveZ(Transform& target, float to, float duration, TweenOptions options = {});
  // Moves to `end` in `jumpCount` hops, each `jumpPower` high on the y axis.
  Tween Jump(Transform& target, glm::vec3 end, float jumpPower, int jumpCount, float duration, TweenOptions options = {});
  Tween LocalJump(Transform& target, glm::vec3 end, float jumpPower, int jumpCount, float duration,
                  TweenOptions options = {});
  // The local scale.
  Tween Scale(Transform& target, glm::vec3 to, float duration, TweenOptions options = {});
  Tween Scale(Transform& target, float uniform, float duration, TweenOptions options = {});
  // Swings by `punch` and back to where it started (see PunchWave for vibrato and elasticity).
  // Punch scale and position work on the local values; punch rotation adds Euler degrees to the
  // local rotation.
  Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                   TweenOptions options = {});
  Tween PunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                      TweenOptions options = {});
  Tween PunchRotation(Transform& target, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1.0f, TweenOptions options = {});
  // To an orientation, the shortest way. Relative: rotate by `to` (world axes for Rotate, the
  // object's own axes for LocalRotate).
  Tween Rotate(Transform& target, glm::quat to, float duration, TweenOptions options = {});
  Tween LocalRotate(Transform& target, glm::quat to, float duration, TweenOptions options = {});
  // To Euler angles in degrees (the transform's own convention).
  Tween Rotate(Transform& target, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast,
               TweenOptions options = {});
  Tween LocalRotate(Transform& target, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast,
                    TweenOptions options = {});

  // ---- value tweens (owner in options.target) ----
  Tween Value(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
              TweenOptions options = {});
  Tween ValueVector3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 to,
                     float duration, TweenOptions options = {});
  // Colours as RGBA.
  Tween ValueColor(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter, glm::vec4 to,
                   float duration, TweenOptions options = {});

  // An empty sequence (its ease, relative, speed-based and snapping settings are not used).
  Sequence CreateSequence(TweenOptions options = {});

  // ---- control ----
  // Kills every tween and sequence (not nested ones) that belongs to `target`; for a game object
  // also those of its transform. Returns how many were killed.
  int Kill(const Object& target, bool complete = false);
  int KillById(uint64_t id, bool complete = false);
  int KillAll(bool complete = false);
  // True while a tween or sequence of `target` (as in Kill) is active.
  bool IsTweening(const Object& target) const;
  // Active tweens and sequences that are not nested.
  size_t ActiveCount() const;
  // Tween records held, in use or free; creating more than this allocates.
  size_t Capacity() const { return _chunks.size() * kChunkSize; }
  // Makes room for `count` tweens at once (so a level's peak allocates nothing later).
  void Reserve(size_t count);

  // Advances every running tween: scaled and unscaled frame time. The world calls it in the Tweens
  // stage; tests and benchmarks may call it directly.
  void Update(Ticks scaled, Ticks unscaled);

 private:
  friend class Tween;
  friend class Sequence;
  using Record = detail::TweenRecord;
  using Kind = detail::TweenKind;
  static constexpr size_t kChunkSize = 256;
  // Sequences take their timelines from a free list of item buffers, made with the manager, so a
  // sequence made in play allocates nothing (until more than this many are alive at once, or one
  // holds more items).
  static constexpr size_t kSpareSequences = 64;
  static constexpr size_t kItemsPerSequence = 8;
  // Where playback moves: forward fires completion; silent fires nothing (restoring loop ends).
  enum class Motion : uint8_t { Forward, Backward, Silent };

  // storage (tween_manager.cpp)
  Record& At(uint32_t index) { return _chunks[index / kChunkSize][index % kChunkSize]; }
  const Record& At(uint32_t index) const { return _chunks[index / kChunkSize][index % kChunkSize]; }
  Record* Find(const Tween& handle);
  const Record* Find(const Tween& handle) const;
  bool Alive(uint32_t index, uint32_t generation) const;
  uint32_t Allocate();
  void AddChunk();
  void Reclaim();
  Tween Create(Kind kind, const Object* target, float duration, TweenOptions&& options, uint32_t* indexOut = nullptr);
  Tween CreateMove(Kind kind, Transform& target, int axis, glm::vec4 to, float duration, TweenOptions&& options);
  // A punch of any kind: `count` swings, its duration always seconds, never relative.
  Tween CreatePunch(Kind kind, Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity,
                    TweenOptions&& options);
  Record* Controllable(const Tween& handle, const char* what);
  void Invoke(std::function<void()> Record::*callback, uint32_t index);
  void InvokeFunction(const std::function<void()>& callback);
  int KillMatching(const std::function<bool(const Record&)>& match, bool complete);
  // What a tween of a target carries: the target's id, or for a game object its transform's too.
  struct TargetIds {
    ObjectId object, transform;  // transform: null unless the target is a game object
    bool Matches(ObjectId id) const { return id == object || (!transform.IsNull() && id == transform); }
  };
  static TargetIds IdsOf(const Object& target);

  // playback (tween_playback.cpp)
  void Step(uint32_t index, Ticks dt);
  bool Start(uint32_t index);
  void MoveTo(uint32_t index, Ticks position, Motion motion);
  void Finish(uint32_t index);
  void CompleteTween(uint32_t index);
  void KillTween(uint32_t index, bool fireKill);
  void RewindTween(uint32_t index);
  void RewindRecord(uint32_t index);
  void SequenceMove(uint32_t index, Ticks from, Ticks to, Motion motion);
  void SequenceSegment(uint32_t index, Ticks from, Ticks to, Motion motion);
  void SequenceRewindChildren(uint32_t index);
  void SequenceChildrenToEnd(uint32_t index);
  void ChildGoto(uint32_t sequence, size_t item, Ticks local, Motion motion);
  bool AddToSequence(const Sequence& sequence, Tween tween, detail::SequencePlace where, Ticks at);
  bool AddCallbackToSequence(const Sequence& sequence, std::function<void()> callback, detail::SequencePlace where,
                             Ticks at);
  Record* EditableSequence(const Sequence& sequence);
  void InsertItem(Record& sequence, detail::SequenceItem&& item, bool atFront);

  // kinds (tween_kinds.cpp)
  bool TakeStartValues(Record& r);
  Ticks SpeedBasedDuration(const Record& r) const;
  bool Apply(Record& r, Ticks position);
  bool ApplyAt(Record& r, int64_t loop, float t);

  World& _world;
  std::vector<std::unique_ptr<Record[]>> _chunks;
  uint32_t _recordCount = 0;    // records ever used: indices below this exist
  std::vector<uint32_t> _free;  // reusable records
  std::vector<uint32_t> _dead;  // killed, reusable once _active no longer lists them
  std::vector<uint32_t> _active;  // top-level tweens in creation order (may hold dead or nested ones)
  std::vector<std::vector<detail::SequenceItem>> _itemBuffers;  // empty timelines, room kept
  int _passDepth = 0;           // > 0 while Update runs
};

}  // namespace Engine
