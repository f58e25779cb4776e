// What each kind of tween reads at its start and writes at every update.

#include <cmath>
#include <exception>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shapes.h"

namespace Engine {

namespace detail {
// Defined in tween_manager.cpp and declared again here, so a change to its signature has to be
// made in both places.
Ticks SecondsToTicks(float seconds);

// The transform's own Euler convention: Z first, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The rightmost factor turns first, so the order of these three products is the convention
  // itself; swapping two of them gives another orientation.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
}  // namespace detail

namespace {
using detail::TweenKind;

// The constructor takes w first while the vector keeps it last. ToVec and QuatToVec in
// tween_manager.cpp pack in the same x, y, z, w order and must stay in step with this.
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 ToVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 Snap(glm::vec3 v) { return glm::round(v); }

// The angle in degrees between two orientations, the short way.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same orientation, so the sign of the dot product is dropped. The cap at 1
  // keeps rounding from handing acos a value it answers with NaN.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
  return glm::degrees(2.0f * std::acos(d));
}

// For these kinds r.to holds the size of the swing, not an end value.
bool IsPunch(TweenKind k) {
  return k == TweenKind::PunchScale || k == TweenKind::PunchPosition || k == TweenKind::PunchRotation;
}
}  // namespace

// Fills r.from from the target and turns a relative r.to into an absolute end. Returns false when
// the target is gone or a getter threw.
bool TweenManager::TakeStartValues(Record& r) {
  if (r.kind == Kind::Sequence) return true;
  if (r.kind == Kind::Value) {
    // A value tween may have no owner; only an owner that was named has to still exist.
    if (!r.target.IsNull() && !_world.Resolve(r.target)) return false;
    try {
      r.from = r.floatGetter ? glm::vec4(r.floatGetter(), 0.0f, 0.0f, 0.0f) : r.getter();
    } catch (const std::exception& e) {
      _world.log().Error(std::string("Exception in a tween getter: ") + e.what());
      return false;
    }
    // Rewrites r.to in place, so a second call would add the start again: from 2, a relative 3
    // becomes 5, then 7.
    if (r.relative) r.to += r.from;
    return true;
  }
  auto* t = static_cast<Transform*>(_world.Resolve(r.target));
  if (!t) return false;
  switch (r.kind) {
    case Kind::Move:
    case Kind::Jump: r.from = glm::vec4(t->position(), 0); break;
    case Kind::LocalMove:
    case Kind::LocalJump:
    case Kind::PunchPosition: r.from = glm::vec4(t->localPosition(), 0); break;
    case Kind::Scale:
    case Kind::PunchScale: r.from = glm::vec4(t->localScale(), 0); break;
    case Kind::Rotate: r.from = ToVec(t->rotation()); break;
    case Kind::LocalRotate:
    case Kind::PunchRotation: r.from = ToVec(t->localRotation()); break;
    case Kind::RotateEuler: r.from = glm::vec4(t->eulerAngles(), 0); break;
    case Kind::LocalRotateEuler: r.from = glm::vec4(t->localEulerAngles(), 0); break;
    case Kind::Value:
    case Kind::Sequence: break;
  }
  // A single-axis tween keeps its end in x, so its start has to move there before the relative sum
  // below. MoveZ by -4 from (1, 2, 7) gets from.x = 7 and to.x = 3.
  if (r.axis >= 0) r.from = glm::vec4(r.from[r.axis], 0, 0, 0);
  // CreatePunch already clears relative; this check keeps a punch's r.to an offset even if the
  // flag is set later.
  if (r.relative && !IsPunch(r.kind)) {
    if (r.kind == Kind::Rotate) {
      r.to = ToVec(glm::normalize(ToQuat(r.to) * ToQuat(r.from)));  // by, about the world axes
    } else if (r.kind == Kind::LocalRotate) {
      r.to = ToVec(glm::normalize(ToQuat(r.from) * ToQuat(r.to)));  // by, about the object's own axes
    } else {
      r.to += r.from;
    }
  }
  return true;
}

// Reads r.from and the absolute r.to, so TakeStartValues has to run first. Here durationArgument
// is a speed in units or degrees per second: 12 units at 4 take 3 seconds.
Ticks TweenManager::SpeedBasedDuration(const Record& r) const {
  float distance = 0.0f;
  switch (r.kind) {
    case Kind::Rotate:
    case Kind::LocalRotate: distance = AngleBetween(ToQuat(r.from), ToQuat(r.to)); break;
    case Kind::PunchScale:
    case Kind::PunchPosition:
    case Kind::PunchRotation:
    case Kind::Sequence: return detail::SecondsToTicks(r.durationArgument);
    default: {
      glm::vec4 d = r.to - r.from;
      if (r.axis >= 0) {
        distance = std::abs(d.x);
      } else if (r.kind == Kind::Value) {
        // Only the components the value really has are counted, so a colour's alpha adds to the
        // distance: a change of (3, 4, 0) is 5 long.
        for (int i = 0; i < r.components; ++i) distance += d[i] * d[i];
        distance = std::sqrt(distance);
      } else {
        // The straight line from start to end; a jump's height adds nothing, and Euler kinds use
        // the length of the three angle changes.
        distance = glm::length(glm::vec3(d));
      }
    }
  }
  const float speed = r.durationArgument;
  // Written as a negation so that a NaN speed is caught as well as zero and negative ones; the
  // tween then has zero length.
  if (!(speed > 0.0f)) return {};
  return detail::SecondsToTicks(distance / speed);
}

// Splits a position into a loop number and a fraction of that loop. With a duration of 100 ticks
// and 3 loops, 150 is loop 1 at 0.5, 200 is loop 1 at 1, and 300 or more is loop 2 at 1.
bool TweenManager::Apply(Record& r, Ticks position) {
  int64_t loop = 0;
  float t = 1.0f;
  // Handled first because the branches below divide by the duration. A zero-length tween shows the
  // end of its last loop.
  if (r.duration.value <= 0) {
    loop = r.Endless() ? 0 : r.loops - 1;
  } else if (!r.Endless() && position >= r.Total()) {
    loop = r.loops - 1;
  } else if (position.value > 0 && position.value % r.duration.value == 0) {
    loop = position.value / r.duration.value - 1;  // a boundary shows the end of the loop ending there
  } else {
    loop = position.value / r.duration.value;
    // Divided in double so that large tick counts keep their low digits; only the finished
    // fraction becomes a float.
    t = static_cast<float>(static_cast<double>(position.value - loop * r.duration.value) /
                           static_cast<double>(r.duration.value));
  }
  return ApplyAt(r, loop, t);
}

// Writes the value for fraction t of the given loop. Returns false when the target is gone or a
// setter threw, in which case the value may not have been applied.
bool TweenManager::ApplyAt(Record& r, int64_t loop, float t) {
  const bool backwards = r.loopType == LoopType::Yoyo && (loop & 1) != 0;
  // A yoyo's odd loops run the same curve back in time: t = 0.25 is evaluated at 0.75, and t = 1
  // lands on the start value.
  const float progress = backwards ? 1.0f - t : t;
  const float e = r.customEase ? r.customEase(progress) : Evaluate(r.ease, progress);
  // Incremental loops carry the whole change over once per loop already played.
  const float k = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  const glm::vec4 change = r.to - r.from;

  if (r.kind == Kind::Value) {
    if (!r.target.IsNull() && !_world.Resolve(r.target)) return false;
    // From 0 to 10 with a linear ease, loop 2 of an incremental tween at t = 0.5 has e + k = 2.5
    // and writes 25.
    glm::vec4 v = r.from + change * (e + k);
    if (r.snapping) v = glm::round(v);
    try {
      if (r.floatSetter) {
        r.floatSetter(v.x);
      } else {
        r.setter(v);
      }
    } catch (const std::exception& ex) {
      _world.log().Error(std::string("Exception in a tween setter: ") + ex.what());
      return false;
    }
    return true;
  }

  auto* tr = static_cast<Transform*>(_world.Resolve(r.target));
  if (!tr) return false;
  switch (r.kind) {
    case Kind::Move:
    case Kind::LocalMove: {
      const bool world = r.kind == Kind::Move;
      if (r.axis >= 0) {
        float v = r.from.x + change.x * (e + k);
        if (r.snapping) v = std::round(v);
        // The position is read again at every update, so what other code did to the other two axes
        // is kept.
        glm::vec3 p = world ? tr->position() : tr->localPosition();
        p[r.axis] = v;
        world ? tr->SetPosition(p) : tr->SetLocalPosition(p);
      } else {
        glm::vec3 p = glm::vec3(r.from + change * (e + k));
        if (r.snapping) p = Snap(p);
        world ? tr->SetPosition(p) : tr->SetLocalPosition(p);
      }
      break;
    }
    case Kind::Jump:
    case Kind::LocalJump: {
      glm::vec3 p = glm::vec3(r.from + change * (e + k));
      // The arc is taken at the eased progress, so the hops speed up and slow down together with
      // the travel.
      p.y += r.power * JumpArc(e, r.count);
      if (r.snapping) p = Snap(p);
      r.kind == Kind::Jump ? tr->SetPosition(p) : tr->SetLocalPosition(p);
      break;
    }
    case Kind::Scale: tr->SetLocalScale(glm::vec3(r.from + change * (e + k))); break;
    case Kind::PunchScale:
      // No k here: a punch is an offset from its start and has no change to carry from loop to
      // loop.
      tr->SetLocalScale(glm::vec3(r.from) + glm::vec3(r.to) * PunchWave(e, r.count, r.elasticity));
      break;
    case Kind::PunchPosition: {
      glm::vec3 p = glm::vec3(r.from) + glm::vec3(r.to) * PunchWave(e, r.count, r.elasticity);
      if (r.snapping) p = Snap(p);
      tr->SetLocalPosition(p);
      break;
    }
    case Kind::PunchRotation:
      // The swing is the right-hand factor, so it turns about the object's own axes as they were
      // at the start.
      tr->SetLocalRotation(ToQuat(r.from) *
                           detail::EulerToQuat(glm::vec3(r.to) * PunchWave(e, r.count, r.elasticity)));
      break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
      const glm::quat a = ToQuat(r.from);
      const glm::quat b = ToQuat(r.to);
      glm::quat q = glm::slerp(a, b, e);
      if (k > 0.0f) {
        // The turn of one loop, taken k more times (before the start for world rotations, after for local).
        const glm::quat step = r.kind == Kind::Rotate ? b * glm::inverse(a) : glm::inverse(a) * b;
        const float angle = glm::angle(step);
        // A turn of almost nothing has no usable axis, and repeating it would add nothing visible.
        if (angle > 1e-6f) {
          const glm::quat turns = glm::angleAxis(angle * k, glm::axis(step));
          q = r.kind == Kind::Rotate ? turns * q : q * turns;
        }
      }
      r.kind == Kind::Rotate ? tr->SetRotation(q) : tr->SetLocalRotation(q);
      break;
    }
    case Kind::RotateEuler:
    case Kind::LocalRotateEuler: {
      // The angles are blended as plain numbers, so whole turns survive: 0 to 720 is at 360
      // halfway, where a quaternion would see no turn.
      const glm::vec3 angles = glm::vec3(r.from + change * (e + k));
      r.kind == Kind::RotateEuler ? tr->SetEulerAngles(angles) : tr->SetLocalEulerAngles(angles);
      break;
    }
    case Kind::Value:
    case Kind::Sequence: break;
  }
  return true;
}

}  // namespace Engine
