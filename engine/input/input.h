#pragma once
// Pointer and keyboard input for one world. The platform (the app's window) or a test queues raw
// events at any time; they take effect at the Input stage of the next frame, so every-frame code
// reads one settled state per frame and a test can script input frame by frame.
//
// Pointers: the mouse is pointer 0 and touches are pointers 0..n, all in screen pixels with the
// origin at the bottom left and y up. Every pointer that is down is reported as a touch; pointer 0
// is also the mouse's primary button (phones simulate the mouse with the first finger).
//
// Each pointer and each key changes phase at most once a frame: after a press or a release has
// been applied, that pointer's or key's later events wait for the next frame. So a tap shorter
// than a frame still reads as Began on one frame and Ended on the next, and the UI sees the press
// and the release on separate frames, as on a device.

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace Engine {

enum class PointerEventKind { Down, Move, Up, Cancel };

// A pointer change applied this frame, in the order it happened (what the UI routes).
struct PointerEvent {
  PointerEventKind kind = PointerEventKind::Down;
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
};

enum class QueuedInputKind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };

// One raw event as the platform or a test queued it (what a replay records and feeds back).
struct QueuedInput {
  QueuedInputKind kind = QueuedInputKind::PointerDown;
  int pointerId = 0;
  KeyCode key = KeyCode::None;
  glm::vec2 position{0.0f};
  std::string text;
};

class Input final : public WorldService {
 public:
  explicit Input(World& world);

  // Sees every event the queue accepts, in the order queued, as it is queued (a replay's recorder
  // listens here). One tap at a time; an empty function removes it.
  void SetTap(std::function<void(const QueuedInput&)> tap) { _tap = std::move(tap); }
  // Queues any event, with the checks of the functions below (a replay's player feeds it).
  void Queue(const QueuedInput& e);

  // ---- fed by the platform or by tests; applied at the Input stage of the next frame ----
  // A press of a pointer that is already down is ignored; a move or release of a pointer that is
  // not down is ignored too (a move of pointer 0 still updates the mouse position: hovering).
  // Negative pointer ids are refused with a warning in the log.
  void QueuePointerDown(int pointerId, glm::vec2 position);
  void QueuePointerMove(int pointerId, glm::vec2 position);
  void QueuePointerUp(int pointerId, glm::vec2 position);
  // The platform took the pointer away (a call came in, the window lost focus): Canceled, no click.
  void QueuePointerCancel(int pointerId);
  // A press of a held key (auto-repeat) and a release of a key that is not held are ignored.
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  // Characters typed (UTF-8), for text fields.
  void QueueText(std::string_view utf8);

  // ---- read during the frame ----
  // Pointers down this frame, including those released this frame, in the order they were pressed.
  int touchCount() const { return static_cast<int>(_touches.size()); }
  // The touch at `index` (0..touchCount-1); out of range is a programmer error (asserts, and
  // returns a touch with fingerId -1 in release builds).
  const Touch& GetTouch(int index) const;
  // The touch of that pointer id, or nullptr when it is not down.
  const Touch* FindTouch(int pointerId) const;

  // The primary mouse button (0) follows pointer 0. The platform reports no other buttons, so
  // other button numbers read false.
  bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
  // Last known position of pointer 0 (kept after release; hovering updates it), in pixels.
  glm::vec2 mousePosition() const { return _mousePosition; }

  bool GetKeyDown(KeyCode key) const { return Valid(key) && _keyDown[Index(key)]; }
  bool GetKey(KeyCode key) const { return Valid(key) && _keyHeld[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return Valid(key) && _keyUp[Index(key)]; }
  bool anyKey() const { return _keyHeld.any(); }
  bool anyKeyDown() const { return _keyDown.any(); }
  // Text typed this frame; a Backspace press adds '\b' and a Return or keypad Enter press '\n',
  // in the order they happened.
  const std::string& inputString() const { return _inputString; }

  // Pointer changes applied this frame, in order (the UI's event system routes them).
  const std::vector<PointerEvent>& FramePointerEvents() const { return _frameEvents; }

 private:
  using Kind = QueuedInputKind;
  using Queued = QueuedInput;

  static bool Valid(KeyCode key) { return key != KeyCode::None && Index(key) < KeyCodeCount; }
  static int Index(KeyCode key) { return static_cast<int>(key); }
  bool AcceptPointerId(int pointerId, const char* what);
  void Push(Queued e);
  void ApplyQueued();
  // Applies one event; false when it has to wait for the next frame.
  bool Apply(const Queued& e);
  Touch* Find(int pointerId);

  World& _world;
  std::function<void(const QueuedInput&)> _tap;
  std::vector<Queued> _queue;
  std::vector<Queued> _batch;
  std::vector<Queued> _waiting;
  std::vector<Touch> _touches;
  std::vector<int> _changedPointers;  // pressed or released this frame
  std::bitset<KeyCodeCount> _keyHeld, _keyDown, _keyUp, _keyChanged;
  glm::vec2 _mousePosition{0.0f};
  bool _mouseDown = false;
  bool _mouseUp = false;
  std::string _inputString;
  std::vector<PointerEvent> _frameEvents;
};

}  // namespace Engine
