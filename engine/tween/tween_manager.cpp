/*
 * Stores tween records in chunks, hands out handles to them and steps the running ones once per
 * frame. Create fills a record from the options and lists it in _active; the makers for each kind
 * then add the end value and their own fields, while start values wait for the first step. A
 * handle names a record by index and generation, and Find turns it back into a record or null.
 * Update steps the top-level records, and only after the outermost pass does Reclaim put dead ones
 * on the free list, so positions in _active hold while callbacks create and kill tweens.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {
// Records of every manager start from a fresh generation, so a handle kept from an ended world
// does not name a tween of the next one.
std::atomic<uint32_t> g_tweenGenerationSeed{1};
}  // namespace

namespace detail {
// Negative and NaN lengths are 0; endless ones are capped so tick arithmetic cannot overflow.
Ticks SecondsToTicks(float seconds) {
  if (!(seconds > 0.0f)) return {};
  // The cap is applied in double before the conversion, so an infinite length becomes 1e9 seconds
  // too.
  return Ticks::FromSeconds(std::min(static_cast<double>(seconds), 1e9));
}
}  // namespace detail

using detail::kNoTween;
using detail::SecondsToTicks;

TweenManager::TweenManager(World& world) : _world(world) {
  // Comes before the buffers are made: AddChunk reserves room for 64 + 256 of them, so the loop
  // below does not regrow the list.
  Reserve(kChunkSize);
  for (size_t i = 0; i < kSpareSequences; ++i) {
    std::vector<detail::SequenceItem> items;
    items.reserve(kItemsPerSequence);
    _itemBuffers.push_back(std::move(items));
  }
  // The callback keeps this pointer, so the manager has to stay at its address and exist for as
  // long as the world runs its stages.
  world.AddStageCallback(FrameStage::Tweens, [this] {
    const Time& time = _world.time();
    Update(time.DeltaTicks(), time.UnscaledDeltaTicks());
  });
}

TweenManager::~TweenManager() = default;

// ---- storage ----

void TweenManager::AddChunk() {
  // Each chunk is its own array, so records stay where they are when _chunks grows. Code here that
  // holds a Record& across a callback depends on that.
  _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
  // Every index is in each list at most once, so these never grow inside a frame.
  const size_t capacity = Capacity();
  _free.reserve(capacity);
  _dead.reserve(capacity);
  _active.reserve(capacity);
  // Each buffer is held by one record or waits here, so this list never grows inside a frame.
  _itemBuffers.reserve(kSpareSequences + capacity);
}

// Grows by whole chunks: Reserve(300) on an empty manager makes room for 512. It never shrinks.
void TweenManager::Reserve(size_t count) {
  while (Capacity() < count) AddChunk();
}

// Takes the record freed last, or else the next one never used. A reused record keeps the
// generation it was freed with.
uint32_t TweenManager::Allocate() {
  if (!_free.empty()) {
    uint32_t index = _free.back();
    _free.pop_back();
    return index;
  }
  if (_recordCount == Capacity()) AddChunk();
  uint32_t index = _recordCount++;
  uint32_t g = g_tweenGenerationSeed.fetch_add(1);
  // Zero marks a null handle, so it is skipped when the seed wraps around.
  At(index).generation = g == 0 ? g_tweenGenerationSeed.fetch_add(1) : g;
  return index;
}

// Returns dead records to the free list. It works only outside a pass, because Update walks
// _active by position and compacting the list would make it skip tweens.
void TweenManager::Reclaim() {
  if (_passDepth > 0) return;
  // Drop dead and nested entries from the active list first: a record is reused only once no
  // list names it any more.
  size_t kept = 0;
  for (uint32_t index : _active) {
    const Record& r = At(index);
    // Packs the survivors in place and keeps their order. Nested tweens leave the list for good,
    // since their sequence steps them.
    if (r.alive && r.parent == kNoTween) _active[kept++] = index;
  }
  _active.resize(kept);
  for (uint32_t index : _dead) {
    Record& r = At(index);
    // Has to outlive the reset below, because Allocate gives a reused record no new generation.
    const uint32_t generation = r.generation;
    if (r.items.capacity() > 0) {
      r.items.clear();  // keeps its capacity for the next sequence
      // Moved out before the reset, which would otherwise free the timeline's memory instead of
      // keeping it for the next sequence.
      _itemBuffers.push_back(std::move(r.items));
    }
    // Also releases what the record's callbacks, getters and setters still hold.
    r = Record{};
    r.generation = generation;
    _free.push_back(index);
  }
  _dead.clear();
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
  // At does no bounds check, and a handle kept from another world may carry an index this manager
  // has not reached.
  if (index >= _recordCount) return false;
  const Record& r = At(index);
  return r.alive && r.generation == generation;
}

// Shares the const lookup; casting const away is valid because this overload runs on a non-const
// manager.
TweenManager::Record* TweenManager::Find(const Tween& handle) {
  return const_cast<Record*>(static_cast<const TweenManager*>(this)->Find(handle));
}

const TweenManager::Record* TweenManager::Find(const Tween& handle) const {
  if (handle._generation == 0 || !Alive(handle._index, handle._generation)) return nullptr;
  const Record& r = At(handle._index);
  // A tween whose target is gone reads as dead at once; its record goes on the next update.
  if (!r.target.IsNull() && !_world.Resolve(r.target)) return nullptr;
  return &r;
}

// The lookup for calls that a nested tween must ignore. Null means dead or nested, and only the
// nested case logs a warning.
TweenManager::Record* TweenManager::Controllable(const Tween& handle, const char* what) {
  Record* r = Find(handle);
  if (r && r->parent != kNoTween) {
    _world.log().Warning(std::string("Tween.") + what + " ignored: the tween is in a sequence, which controls it");
    return nullptr;
  }
  return r;
}

void TweenManager::InvokeFunction(const std::function<void()>& callback) {
  // A throwing callback must not break the update of the other tweens.
  try {
    callback();
  } catch (const std::exception& e) {
    _world.log().Error(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    _world.log().Error("Unknown exception in a tween callback");
  }
}

// Takes a pointer to the member, so one function serves each of the record's callbacks. While the
// callback runs its slot is empty, so the same event raised from inside it does not call it again.
void TweenManager::Invoke(std::function<void()> Record::*callback, uint32_t index) {
  Record& r = At(index);
  if (!(r.*callback)) return;
  // Moved out while it runs, so the callback may replace itself through the handle; put back
  // afterwards unless it did.
  std::function<void()> fn = std::move(r.*callback);
  // A moved-from std::function may still hold something, so it is emptied by hand; the test after
  // the call relies on that.
  r.*callback = nullptr;
  InvokeFunction(fn);
  if (!(r.*callback)) r.*callback = std::move(fn);
}

// ---- creation ----

Tween TweenManager::Create(Kind kind, const Object* target, float duration, TweenOptions&& o, uint32_t* indexOut) {
  const uint32_t index = Allocate();
  Record& r = At(index);
  r.alive = true;
  r.kind = kind;
  // A tween without an owner gets the null id, which the checks elsewhere read as nothing to
  // resolve.
  r.target = target ? target->Id() : ObjectId{};
  r.id = o.id;
  r.ease = o.ease;
  r.customEase = std::move(o.customEase);
  r.delay = SecondsToTicks(o.delay);
  // Every negative count becomes -1, endless, and 0 becomes 1, so code that uses the count meets
  // only -1 or at least 1.
  r.loops = o.loops < 0 ? -1 : std::max(o.loops, 1);
  r.loopType = o.loopType;
  r.relative = o.relative;
  // A sequence gets its length from its items, so there is no speed to turn into a duration.
  r.speedBased = o.speedBased && kind != Kind::Sequence;
  r.realTime = o.realTime;
  r.snapping = o.snapping;
  r.autoKill = o.autoKill;
  r.paused = !o.autoPlay;
  r.durationArgument = duration;
  // The length of a speed-based tween depends on its start value, which is not read yet, so it
  // stays zero until then; durationArgument keeps the raw speed.
  r.duration = r.speedBased ? Ticks{} : SecondsToTicks(duration);
  r.onStart = std::move(o.onStart);
  r.onUpdate = std::move(o.onUpdate);
  r.onComplete = std::move(o.onComplete);
  r.onKill = std::move(o.onKill);
  // Reuses a spare timeline if one is waiting and makes a new one only when the list is empty.
  if (kind == Kind::Sequence && r.items.capacity() == 0) {
    if (!_itemBuffers.empty()) {
      r.items = std::move(_itemBuffers.back());
      _itemBuffers.pop_back();
    } else {
      r.items.reserve(kItemsPerSequence);
    }
  }
  // Added at the end, past the count that Update and KillMatching took when they began, so a tween
  // made in a callback is not touched by that pass.
  _active.push_back(index);
  if (indexOut) *indexOut = index;
  return Tween(index, r.generation);
}

// The base of every transform tween. An axis of -1 means the whole vector; for 0, 1 or 2 the end
// value sits in to.x, whichever axis is moved.
Tween TweenManager::CreateMove(Kind kind, Transform& target, int axis, glm::vec4 to, float duration,
                               TweenOptions&& options) {
  uint32_t index = 0;
  Tween tween = Create(kind, &target, duration, std::move(options), &index);
  Record& r = At(index);
  r.axis = static_cast<int8_t>(axis);
  r.to = to;
  return tween;
}

Tween TweenManager::Move(Transform& t, glm::vec3 to, float duration, TweenOptions o) {
  return CreateMove(Kind::Move, t, -1, glm::vec4(to, 0), duration, std::move(o));
}
Tween TweenManager::LocalMove(Transform& t, glm::vec3 to, float duration, TweenOptions o) {
  return CreateMove(Kind::LocalMove, t, -1, glm::vec4(to, 0), duration, std::move(o));
}
Tween TweenManager::MoveX(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::Move, t, 0, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}
Tween TweenManager::MoveY(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::Move, t, 1, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}
Tween TweenManager::MoveZ(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::Move, t, 2, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}
Tween TweenManager::LocalMoveX(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::LocalMove, t, 0, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}
Tween TweenManager::LocalMoveY(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::LocalMove, t, 1, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}
Tween TweenManager::LocalMoveZ(Transform& t, float to, float duration, TweenOptions o) {
  return CreateMove(Kind::LocalMove, t, 2, glm::vec4(to, 0, 0, 0), duration, std::move(o));
}

Tween TweenManager::Jump(Transform& t, glm::vec3 end, float jumpPower, int jumpCount, float duration, TweenOptions o) {
  Tween tween = CreateMove(Kind::Jump, t, -1, glm::vec4(end, 0), duration, std::move(o));
  Record& r = At(tween._index);
  r.power = jumpPower;
  // At least one hop, so a count of zero or less still gives a jump.
  r.count = std::max(jumpCount, 1);
  return tween;
}
Tween TweenManager::LocalJump(Transform& t, glm::vec3 end, float jumpPower, int jumpCount, float duration,
                              TweenOptions o) {
  Tween tween = CreateMove(Kind::LocalJump, t, -1, glm::vec4(end, 0), duration, std::move(o));
  Record& r = At(tween._index);
  r.power = jumpPower;
  r.count = std::max(jumpCount, 1);
  return tween;
}

Tween TweenManager::Scale(Transform& t, glm::vec3 to, float duration, TweenOptions o) {
  return CreateMove(Kind::Scale, t, -1, glm::vec4(to, 0), duration, std::move(o));
}
// One factor for the three axes: 2 becomes (2, 2, 2).
Tween TweenManager::Scale(Transform& t, float uniform, float duration, TweenOptions o) {
  return Scale(t, glm::vec3(uniform), duration, std::move(o));
}

// Goes through CreateMove and then overrides the options that make no sense for a swing that ends
// where it began.
Tween TweenManager::CreatePunch(Kind kind, Transform& t, glm::vec3 punch, float duration, int vibrato,
                               float elasticity, TweenOptions&& o) {
  Tween tween = CreateMove(kind, t, -1, glm::vec4(punch, 0), duration, std::move(o));
  Record& r = At(tween._index);
  r.count = std::max(vibrato, 1);
  // std::clamp would let NaN through, so it is replaced by 1 first.
  r.elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
  r.relative = false;
  r.speedBased = false;  // a punch has no distance to travel: its duration stays seconds
  // A punch ends at its start value, so there is no change to add up from loop to loop.
  if (r.loopType == LoopType::Incremental) r.loopType = LoopType::Restart;
  // Set again because Create left the duration at zero if the options asked for speed-based
  // timing.
  r.duration = SecondsToTicks(duration);
  return tween;
}

Tween TweenManager::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity,
                               TweenOptions o) {
  return CreatePunch(Kind::PunchScale, t, punch, duration, vibrato, elasticity, std::move(o));
}
Tween TweenManager::PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity,
                                  TweenOptions o) {
  return CreatePunch(Kind::PunchPosition, t, punch, duration, vibrato, elasticity, std::move(o));
}
Tween TweenManager::PunchRotation(Transform& t, glm::vec3 punchDegrees, float duration, int vibrato, float elasticity,
                                  TweenOptions o) {
  return CreatePunch(Kind::PunchRotation, t, punchDegrees, duration, vibrato, elasticity, std::move(o));
}

namespace {
// The component order has to match ToQuat in tween_kinds.cpp, which reads these vectors back.
glm::vec4 QuatToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

Tween TweenManager::Rotate(Transform& t, glm::quat to, float duration, TweenOptions o) {
  // Made unit length here because the later blending and the angle taken from a dot product hold
  // only for unit quaternions.
  return CreateMove(Kind::Rotate, t, -1, QuatToVec(glm::normalize(to)), duration, std::move(o));
}
Tween TweenManager::LocalRotate(Transform& t, glm::quat to, float duration, TweenOptions o) {
  return CreateMove(Kind::LocalRotate, t, -1, QuatToVec(glm::normalize(to)), duration, std::move(o));
}

namespace detail {
// Defined in tween_kinds.cpp; both declarations have to agree.
glm::quat EulerToQuat(const glm::vec3& degrees);
}  // namespace detail

// The mode decides what is stored. FastBeyond360 keeps the three angles, so 720 about y spins
// twice; otherwise they become one orientation, for which 720 degrees is no turn at all.
Tween TweenManager::Rotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode, TweenOptions o) {
  if (mode == RotateMode::FastBeyond360)
    return CreateMove(Kind::RotateEuler, t, -1, glm::vec4(euler, 0), duration, std::move(o));
  return CreateMove(Kind::Rotate, t, -1, QuatToVec(detail::EulerToQuat(euler)), duration, std::move(o));
}
Tween TweenManager::LocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode, TweenOptions o) {
  if (mode == RotateMode::FastBeyond360)
    return CreateMove(Kind::LocalRotateEuler, t, -1, glm::vec4(euler, 0), duration, std::move(o));
  return CreateMove(Kind::LocalRotate, t, -1, QuatToVec(detail::EulerToQuat(euler)), duration, std::move(o));
}

Tween TweenManager::Value(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
                          TweenOptions o) {
  // Refused before a record is taken. The null handle returned ignores further calls, so a chain
  // of setters after it does no harm.
  if (!getter || !setter) {
    _world.log().Error("TweenManager.Value needs a getter and a setter");
    return {};
  }
  uint32_t index = 0;
  // Passing o.target beside std::move(o) works because Create takes a reference and moves the
  // fields out only in its body.
  Tween tween = Create(Kind::Value, o.target, duration, std::move(o), &index);
  Record& r = At(index);
  // Tells SpeedBasedDuration how many components to measure.
  r.components = 1;
  r.to = glm::vec4(to, 0, 0, 0);
  // Kept as given: wrapping them in vector adapters would put each on the heap.
  r.floatGetter = std::move(getter);
  r.floatSetter = std::move(setter);
  return tween;
}

Tween TweenManager::ValueVector3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                                 glm::vec3 to, float duration, TweenOptions o) {
  if (!getter || !setter) {
    _world.log().Error("TweenManager.ValueVector3 needs a getter and a setter");
    return {};
  }
  uint32_t index = 0;
  Tween tween = Create(Kind::Value, o.target, duration, std::move(o), &index);
  Record& r = At(index);
  r.components = 3;
  r.to = glm::vec4(to, 0);
  // The record works on four components, so the vector is padded with a zero w on reading and cut
  // back to three on writing.
  r.getter = [g = std::move(getter)] { return glm::vec4(g(), 0); };
  r.setter = [s = std::move(setter)](const glm::vec4& v) { s(glm::vec3(v)); };
  return tween;
}

Tween TweenManager::ValueColor(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                               glm::vec4 to, float duration, TweenOptions o) {
  if (!getter || !setter) {
    _world.log().Error("TweenManager.ValueColor needs a getter and a setter");
    return {};
  }
  uint32_t index = 0;
  Tween tween = Create(Kind::Value, o.target, duration, std::move(o), &index);
  Record& r = At(index);
  r.components = 4;
  r.to = to;
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  return tween;
}

Sequence TweenManager::CreateSequence(TweenOptions o) {
  uint32_t index = 0;
  // Starts with zero length and no items.
  Tween tween = Create(Kind::Sequence, o.target, 0.0f, std::move(o), &index);
  return Sequence(tween._index, tween._generation);
}

// ---- control ----

TweenManager::TargetIds TweenManager::IdsOf(const Object& target) {
  // Looked up once per call: Kill runs over every active tween, often several times a frame.
  auto* go = dynamic_cast<const GameObject*>(&target);
  // Tweens made on a game object's transform carry the transform's id, so both ids are needed to
  // find everything that belongs to the object.
  return {target.Id(), go ? go->transform().Id() : ObjectId{}};
}

// Kills the matching top-level tweens and returns how many. Records are only marked here; they
// leave _active in a later Reclaim.
int TweenManager::KillMatching(const std::function<bool(const Record&)>& match, bool complete) {
  int killed = 0;
  // Tweens made by the callbacks of the killed ones are left alone.
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied out, since a callback below may add to _active.
    const uint32_t index = _active[i];
    Record& r = At(index);
    if (!r.alive || r.parent != kNoTween || !match(r)) continue;
    if (!r.target.IsNull() && !_world.Resolve(r.target)) continue;  // dies silently on its next update
    // Remembered before completing, because completion or its callbacks may already kill the
    // tween; the check below then keeps it from being killed twice.
    const uint32_t generation = r.generation;
    ++killed;
    if (complete) CompleteTween(index);
    if (Alive(index, generation)) KillTween(index, true);
  }
  return killed;
}

int TweenManager::Kill(const Object& target, bool complete) {
  const TargetIds ids = IdsOf(target);
  return KillMatching([&ids](const Record& r) { return ids.Matches(r.target); }, complete);
}

int TweenManager::KillById(uint64_t id, bool complete) {
  // Zero counts as no id, so this call cannot kill a tween that carries 0.
  if (id == 0) return 0;
  return KillMatching([id](const Record& r) { return r.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillMatching([](const Record&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object& target) const {
  const TargetIds ids = IdsOf(target);
  for (uint32_t index : _active) {
    const Record& r = At(index);
    // Killed and nested tweens can still be listed until the next Reclaim, hence the tests before
    // the match.
    if (r.alive && r.parent == kNoTween && ids.Matches(r.target) && _world.Resolve(r.target)) return true;
  }
  return false;
}

// Walks the list instead of returning its size, which may include dead, nested and orphaned
// entries: five listed with one killed and one nested count as three.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (uint32_t index : _active) {
    const Record& r = At(index);
    if (r.alive && r.parent == kNoTween && (r.target.IsNull() || _world.Resolve(r.target))) ++n;
  }
  return n;
}

// ---- the frame ----

void TweenManager::Update(Ticks scaled, Ticks unscaled) {
  // A counter and not a flag: if a callback calls Update again, the inner pass leaves the cleanup
  // to the outer one.
  ++_passDepth;
  // Only the tweens that existed when the pass began; those made during it wait for the next one.
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = _active[i];
    const Record& r = At(index);
    // Checked at each step, since an earlier callback in this pass may have killed this tween or
    // put it in a sequence.
    if (!r.alive || r.parent != kNoTween) continue;
    Step(index, r.realTime ? unscaled : scaled);
  }
  --_passDepth;
  // Has to follow the decrement, because Reclaim returns at once while a pass is open.
  Reclaim();
}

}  // namespace Engine
