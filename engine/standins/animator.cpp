/*
 * Runs a small state machine and keeps a log of the requests made to it. States, triggers and
 * other parameters are matched by hash or id. Play enters a state directly, while SetTrigger has
 * TryTransitions follow the transitions that are now open; both paths announce each state entered
 * through _stateChanged. The _entering flag keeps listeners from starting a second transition loop
 * inside a running one. OnEnabled enters the first state added, if there is one.
 */
#include "engine/standins/animator.h"

#include <algorithm>

namespace Engine {

namespace {
const std::string kNoState;
}

void Animator::AddState(std::string name) {
  int hash = StringToHash(name);
  if (FindState(hash) >= 0) return;
  _states.push_back({std::move(name), hash});
}

void Animator::AddTransition(std::string from, std::string_view trigger, std::string to) {
  // `to` is registered before `from`, so on an empty animator it becomes state 0, the one
  // OnEnabled enters. Add the starting state beforehand if it should be another.
  AddState(to);
  if (!from.empty()) AddState(from);
  // An empty `from` is stored as 0, which TryTransitions accepts from whatever state is current.
  _transitions.push_back({from.empty() ? 0 : StringToHash(from), StringToHash(trigger), StringToHash(to)});
}

bool Animator::HasState(int stateHash) const { return FindState(stateHash) >= 0; }

int Animator::FindState(int hash) const {
  for (size_t i = 0; i < _states.size(); ++i) {
    if (_states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Play(std::string_view stateName) {
  int hash = StringToHash(stateName);
  // Recorded before the lookup, so the log also holds requests for states that don't exist.
  Record(AnimatorRequestKind::Play, hash);
  int index = FindState(hash);
  if (index < 0) {
    world().log().Warning("Animator.Play: the animator on '" + name() + "' has no state named '" + std::string(stateName) + "'");
    return;
  }
  Enter(index);
}

void Animator::Play(int stateHash) {
  Record(AnimatorRequestKind::Play, stateHash);
  int index = FindState(stateHash);
  if (index < 0) {
    world().log().Warning("Animator.Play: the animator on '" + name() + "' has no state with hash " + std::to_string(stateHash));
    return;
  }
  Enter(index);
}

const std::string& Animator::currentStateName() const { return _current >= 0 ? _states[_current].name : kNoState; }

void Animator::Enter(int stateIndex) {
  _current = stateIndex;
  // A listener that plays another state, or a trigger that fires from the new state, enters it
  // after this one has been announced.
  _stateChanged.Invoke(_states[stateIndex].name);
  // When a listener plays a state from inside the loop, the loop already running goes on from that
  // state in its next round.
  if (!_entering) {
    _entering = true;
    TryTransitions();
    _entering = false;
  }
}

void Animator::TryTransitions() {
  // Bounded: a ring of transitions whose triggers are all set would otherwise run for ever.
  for (size_t round = 0; round <= _transitions.size(); ++round) {
    const Transition* taken = nullptr;
    int currentHash = currentStateHash();
    // The first transition added wins when several fit. A round takes at most one, so two
    // transitions allow at most three steps per call.
    for (const auto& t : _transitions) {
      if ((t.from == 0 || t.from == currentHash) && GetTrigger(t.trigger)) {
        taken = &t;
        break;
      }
    }
    if (!taken) return;
    // The trigger is used up before the announcement, so a listener can set it again without
    // losing it. GetTrigger has just found it, so the pointer isn't null.
    FindParameter(taken->trigger, ParameterKind::Trigger)->value = 0.0f;
    _current = FindState(taken->to);
    _stateChanged.Invoke(_states[_current].name);
  }
}

// Id and kind together form the key, so a float and a bool with the same id are kept apart.
Animator::Parameter* Animator::FindParameter(int id, ParameterKind kind) {
  for (auto& p : _parameters) {
    if (p.id == id && p.kind == kind) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(int id, ParameterKind kind) const {
  for (const auto& p : _parameters) {
    if (p.id == id && p.kind == kind) return &p;
  }
  return nullptr;
}

void Animator::SetParameter(int id, ParameterKind kind, float value) {
  if (Parameter* p = FindParameter(id, kind)) {
    p->value = value;
  } else {
    _parameters.push_back({id, kind, value});
  }
}

void Animator::SetTrigger(int id) {
  Record(AnimatorRequestKind::SetTrigger, id);
  // A trigger that opens no transition now stays set and can fire from a later state, until
  // ResetTrigger or OnEnabled clears it.
  SetParameter(id, ParameterKind::Trigger, 1.0f);
  if (!_entering) {
    _entering = true;
    TryTransitions();
    _entering = false;
  }
}

void Animator::ResetTrigger(int id) {
  Record(AnimatorRequestKind::ResetTrigger, id);
  if (Parameter* p = FindParameter(id, ParameterKind::Trigger)) p->value = 0.0f;
}

bool Animator::GetTrigger(int id) const {
  const Parameter* p = FindParameter(id, ParameterKind::Trigger);
  return p && p->value != 0.0f;
}

void Animator::SetFloat(int id, float value) {
  Record(AnimatorRequestKind::SetFloat, id, value);
  SetParameter(id, ParameterKind::Float, value);
}

float Animator::GetFloat(int id) const {
  const Parameter* p = FindParameter(id, ParameterKind::Float);
  return p ? p->value : 0.0f;
}

void Animator::SetBool(int id, bool value) {
  Record(AnimatorRequestKind::SetBool, id, value ? 1.0f : 0.0f);
  SetParameter(id, ParameterKind::Bool, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id, ParameterKind::Bool);
  return p && p->value != 0.0f;
}

size_t Animator::CountRequests(AnimatorRequestKind kind, int id) const {
  return static_cast<size_t>(std::count_if(_requests.begin(), _requests.end(), [&](const AnimatorRequest& r) {
    // An id of 0 counts the requests of this kind whatever their id.
    return r.kind == kind && (id == 0 || r.id == id);
  }));
}

void Animator::Record(AnimatorRequestKind kind, int id, float value) {
  if (_requests.size() >= RequestCapacity) {
    // Drop the older half at once, so recording stays cheap on average.
    _requests.erase(_requests.begin(), _requests.begin() + static_cast<long>(RequestCapacity / 2));
  }
  _requests.push_back({kind, id, value});
}

void Animator::OnEnabled() {
  for (auto& p : _parameters) {
    // A leftover trigger could move the animator off its first state at once. Floats and bools
    // keep their values.
    if (p.kind == ParameterKind::Trigger) p.value = 0.0f;
  }
  if (!_states.empty()) Enter(0);
}

}  // namespace Engine
