/*
 * Collects raw pointer, key and text events in a queue and turns them into one settled state per
 * frame. The Queue functions check an event and hand it to Push; at the Input stage ApplyQueued
 * clears last frame's changes and gives each queued event to Apply. Apply either uses the event up
 * or reports that it must wait, and waiting events go back to the front of the queue. The read
 * functions only look at the state this leaves behind.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace Engine {

Input::Input(World& world) : _world(world) {
  // The callback holds a bare this, so the object must stay at one address for as long as the
  // stage can run it.
  world.AddStageCallback(FrameStage::Input, [this] { ApplyQueued(); });
}

bool Input::AcceptPointerId(int pointerId, const char* what) {
  if (pointerId >= 0) return true;
  _world.log().Warning(std::string("Input: ") + what + " with negative pointer id " + std::to_string(pointerId) +
                       " ignored");
  return false;
}

void Input::Push(Queued e) {
  // The tap has to run before the move below, which may leave the event's text empty.
  if (_tap) _tap(e);
  _queue.push_back(std::move(e));
}

void Input::Queue(const QueuedInput& e) {
  switch (e.kind) {
    case Kind::PointerDown: QueuePointerDown(e.pointerId, e.position); break;
    case Kind::PointerMove: QueuePointerMove(e.pointerId, e.position); break;
    case Kind::PointerUp: QueuePointerUp(e.pointerId, e.position); break;
    case Kind::PointerCancel: QueuePointerCancel(e.pointerId); break;
    case Kind::KeyDown: QueueKeyDown(e.key); break;
    case Kind::KeyUp: QueueKeyUp(e.key); break;
    case Kind::Text: QueueText(e.text); break;
  }
}

void Input::QueuePointerDown(int pointerId, glm::vec2 position) {
  if (AcceptPointerId(pointerId, "pointer down")) Push({Kind::PointerDown, pointerId, KeyCode::None, position, {}});
}
void Input::QueuePointerMove(int pointerId, glm::vec2 position) {
  if (AcceptPointerId(pointerId, "pointer move")) Push({Kind::PointerMove, pointerId, KeyCode::None, position, {}});
}
void Input::QueuePointerUp(int pointerId, glm::vec2 position) {
  if (AcceptPointerId(pointerId, "pointer up")) Push({Kind::PointerUp, pointerId, KeyCode::None, position, {}});
}
void Input::QueuePointerCancel(int pointerId) {
  if (AcceptPointerId(pointerId, "pointer cancel")) Push({Kind::PointerCancel, pointerId, KeyCode::None, {}, {}});
}
void Input::QueueKeyDown(KeyCode key) {
  // Apply uses the key as a bitset index without checking it again, so invalid keys have to stop
  // here.
  if (Valid(key)) Push({Kind::KeyDown, 0, key, {}, {}});
}
void Input::QueueKeyUp(KeyCode key) {
  if (Valid(key)) Push({Kind::KeyUp, 0, key, {}, {}});
}
void Input::QueueText(std::string_view utf8) {
  if (!utf8.empty()) Push({Kind::Text, 0, KeyCode::None, {}, std::string(utf8)});
}

const Touch& Input::GetTouch(int index) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const Touch kNone{};
  assert(index >= 0 && index < touchCount() && "Input::GetTouch index out of range");
  if (index < 0 || index >= touchCount()) return kNone;
  return _touches[index];
}

const Touch* Input::FindTouch(int pointerId) const {
  for (const Touch& t : _touches) {
    if (t.fingerId == pointerId) return &t;
  }
  return nullptr;
}

Touch* Input::Find(int pointerId) {
  return const_cast<Touch*>(static_cast<const Input*>(this)->FindTouch(pointerId));
}

bool Input::GetMouseButton(int button) const {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  // On the release frame the touch is still listed, so its phase is checked: this reads false
  // while GetMouseButtonUp(0) reads true.
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

void Input::ApplyQueued() {
  // Last frame's releases leave; what stays is still held and has not moved yet.
  std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // _keyHeld is not reset with these, since a key stays held across frames until its release is
  // applied.
  _keyDown.reset();
  _keyUp.reset();
  _keyChanged.reset();
  _changedPointers.clear();
  _mouseDown = _mouseUp = false;
  _inputString.clear();
  _frameEvents.clear();

  // Kept buffers: the batch being applied and the events that wait for the next frame.
  _batch.clear();
  _batch.swap(_queue);
  _waiting.clear();
  // Down, up, down of one pointer in a single batch takes three frames: the first down marks the
  // pointer as changed, so the other two wait, and next frame the up makes the last down wait
  // again.
  for (Queued& e : _batch) {
    if (!Apply(e)) _waiting.push_back(std::move(e));
  }
  // Events that wait come before anything queued meanwhile, so the order of the platform is kept.
  _waiting.insert(_waiting.end(), std::make_move_iterator(_queue.begin()), std::make_move_iterator(_queue.end()));
  _queue.swap(_waiting);
}

// Every false return comes before any state is changed, so a waiting event can later be applied in
// full.
bool Input::Apply(const Queued& e) {
  auto changed = [&](int id) { return std::find(_changedPointers.begin(), _changedPointers.end(), id) != _changedPointers.end(); };
  switch (e.kind) {
    case Kind::PointerDown: {
      // Must come before the duplicate check: a pointer released this frame is still in _touches,
      // and its new press would be dropped as a duplicate.
      if (changed(e.pointerId)) return false;
      if (Find(e.pointerId)) return true;  // already down: a duplicate from the platform
      _touches.push_back({e.pointerId, e.position, glm::vec2(0.0f), e.position, TouchPhase::Began});
      _changedPointers.push_back(e.pointerId);
      if (e.pointerId == 0) {
        _mouseDown = true;
        _mousePosition = e.position;
      }
      _frameEvents.push_back({PointerEventKind::Down, e.pointerId, e.position, glm::vec2(0.0f)});
      return true;
    }
    case Kind::PointerMove: {
      if (changed(e.pointerId)) return false;
      Touch* t = Find(e.pointerId);
      if (e.pointerId == 0) _mousePosition = e.position;
      if (!t) return true;  // hovering
      glm::vec2 step = e.position - t->position;
      if (step == glm::vec2(0.0f)) return true;
      // Moves do not mark the pointer as changed, so several add up in one frame: x going 10, 13,
      // 12 gives a delta of 2, while the frame events keep the steps 3 and -1.
      t->deltaPosition += step;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      _frameEvents.push_back({PointerEventKind::Move, e.pointerId, e.position, step});
      return true;
    }
    case Kind::PointerUp:
    case Kind::PointerCancel: {
      if (changed(e.pointerId)) return false;
      Touch* t = Find(e.pointerId);
      if (!t) return true;  // a release of a pointer that is not down: nothing to end
      bool cancel = e.kind == Kind::PointerCancel;
      // A cancel is queued without a position, so the touch ends where it last was and its step is
      // zero.
      glm::vec2 position = cancel ? t->position : e.position;
      glm::vec2 step = position - t->position;
      t->deltaPosition += step;
      t->position = position;
      t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
      _changedPointers.push_back(e.pointerId);
      if (e.pointerId == 0) {
        _mouseUp = true;
        _mousePosition = position;
      }
      _frameEvents.push_back({cancel ? PointerEventKind::Cancel : PointerEventKind::Up, e.pointerId, position, step});
      return true;
    }
    case Kind::KeyDown: {
      int k = Index(e.key);
      if (_keyChanged[k]) return false;
      if (_keyHeld[k]) return true;  // auto-repeat
      _keyHeld[k] = _keyDown[k] = _keyChanged[k] = true;
      if (e.key == KeyCode::Backspace) _inputString += '\b';
      if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) _inputString += '\n';
      return true;
    }
    case Kind::KeyUp: {
      int k = Index(e.key);
      if (_keyChanged[k]) return false;
      // Returns without marking the key as changed, so a press later in the same batch still
      // applies this frame.
      if (!_keyHeld[k]) return true;
      _keyHeld[k] = false;
      _keyUp[k] = _keyChanged[k] = true;
      return true;
    }
    case Kind::Text:
      _inputString += e.text;
      return true;
  }
  return true;
}

}  // namespace Engine
