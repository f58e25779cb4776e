#pragma once
// The animator stand-in: named states, parameters (triggers, floats, bools) by id, and
// transitions that a trigger fires. Ids come from names through StringToHash, so content can keep
// them. Nothing is animated here: the state name is what a camera rig or a look follows (through
// the state-changed listeners), and every request is recorded so tests can read what was asked.
//
// The first state added is the entry state, entered whenever the animator is enabled (pending
// triggers are cleared then). A trigger stays set until a transition from the current state (or
// from any state) takes it, or until ResetTrigger; transitions are tried when a trigger is set
// and when a state is entered.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/string_hash.h"

namespace Engine {

enum class AnimatorRequestKind { Play, SetTrigger, ResetTrigger, SetFloat, SetBool };

// One thing the animator was asked; `id` is the state's or the parameter's hash.
struct AnimatorRequest {
  AnimatorRequestKind kind;
  int id;
  float value = 0.0f;  // SetFloat's value, 1 or 0 for SetBool
  bool operator==(const AnimatorRequest&) const = default;
};

class Animator final : public Behaviour {
 public:
  static constexpr int StringToHash(std::string_view name) { return Engine::StringToHash(name); }
  // How many requests are kept at most; the older half goes when it is reached.
  static constexpr size_t RequestCapacity = 64;
  // Room for parameters made up front: setting one for the first time in play allocates nothing.
  static constexpr size_t ParameterRoom = 8;

  // The request record and the parameters get their room when the animator is made (with its
  // object, at a level's build), so setting triggers during play allocates nothing.
  Animator() {
    SetFrameMoments(FrameMoment::None);
    _requests.reserve(RequestCapacity);
    _parameters.reserve(ParameterRoom);
  }

  // ---- content ----
  void AddState(std::string name);
  // `trigger` set while in `from` ("" for any state) moves to `to`, taking the trigger.
  void AddTransition(std::string from, std::string_view trigger, std::string to);
  bool HasState(std::string_view name) const { return HasState(StringToHash(name)); }
  bool HasState(int stateHash) const;

  // ---- play ----
  // Enters the state. An unknown state logs a warning and leaves the current state as it is.
  void Play(std::string_view stateName);
  void Play(int stateHash);
  // The current state's name; empty before any state.
  const std::string& currentStateName() const;
  int currentStateHash() const { return _current >= 0 ? _states[_current].hash : 0; }
  // Called with the new state's name after every state change (also re-entering the same state).
  CallbackList<const std::string&>& stateChanged() { return _stateChanged; }

  // ---- parameters ----
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  // Whether the trigger is set and not yet taken.
  bool GetTrigger(int id) const;
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  // 0 for a float never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  // What was asked, oldest first (at least the newest RequestCapacity / 2).
  const std::vector<AnimatorRequest>& requests() const { return _requests; }
  // How many requests of that kind (and id, unless 0) are recorded.
  size_t CountRequests(AnimatorRequestKind kind, int id = 0) const;
  void ClearRequests() { _requests.clear(); }

  void OnEnabled() override;

 private:
  struct State {
    std::string name;
    int hash;
  };
  struct Transition {
    int from;  // state hash, 0 for any state
    int trigger;
    int to;
  };
  enum class ParameterKind : uint8_t { Trigger, Float, Bool };
  struct Parameter {
    int id;
    ParameterKind kind;
    float value;
  };

  int FindState(int hash) const;
  Parameter* FindParameter(int id, ParameterKind kind);
  const Parameter* FindParameter(int id, ParameterKind kind) const;
  void SetParameter(int id, ParameterKind kind, float value);
  void Enter(int stateIndex);
  void TryTransitions();
  void Record(AnimatorRequestKind kind, int id, float value = 0.0f);

  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<Parameter> _parameters;
  std::vector<AnimatorRequest> _requests;
  CallbackList<const std::string&> _stateChanged;
  int _current = -1;
  bool _entering = false;
};

}  // namespace Engine
