// How tweens and sequences move through time: delays, starts, loops, completion, kills, rewinds,
// and the timelines of sequences. Every callback may kill or create tweens, so after each one the
// record is looked up again by index and generation before anything else touches it.

#include <algorithm>
#include <limits>
#include <string>

#include "engine/tween/tween_manager.h"

namespace Engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::SequencePlace;

namespace {
// A loop shorter than a frame can wrap many times in one update; past this many the sequence
// skips to the last loops (their callbacks in between are not called).
constexpr int64_t kMaxLoopsPerUpdate = 1000;

uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

// The loop a position falls in. A loop boundary belongs to the loop that ends there, so its end
// values are shown for a frame before the next loop starts.
int64_t LoopOf(const detail::TweenRecord& r, Ticks p) {
  if (r.duration.value <= 0 || p.value <= 0) return 0;
  int64_t k = (p.value - 1) / r.duration.value;
  return r.Endless() ? k : std::min<int64_t>(k, r.loops - 1);
}

Ticks Clamp(Ticks v, Ticks lo, Ticks hi) { return v < lo ? lo : (hi < v ? hi : v); }
}  // namespace

void TweenManager::Step(uint32_t index, Ticks dt) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  if (r.paused || r.complete) return;
  if (!r.target.IsNull() && !_world.Resolve(r.target)) {
    KillTween(index, false);  // its target is gone: nothing is touched, nothing is called
    return;
  }
  if (r.delayElapsed < r.delay) {
    const Ticks left = r.delay - r.delayElapsed;
    if (dt < left) {
      r.delayElapsed += dt;
      return;
    }
    dt -= left;  // the rest of the frame plays
    r.delayElapsed = r.delay;
  }
  const bool starting = !r.started;
  if (starting && (!Start(index) || !Alive(index, generation) || r.paused)) return;
  // While game time stands still a started tween has nothing to show: no update, no callback.
  if (dt.value == 0 && !starting) return;
  MoveTo(index, r.position + dt, Motion::Forward);
}

bool TweenManager::Start(uint32_t index) {
  Record& r = At(index);
  if (!TakeStartValues(r)) {
    KillTween(index, false);
    return false;
  }
  r.started = true;
  if (r.speedBased) r.duration = SpeedBasedDuration(r);
  if (r.duration.value == 0 && r.Endless()) r.loops = 1;  // a zero-length loop cannot repeat forever
  Invoke(&Record::onStart, index);
  return true;
}

void TweenManager::MoveTo(uint32_t index, Ticks position, Motion motion) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  const Ticks total = r.Total();
  position = Clamp(position, {}, total);
  const Ticks previous = r.position;
  r.position = position;
  if (position < total) r.complete = false;
  if (r.kind == Kind::Sequence) {
    if (!r.target.IsNull() && !_world.Resolve(r.target)) {
      KillTween(index, false);
      return;
    }
    SequenceMove(index, previous, position, motion);
    if (!Alive(index, generation)) return;
  } else if (!Apply(r, position)) {
    KillTween(index, false);
    return;
  }
  if (motion != Motion::Silent) {
    Invoke(&Record::onUpdate, index);
    if (!Alive(index, generation)) return;
  }
  if (r.Endless() || position < total) return;
  if (motion == Motion::Forward && !r.complete) {
    Finish(index);
  } else if (motion == Motion::Silent) {
    r.complete = true;
  }
}

void TweenManager::Finish(uint32_t index) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  r.complete = true;
  r.completing = true;
  Invoke(&Record::onComplete, index);
  if (!Alive(index, generation)) return;
  r.completing = false;
  if (r.parent == kNoTween && r.autoKill && r.complete) KillTween(index, true);
}

void TweenManager::CompleteTween(uint32_t index) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  if (r.complete || r.completing) return;
  if (!r.target.IsNull() && !_world.Resolve(r.target)) {
    KillTween(index, false);
    return;
  }
  r.delayElapsed = r.delay;
  if (!r.started && (!Start(index) || !Alive(index, generation))) return;
  if (r.Endless()) {
    // An endless tween completes at the end of the loop it is in.
    r.loops = static_cast<int>(std::min<int64_t>(LoopOf(r, r.position) + 1, std::numeric_limits<int>::max()));
  }
  MoveTo(index, r.Total(), Motion::Forward);
}

void TweenManager::KillTween(uint32_t index, bool fireKill) {
  Record& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  r.generation = NextGeneration(r.generation);  // every handle reads as dead from now on
  _dead.push_back(index);
  if (r.kind == Kind::Sequence) {
    for (const SequenceItem& item : r.items) {
      if (item.child != kNoTween && Alive(item.child, item.childGeneration)) KillTween(item.child, false);
    }
  }
  // Callbacks stay stored until the record is reclaimed: the one running now may be this tween's.
  if (fireKill) Invoke(&Record::onKill, index);
}

void TweenManager::RewindTween(uint32_t index) {
  At(index).paused = true;
  RewindRecord(index);
}

void TweenManager::RewindRecord(uint32_t index) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  r.complete = false;
  r.delayElapsed = {};
  if (r.kind == Kind::Sequence) {
    SequenceRewindChildren(index);
    if (!Alive(index, generation)) return;
    r.sequenceFresh = true;
  } else if (r.started && !ApplyAt(r, 0, 0.0f)) {
    KillTween(index, false);
    return;
  }
  r.position = {};
}

// ---- sequences ----

void TweenManager::SequenceMove(uint32_t index, Ticks from, Ticks to, Motion motion) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  const Ticks span = r.duration;
  const bool yoyo = r.loopType == LoopType::Yoyo;
  if (span.value <= 0) {
    // An instant timeline runs all its loops at once, going forward.
    if (motion == Motion::Backward || !r.sequenceFresh) return;
    const int64_t runs = std::min<int64_t>(r.Endless() ? 1 : r.loops, kMaxLoopsPerUpdate);
    for (int64_t k = 0; k < runs; ++k) {
      if (k > 0) {
        SequenceRewindChildren(index);
        if (!Alive(index, generation)) return;
        r.sequenceFresh = true;
      }
      SequenceSegment(index, {}, {}, motion);
      if (!Alive(index, generation)) return;
    }
    return;
  }
  if (from <= to) {
    int64_t first = LoopOf(r, from);
    const int64_t last = LoopOf(r, to);
    if (last - first > kMaxLoopsPerUpdate) {
      first = last - 1;
      from = Ticks{first * span.value};
      if (!yoyo) SequenceRewindChildren(index);
      if (!Alive(index, generation)) return;
      r.sequenceFresh = true;
    }
    for (int64_t k = first; k <= last; ++k) {
      if (k > first) {
        // A restart sends the items back to their start values, the latest first.
        if (!yoyo) SequenceRewindChildren(index);
        if (!Alive(index, generation)) return;
        r.sequenceFresh = true;
      }
      const Ticks a = k == first ? Ticks{from.value - k * span.value} : Ticks{};
      const Ticks b = k == last ? Ticks{to.value - k * span.value} : span;
      if (yoyo && (k & 1)) {
        SequenceSegment(index, span - a, span - b, motion);
      } else {
        SequenceSegment(index, a, b, motion);
      }
      if (!Alive(index, generation)) return;
    }
    return;
  }
  // Backward: only a sequence nested in a yoyo goes this way.
  const int64_t first = LoopOf(r, from);
  const int64_t last = LoopOf(r, to);
  for (int64_t k = first; k >= last; --k) {
    if (k < first && !yoyo) {
      SequenceChildrenToEnd(index);
      if (!Alive(index, generation)) return;
    }
    const Ticks a = k == first ? Ticks{from.value - k * span.value} : span;
    const Ticks b = k == last ? Ticks{to.value - k * span.value} : Ticks{};
    if (yoyo && (k & 1)) {
      SequenceSegment(index, span - a, span - b, motion);
    } else {
      SequenceSegment(index, a, b, motion);
    }
    if (!Alive(index, generation)) return;
  }
}

void TweenManager::SequenceSegment(uint32_t index, Ticks from, Ticks to, Motion motion) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  const bool fresh = r.sequenceFresh;
  r.sequenceFresh = false;
  const bool forward = from <= to;
  // Callbacks and completions fire only when time runs forward, both for the sequence and here.
  const Motion childMotion = motion == Motion::Silent ? Motion::Silent
                             : forward                ? (motion == Motion::Forward ? Motion::Forward : Motion::Silent)
                                                      : Motion::Backward;
  if (forward) {
    // At the start of a loop, items at time 0 count as passed.
    const Ticks after = fresh ? Ticks{-1} : from;
    for (size_t i = 0; i < r.items.size(); ++i) {
      SequenceItem& item = r.items[i];
      if (item.child == kNoTween) {
        if (motion == Motion::Forward && after < item.start && item.start <= to) {
          InvokeFunction(item.callback);
          if (!Alive(index, generation)) return;
        }
        continue;
      }
      if (to < item.start && item.local.value < 0) continue;  // not reached yet: left untouched
      const Ticks local = Clamp(to - item.start, {}, item.span);
      if (local == item.local) continue;
      ChildGoto(index, i, local, childMotion);
      if (!Alive(index, generation)) return;
    }
    return;
  }
  for (size_t i = r.items.size(); i-- > 0;) {
    SequenceItem& item = r.items[i];
    if (item.child == kNoTween || item.local.value < 0) continue;
    const Ticks local = Clamp(to - item.start, {}, item.span);
    if (local == item.local) continue;
    ChildGoto(index, i, local, childMotion);
    if (!Alive(index, generation)) return;
  }
}

void TweenManager::ChildGoto(uint32_t sequence, size_t itemIndex, Ticks local, Motion motion) {
  SequenceItem& item = At(sequence).items[itemIndex];
  item.local = local;
  const uint32_t c = item.child;
  if (!Alive(c, item.childGeneration)) return;  // died with its target; the sequence goes on
  Record& child = At(c);
  const uint32_t generation = child.generation;
  const Ticks played = local - child.delay;
  if (played.value < 0) {
    // Back inside the child's delay: it shows its start values.
    child.delayElapsed = local;
    if (child.started) MoveTo(c, {}, motion);
    return;
  }
  child.delayElapsed = child.delay;
  if (!child.started && (motion == Motion::Backward || !Start(c) || !Alive(c, generation))) return;
  MoveTo(c, played, motion);
}

void TweenManager::SequenceRewindChildren(uint32_t index) {
  Record& r = At(index);
  for (size_t i = r.items.size(); i-- > 0;) {
    SequenceItem& item = r.items[i];
    if (item.child == kNoTween) continue;
    if (item.local.value >= 0 && Alive(item.child, item.childGeneration)) RewindRecord(item.child);
    item.local = Ticks{-1};
  }
}

void TweenManager::SequenceChildrenToEnd(uint32_t index) {
  Record& r = At(index);
  const uint32_t generation = r.generation;
  for (size_t i = 0; i < r.items.size(); ++i) {
    if (r.items[i].child == kNoTween) continue;
    ChildGoto(index, i, r.items[i].span, Motion::Silent);
    if (!Alive(index, generation)) return;
  }
}

TweenManager::Record* TweenManager::EditableSequence(const Sequence& sequence) {
  Record* r = Find(sequence);
  if (!r || r->kind != Kind::Sequence) return nullptr;
  if (r->parent != kNoTween || r->started || r->delayElapsed.value > 0) {
    _world.log().Warning("Sequence: items can only be added before the sequence starts");
    return nullptr;
  }
  return r;
}

void TweenManager::InsertItem(Record& sequence, SequenceItem&& item, bool atFront) {
  auto& items = sequence.items;
  auto at = atFront ? std::lower_bound(items.begin(), items.end(), item.start,
                                       [](const SequenceItem& i, Ticks t) { return i.start < t; })
                    : std::upper_bound(items.begin(), items.end(), item.start,
                                       [](Ticks t, const SequenceItem& i) { return t < i.start; });
  items.insert(at, std::move(item));
}

bool TweenManager::AddToSequence(const Sequence& sequence, Tween tween, SequencePlace where, Ticks at) {
  Record* seq = EditableSequence(sequence);
  if (!seq) return false;
  Record* child = Find(tween);
  if (!child) {
    _world.log().Warning("Sequence: a dead tween cannot be added");
    return false;
  }
  if (child == seq || child->parent != kNoTween) {
    _world.log().Warning("Sequence: the tween is already in a sequence");
    return false;
  }
  if (child->started || child->delayElapsed.value > 0) {
    _world.log().Warning("Sequence: only a tween that has not started can be added");
    return false;
  }
  if (child->Endless()) {
    _world.log().Warning("Sequence: endless loops play once inside a sequence");
    child->loops = 1;
  }
  if (child->speedBased) {
    // Its length is fixed now, from the target's current value.
    const glm::vec4 to = child->to;
    if (TakeStartValues(*child)) child->duration = SpeedBasedDuration(*child);
    child->to = to;
    child->speedBased = false;
  }
  const Ticks span = child->delay + child->Total();
  Ticks start;
  switch (where) {
    case SequencePlace::Append: start = seq->duration; break;
    case SequencePlace::Join: start = seq->lastStart; break;
    case SequencePlace::Insert: start = at; break;
    case SequencePlace::Prepend:
      for (SequenceItem& item : seq->items) item.start += span;
      seq->duration += span;
      start = {};
      break;
  }
  SequenceItem item;
  item.start = start;
  item.span = span;
  item.child = tween._index;
  item.childGeneration = tween._generation;
  InsertItem(*seq, std::move(item), where == SequencePlace::Prepend);
  seq->lastStart = start;
  seq->duration = std::max(seq->duration, start + span);
  child->parent = sequence._index;
  child->paused = false;
  return true;
}

bool TweenManager::AddCallbackToSequence(const Sequence& sequence, std::function<void()> callback,
                                         SequencePlace where, Ticks at) {
  Record* seq = EditableSequence(sequence);
  if (!seq || !callback) return false;
  SequenceItem item;
  switch (where) {
    case SequencePlace::Append: item.start = seq->duration; break;
    case SequencePlace::Join: item.start = seq->lastStart; break;
    case SequencePlace::Insert: item.start = at; break;
    case SequencePlace::Prepend: item.start = {}; break;
  }
  item.callback = std::move(callback);
  const Ticks start = item.start;
  InsertItem(*seq, std::move(item), where == SequencePlace::Prepend);
  seq->duration = std::max(seq->duration, start);
  return true;
}

}  // namespace Engine
